#pragma once
// The setting program's numbered messages, by what they tell the user. The
// numbers are the program's own (its message table in mMOD.cpp maps each to
// its text), so they stay as users and manuals know them.

#include "platform/ui/MessageKinds.h"

#include <cstdint>

namespace QelmSet::Msg {

inline constexpr int16_t kFileNotFoundCannotLoad = 1; // "Cannot find following file. Cannot load." + the file
inline constexpr int16_t kRegistryReadFailed = 2;     // "Failed to read registry."
inline constexpr int16_t kReadFailed = 4;             // "Failed to read data." (+ the file and why)
inline constexpr int16_t kSaveFailed = 7;             // "Failed to save data." (+ the file and why)
inline constexpr int16_t kWrongExtension = 8;         // "Extension must be as follows" "*.etb , *.stg" (+ the file)
inline constexpr int16_t kWrongEtbSize = 9;           // "File size of *.etb must be as follows." the size (+ the file)
inline constexpr int16_t kWrongStgSize = 10;          // "File size of *.stg must be as follows." the size (+ the file)
inline constexpr int16_t kResetWindow = 11;           // "Are you sure to reset all value on this window ?"
inline constexpr int16_t kOutOfRange = 12;            // "Input value is out of range."
inline constexpr int16_t kSaveWindowChanges = 13; // "Data is chaneged on this window. Do you save it ?" + the window
inline constexpr int16_t kAddressInitFailed = 18; // "Failed to initialize address. Cannot load." + the file
inline constexpr int16_t kSettingFilesReadFailed = 19; // "Failed to read setting files. Cannot load."
inline constexpr int16_t kInputValue = 24;             // "Input value!"
inline constexpr int16_t kCannotSelectCategory = 25;   // "You cannot select category."
inline constexpr int16_t kSelectAgain = 26;            // "Select again."
inline constexpr int16_t kOutOfByteRange = 28;         // "Input value is out of range." with the range 0 to 255
// "Data is changed. To print what you see, save data." "Click save all on
// toolbar." "Do you abort printing ?": Yes abandons the printout.
inline constexpr int16_t kAbortPrintingUnsaved = 29;
inline constexpr int16_t kWrongPassword = 32;     // "You missed password."
inline constexpr int16_t kRiskyMode = 36;         // "Great risk to edit this mode." "Do you go ahead ?"
inline constexpr int16_t kOutOfPitchRange = 37;   // "Input value is out of range." with the range 0 to 9999
inline constexpr int16_t kSaveUnsaved = 38;       // "Data is not saved. Do you save it ?"
inline constexpr int16_t kTooManyCharacters = 39; // "Number of character must be less than as follows." + the limit
inline constexpr int16_t kFileNotFoundCannotRead = 40; // "Cannot find following file. Cannot read data." + the file
inline constexpr int16_t kSekNotRead = 41;             // "You must read *.sek file. Cannot read data."
inline constexpr int16_t kSekExtension = 42;           // "EXT must be *.sek"
// "Failed to copy temporary files. Data is not saved." "Quit this application and reload."
inline constexpr int16_t kTemporaryFilesNotCopied = 44;
inline constexpr int16_t kChangeDefault = 45;       // "Are you sure to change the default value ?"
inline constexpr int16_t kAlreadyRunning = 46;      // "This S/W runs already!"
inline constexpr int16_t kRowNotEditable = 47;      // "You cannot edit this row."
inline constexpr int16_t kNotEnoughSpace = 48;      // "This space is not enough." (+ the file and why)
inline constexpr int16_t kSpecifySek = 49;          // "Specify the SEK file after this dialogue."
inline constexpr int16_t kNoSekCannotSave = 50;     // "Cannot save. Because SEK file is not specified."
inline constexpr int16_t kStartStepEditorOnce = 51; // "At least once, you must start QELM_STP.exe"
inline constexpr int16_t kNoRightToUse = 52;        // "You have not right to use this function."
inline constexpr int16_t kInputAlphanumeric = 53;   // "Input alphanumeric value."
inline constexpr int16_t kInputMachineName = 54;    // "Input name of machine."

} // namespace QelmSet::Msg

namespace QelmSet {
// The kinds of box the messages are shown in.
namespace MsgKind = platform::MsgKind;
} // namespace QelmSet
