#pragma once
// The step editor's numbered messages, by what they tell the user. The
// numbers are the program's own (its message table maps each to its text),
// so they stay as users and manuals know them. It stands on the platform
// alone, so the cells and the windows name the same messages.

#include "platform/ui/MessageKinds.h"

#include <cstdint>

namespace QelmStp::Msg {

inline constexpr int16_t kRegistryReadFailed = 2;
inline constexpr int16_t kReadFailed = 4;     // the step file (+ the file and what of it, when given)
inline constexpr int16_t kWrongExtension = 8; // + "*.stp" (and the file, when given)
inline constexpr int16_t kWrongSize = 9;      // + 65536, a step file's size (and the file, when given)
inline constexpr int16_t kSaveChanges = 13;
inline constexpr int16_t kSelectionReadFailed = 19; // the selection lists, at start-up
inline constexpr int16_t kPrintUnsaved = 29;
inline constexpr int16_t kClearFunction = 36; // "Clear function to reset this cell."
inline constexpr int16_t kCannotEdit = 42;
inline constexpr int16_t kOutOfRange = 43; // with the range
inline constexpr int16_t kInputFirst = 46; // + the column to fill first
inline constexpr int16_t kNotNumeric = 48;
inline constexpr int16_t kMustBeEnd = 49;
inline constexpr int16_t kSaveFailed = 50; // (+ the file and why, when given)
inline constexpr int16_t kEndMissed = 52;
inline constexpr int16_t kSaveUnsaved = 53;
inline constexpr int16_t kNoteTooLong = 56;     // + the limit (a remark or the note)
inline constexpr int16_t kNoteFileMissing = 57; // + the note file
inline constexpr int16_t kNotPastable = 58;
inline constexpr int16_t kPackRows = 59;
inline constexpr int16_t kCannotCloseForm = 62;
inline constexpr int16_t kLogicOrDelayMissed = 64;
inline constexpr int16_t kNoSuchValue = 67;
inline constexpr int16_t kInsertFd = 69;
inline constexpr int16_t kFewColours = 70;
inline constexpr int16_t kWrongPasteColumn = 71;
inline constexpr int16_t kCloseNote = 72;
inline constexpr int16_t kFunctionNotFound = 73;
inline constexpr int16_t kInputFunctionName = 74;
inline constexpr int16_t kReplaced = 75; // + the count
inline constexpr int16_t kOutputMissed = 76;
inline constexpr int16_t kNothingToPrint = 77;
inline constexpr int16_t kQuitAndReload = 78;
inline constexpr int16_t kWorkingCopiesFailed = 79;
inline constexpr int16_t kInformationNotSet = 80; // the grid does not make a step file (+ the step or field)
inline constexpr int16_t kCounterOrNumber = 81;   // with the range
inline constexpr int16_t kAlreadyRunning = 83;
inline constexpr int16_t kCannotReplacePastLastStep = 85; // + the function
inline constexpr int16_t kCannotReplaceRemovedStep = 86;  // + the function
inline constexpr int16_t kTopMustBeCount = 87;
inline constexpr int16_t kNoSuchFunction = 88; // + the function
inline constexpr int16_t kMustBeVacant = 89;
inline constexpr int16_t kNoSpace = 90; // "This space is not enough." (+ the file and why, when given)
inline constexpr int16_t kCloseMemo = 91;
inline constexpr int16_t kTooManyCharacters = 92; // + the limit
inline constexpr int16_t kFileNameLost = 93;
inline constexpr int16_t kUndoEmpty = 95;
inline constexpr int16_t kConfirmUndo = 96;
inline constexpr int16_t kInsertRowsOverflow = 97;
inline constexpr int16_t kSelectFromSubMenu = 98;
inline constexpr int16_t kWrongPassword = 99;
inline constexpr int16_t kPasswordRefused = 100;
// A table opened whose steps a save refuses as they stand (+ the file and the first such step).
inline constexpr int16_t kUnsavableSteps = 110;
// Not from the catalogue: a character the file's code page cannot keep, typed
// or pasted into a remark, the memo or a title; + the character.
inline constexpr int16_t kCharacterNotKept = 120;

} // namespace QelmStp::Msg

// The kinds of box the messages are shown in: the suite's eight and two of
// the step editor's own.
namespace QelmStp::MsgKind {
using namespace platform::MsgKind;
inline constexpr int16_t kQuestionOkCancel = 9;     // question, OK/Cancel
inline constexpr int16_t kExclamationOkCancel = 10; // exclamation, OK/Cancel
} // namespace QelmStp::MsgKind
