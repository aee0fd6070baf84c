/*
 * Builds the library's message table once and routes MessageText and ShowMessage to it. Most
 * numbers map to one resource string. Three are composed here from several resources or fixed
 * text. Some append the x1 argument, and every box is titled with LibraryTitle.
 */
#include "mMOD.h"

#include "MessageNumbers.h"
#include "MessageTable.h"

namespace Sorvi27::mMOD {

namespace {

using Extra = MessageTable::Extra;

// Composes the messages that are not a single resource. For any other number it returns nullopt,
// so the single map answers. Both Extra arguments are ignored.
std::optional<QString> composedText(int16_t number, const Extra&, const Extra&)
{
    using T = MessageTable;
    switch (number) {
    case Msg::kStepOutOfRange:
        // Three paragraphs: the second ends with the lower limit 1 and the third with the upper
        // limit 192.
        return T::paragraphs({T::res(136), T::res(137) + QLatin1Char('1'), T::res(138) + QStringLiteral("192")});
    case Msg::kEditMode: return T::paragraphs({T::res(144), T::res(145), T::res(146)});
    case Msg::kDestinationFileMissing: return QString::fromUtf8("コピー先で指定された次のファイルが存在しません！");
    default: return std::nullopt;
    }
}

const MessageTable& messages()
{
    // A function-local static, initialised on the first call and shared by every later one.
    // appendsX1 lists the messages that append x1. appendsX1WhenGiven lists those that append it
    // only when it is passed.
    static const MessageTable table{
        .single = {{Msg::kRegistryReadFailed, 127},
                   {Msg::kWorkbookNotCreated, 128},
                   {Msg::kWorkbookCreated, 129},
                   {Msg::kSelectFunction, 130},
                   {Msg::kCustomInputSelectionsFailed, 131},
                   {Msg::kCustomOutputSelectionsFailed, 132},
                   {Msg::kCannotSelectCategory, 133},
                   {Msg::kSelectAgain, 134},
                   {Msg::kInputStepNumber, 135},
                   {Msg::kInputStepValue, 139},
                   {Msg::kValueTooLarge, 140},
                   {Msg::kStepInputSelectionsFailed, 141},
                   {Msg::kStepOutputSelectionsFailed, 142},
                   {Msg::kTooManyCharacters, 143},
                   {Msg::kNoSelectableKeys, 149},
                   {Msg::kNoTableSelected, 363},
                   {Msg::kExtensionMustBe, 373},
                   {Msg::kFileNotFound, 320},
                   {Msg::kBlankDestination, 374},
                   {Msg::kDriveNotWritable, 375},
                   {Msg::kSaveFailed, 4},
                   {Msg::kExtensionNotCorrect, 376},
                   {Msg::kNotEnoughSpace, 369},
                   {Msg::kSourceChanged, 377},
                   {Msg::kPasswordAlphanumeric, 411},
                   {Msg::kAuthorLength, 412},
                   {Msg::kAuthorAlphanumeric, 439}},
        .composed = &composedText,
        .appendsX1 = {Msg::kWorkbookCreated, Msg::kTooManyCharacters, Msg::kExtensionMustBe,
                      Msg::kDestinationFileMissing, Msg::kFileNotFound},
        .appendsX1WhenGiven = {Msg::kSaveFailed, Msg::kNotEnoughSpace},
        .title = &LibraryTitle,
        .ownKinds = {},
    };
    return table;
}

} // namespace

QString LibraryTitle() { return QStringLiteral("Sorvi27"); }

QString MessageText(int16_t number, const std::optional<QVariant>& x1) { return messages().Text(number, x1); }

QVariant ShowMessage(int16_t number, int16_t kind, const std::optional<QVariant>& x1,
                     const std::optional<QVariant>& /*x2*/, const std::optional<QVariant>& /*x3*/)
{
    // x2 and x3 are accepted for the signature but never used; only x1 reaches the table.
    return messages().Show(number, kind, x1);
}

} // namespace Sorvi27::mMOD
