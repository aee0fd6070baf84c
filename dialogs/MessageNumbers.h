#pragma once
// The shared dialogs' numbered messages, by what they tell the user. The
// numbers are the library's own: its message table (mMOD.cpp) maps each to
// its text, and every caller of mMOD::ShowMessage names them from here.

#include "platform/ui/MessageKinds.h"

#include <cstdint>

namespace Sorvi27::Msg {

inline constexpr int16_t kRegistryReadFailed = 2;
inline constexpr int16_t kWorkbookNotCreated = 5;
inline constexpr int16_t kWorkbookCreated = 6; // + the workbook's path
inline constexpr int16_t kSelectFunction = 15;
inline constexpr int16_t kCustomInputSelectionsFailed = 21;
inline constexpr int16_t kCustomOutputSelectionsFailed = 22;
inline constexpr int16_t kCannotSelectCategory = 25;
inline constexpr int16_t kSelectAgain = 26;
inline constexpr int16_t kInputStepNumber = 39;
inline constexpr int16_t kStepOutOfRange = 40; // with "MIN = 1", "MAX = 192"
inline constexpr int16_t kInputStepValue = 41;
inline constexpr int16_t kValueTooLarge = 47;
// The step selections' two files; both messages show the same text.
inline constexpr int16_t kStepInputSelectionsFailed = 54;
inline constexpr int16_t kStepOutputSelectionsFailed = 55;
inline constexpr int16_t kTooManyCharacters = 56; // + the limit
inline constexpr int16_t kEditMode = 58;
inline constexpr int16_t kNoSelectableKeys = 60; // asks whether to edit the buttons
inline constexpr int16_t kNoTableSelected = 61;
inline constexpr int16_t kExtensionMustBe = 62; // + the extension
// The table copy dialog's destination slots: one names a file that is gone
// (63), or one is still empty (65).
inline constexpr int16_t kDestinationFileMissing = 63; // + the file
inline constexpr int16_t kFileNotFound = 64;           // + the file
inline constexpr int16_t kBlankDestination = 65;
inline constexpr int16_t kDriveNotWritable = 66;
inline constexpr int16_t kSaveFailed = 67;
inline constexpr int16_t kExtensionNotCorrect = 68;
inline constexpr int16_t kNotEnoughSpace = 69;
inline constexpr int16_t kSourceChanged = 70; // asks whether to go on unsaved
inline constexpr int16_t kPasswordAlphanumeric = 71;
inline constexpr int16_t kAuthorLength = 72;
inline constexpr int16_t kAuthorAlphanumeric = 73;

} // namespace Sorvi27::Msg

namespace Sorvi27 {
// The kinds of box the messages are shown in.
namespace MsgKind = platform::MsgKind;
} // namespace Sorvi27
