#include "mMOD.h"

#include "stepeditor/messages/MessageNumbers.h"

#include "common/UserFile.h"
#include "dialogs/MessageTable.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileRefusal.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace QelmStp::mMOD {

namespace {

using Sorvi27::MessageTable;
constexpr auto* res = &MessageTable::res;
constexpr auto* paragraphs = &MessageTable::paragraphs;
constexpr auto* extra = &MessageTable::extra;

// A character as the user sees it and by its code point, so that one that
// shows as a blank or not at all is still told: "€" (U+20AC).
QString namedCharacter(const MessageTable::Extra& x1)
{
    const QString character = extra(x1);
    // A surrogate pair is one character; a lone surrogate is told as the unit it is.
    const bool pair = character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate();
    const uint point =
        pair ? QChar::surrogateToUcs4(character[0], character[1]) : (character.isEmpty() ? 0U : character[0].unicode());
    return u'"' + character
        + QStringLiteral("\" (U+%1)").arg(QString::number(point, 16).toUpper().rightJustified(4, u'0'));
}

// "Min = " x1 ", Max = " x2 on one line.
QString range(const std::optional<QVariant>& x1, const std::optional<QVariant>& x2)
{
    return res(225) + extra(x1) + res(226) + extra(x2);
}

std::optional<QString> composedText(int16_t number, const MessageTable::Extra& x1, const MessageTable::Extra& x2)
{
    switch (number) {
    case Msg::kWrongExtension: return paragraphs({res(216), QStringLiteral("*.stp")});
    case Msg::kWrongSize: return paragraphs({res(217), QStringLiteral("65536")});
    case Msg::kPrintUnsaved: return paragraphs({res(17), res(18), res(19)});
    case Msg::kOutOfRange: return paragraphs({res(224), range(x1, x2)});
    case Msg::kNotPastable: return paragraphs({res(237), res(238)});
    case Msg::kFewColours: return paragraphs({res(250), res(251), res(252), res(253)});
    case Msg::kReplaced: return paragraphs({res(258), extra(x1) + res(259)});
    case Msg::kWorkingCopiesFailed: return paragraphs({res(327), res(326)});
    case Msg::kCounterOrNumber: return paragraphs({res(330), range(x1, x2)});
    // Not from the catalogue: the text is the same in every language.
    case Msg::kAlreadyRunning: return QStringLiteral("This S/W runs already!\"");
    // Not from the catalogue: the catalogue has no text that says it.
    case Msg::kUnsavableSteps:
        return QStringLiteral("This table holds steps that cannot be saved as they stand. The save refuses them "
                              "until they are changed.");
    // Not from the catalogue, which has no word for a character the file cannot keep.
    case Msg::kCharacterNotKept:
        return paragraphs({QStringLiteral("The following character cannot be saved in the file."), namedCharacter(x1)});
    default: return std::nullopt;
    }
}

const MessageTable& messages()
{
    static const MessageTable table{
        .single = {{Msg::kRegistryReadFailed, 214},
                   {Msg::kReadFailed, 215},
                   {Msg::kSaveChanges, 218},
                   {Msg::kSelectionReadFailed, 220},
                   {Msg::kClearFunction, 221},
                   {Msg::kCannotEdit, 223},
                   {Msg::kInputFirst, 229},
                   {Msg::kNotNumeric, 230},
                   {Msg::kMustBeEnd, 231},
                   {Msg::kSaveFailed, 232},
                   {Msg::kEndMissed, 233},
                   {Msg::kSaveUnsaved, 234},
                   {Msg::kNoteTooLong, 235},
                   {Msg::kNoteFileMissing, 236},
                   {Msg::kPackRows, 239},
                   {Msg::kCannotCloseForm, 242},
                   {Msg::kLogicOrDelayMissed, 244},
                   {Msg::kNoSuchValue, 247},
                   {Msg::kInsertFd, 249},
                   {Msg::kWrongPasteColumn, 254},
                   {Msg::kCloseNote, 255},
                   {Msg::kFunctionNotFound, 256},
                   {Msg::kInputFunctionName, 257},
                   {Msg::kOutputMissed, 260},
                   {Msg::kNothingToPrint, 319},
                   {Msg::kQuitAndReload, 326},
                   {Msg::kInformationNotSet, 328},
                   {Msg::kCannotReplacePastLastStep, 353},
                   {Msg::kCannotReplaceRemovedStep, 354},
                   {Msg::kTopMustBeCount, 359},
                   {Msg::kNoSuchFunction, 360},
                   {Msg::kMustBeVacant, 361},
                   {Msg::kNoSpace, 369},
                   {Msg::kCloseMemo, 370},
                   {Msg::kTooManyCharacters, 392},
                   {Msg::kFileNameLost, 397},
                   {Msg::kUndoEmpty, 399},
                   {Msg::kConfirmUndo, 400},
                   {Msg::kInsertRowsOverflow, 405},
                   {Msg::kSelectFromSubMenu, 410},
                   {Msg::kWrongPassword, 414},
                   {Msg::kPasswordRefused, 424}},
        .composed = &composedText,
        // The messages followed by the value the caller names.
        .appendsX1 = {Msg::kInputFirst, Msg::kNoteTooLong, Msg::kCannotReplacePastLastStep,
                      Msg::kCannotReplaceRemovedStep, Msg::kNoSuchFunction, Msg::kTooManyCharacters,
                      Msg::kUnsavableSteps},
        // The refusals of a file name it when the caller does, and a save
        // that could not keep the grid names the step or the field.
        .appendsX1WhenGiven = {Msg::kReadFailed, Msg::kWrongExtension, Msg::kWrongSize, Msg::kNoteFileMissing,
                               Msg::kSaveFailed, Msg::kNoSpace, Msg::kInformationNotSet},
        .title = &ProgramName,
        // The two kinds that exist only in the step editor.
        .ownKinds = {{MsgKind::kQuestionOkCancel, platform::vbQuestion | platform::vbOKCancel},
                     {MsgKind::kExclamationOkCancel, platform::vbExclamation | platform::vbOKCancel}},
        // The messages a teller of refusals shows, with the catalogue's kinds.
        .kinds = {{Msg::kReadFailed, MsgKind::kExclamation},
                  {Msg::kSaveFailed, MsgKind::kCritical},
                  {Msg::kNoSpace, MsgKind::kExclamation}},
    };
    return table;
}

} // namespace

QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

QString MessageText(int16_t number, const std::optional<QVariant>& x1, const std::optional<QVariant>& x2)
{
    return messages().Text(number, x1, x2);
}

QVariant ShowMessage(int16_t number, int16_t kind, const std::optional<QVariant>& x1, const std::optional<QVariant>& x2,
                     const std::optional<QVariant>& /*x3*/)
{
    return messages().Show(number, kind, x1, x2);
}

platform::RefusalTeller TellRefusals(int16_t failed)
{
    return QelmCommon::TellRefusals(
        [](int16_t number, int16_t kind, const QString& text) { ShowMessage(number, kind, text); },
        {Msg::kNoSpace, messages().KindOf(Msg::kNoSpace)}, {failed, messages().KindOf(failed)});
}

void Del(const QString& path)
{
    Ostrel7::clsMethod method;
    Ostrel7::trapped(method, QStringLiteral("Del"), [&] {
        const QFileInfo file(path);
        if (!file.exists() && !file.isSymLink())
            return;
        // Without forcing, a read-only file stays.
        if (!file.isSymLink() && !(file.permissions() & QFile::WriteOwner))
            throw platform::RuntimeError(platform::errPermissionDenied);
        if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
            platform::throwErrno(errno, path, platform::FileAccess::Write);
    });
}

} // namespace QelmStp::mMOD
