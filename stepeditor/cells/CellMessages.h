#pragma once
// How the rules of the step cells tell the user why an edit is refused or
// what to fill first: one of the step editor's exclamation messages, with
// the values it names. The cells name the message (Msg, from
// stepeditor/messages/MessageNumbers.h); the program, which owns its message
// table, shows it (fStepEdit.cpp), so nothing here needs the program's
// window headers.

#include <QVariant>
#include <cstdint>
#include <optional>

namespace QelmStp {

void showCellMessage(int16_t number, const std::optional<QVariant>& x1 = std::nullopt,
                     const std::optional<QVariant>& x2 = std::nullopt);

} // namespace QelmStp
