#pragma once
// The eight kinds of the suite's numbered message boxes: which icon and
// buttons each shows, and whether the caller gets the pressed button back.

#include "Ui.h"

#include <array>
#include <cstdint>

namespace platform {

namespace MsgKind {

// The kinds by the box they show.
inline constexpr int16_t kCritical = 1;         // critical, OK
inline constexpr int16_t kExclamation = 2;      // exclamation, OK
inline constexpr int16_t kYesNo = 3;            // question, Yes/No
inline constexpr int16_t kInformation = 4;      // information, OK
inline constexpr int16_t kCriticalYesNo = 5;    // critical, Yes/No
inline constexpr int16_t kYesNoCancel = 6;      // question, Yes/No/Cancel
inline constexpr int16_t kYesNoDefaultNo = 7;   // question, Yes/No with No the default
inline constexpr int16_t kExclamationYesNo = 8; // exclamation, Yes/No

} // namespace MsgKind

// Kinds 1 to 8: critical OK, exclamation OK, question Yes/No, information OK,
// critical Yes/No, question Yes/No/Cancel, question Yes/No with No the
// default, exclamation Yes/No.
inline int32_t messageKindStyle(int16_t kind)
{
    static constexpr std::array<int32_t, 8> styles = {
        vbCritical | vbOKOnly,
        vbExclamation | vbOKOnly,
        vbQuestion | vbYesNo,
        vbInformation | vbOKOnly,
        vbCritical | vbYesNo,
        vbQuestion | vbYesNoCancel,
        vbQuestion | vbYesNo | vbDefaultButton2,
        vbExclamation | vbYesNo,
    };
    return styles[static_cast<size_t>(kind - 1)];
}

inline bool isMessageKind(int16_t kind) { return kind >= MsgKind::kCritical && kind <= MsgKind::kExclamationYesNo; }

// The kinds that ask a question answer the button pressed; the others nothing.
inline bool messageKindAnswers(int16_t kind)
{
    using namespace MsgKind;
    return kind == kYesNo || kind == kCriticalYesNo || kind == kYesNoCancel || kind == kYesNoDefaultNo
        || kind == kExclamationYesNo;
}

} // namespace platform
