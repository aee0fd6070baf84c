/*
 * Turns a message number into text and shows it in a box. Text builds the text from the composed
 * callback or the single catalogue entry, then appends the caller's value where the sets ask for
 * it. KindOf looks up the catalogue's kind. Show picks the box style from the table's own kinds or
 * the platform's, and returns the pressed button only for kinds that answer.
 */
#include "MessageTable.h"

#include "platform/errors/RuntimeError.h"
#include "platform/text/VariantText.h"
#include "platform/ui/MessageKinds.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"

#include <QStringList>

namespace Sorvi27 {

namespace {

QString blankLine() { return QStringLiteral("\r\n\r\n"); }

} // namespace

QString MessageTable::paragraphs(std::initializer_list<QString> texts) { return QStringList(texts).join(blankLine()); }

QString MessageTable::extra(const Extra& value)
{
    if (!value)
        throw platform::RuntimeError(platform::errTypeMismatch);
    return platform::variantText(*value);
}

QString MessageTable::res(int32_t n) { return Resource::clsResource().Res(n); }

QString MessageTable::Text(int16_t number, const Extra& x1, const Extra& x2) const
{
    QString text;
    // composed is asked first. The single map is consulted only when composed is unset or returns
    // nullopt, and a number found in neither leaves text empty.
    if (std::optional<QString> made = composed ? composed(number, x1, x2) : std::nullopt)
        text = *made;
    else if (const auto it = single.find(number); it != single.end())
        text = res(it->second);
    // appendsX1 always appends, so a missing x1 raises a type mismatch in extra().
    // appendsX1WhenGiven appends only when x1 holds a value.
    if (appendsX1.contains(number) || (x1 && appendsX1WhenGiven.contains(number)))
        text += blankLine() + extra(x1);
    return text;
}

int16_t MessageTable::KindOf(int16_t number) const
{
    const auto kind = kinds.find(number);
    if (kind == kinds.end())
        throw platform::RuntimeError(platform::errInvalidCall,
                                     QStringLiteral("Message %1 has no kind of its own").arg(number));
    return kind->second;
}

QVariant MessageTable::Show(int16_t number, int16_t kind, const Extra& x1, const Extra& x2) const
{
    const auto own = ownKinds.find(kind);
    if (own == ownKinds.end() && !platform::isMessageKind(kind))
        return {};
    // A kind listed in ownKinds takes its style from there even if the platform also knows that
    // number.
    const int32_t style = own != ownKinds.end() ? own->second : platform::messageKindStyle(kind);
    const int32_t answer = platform::ui().messageBox(Text(number, x1, x2), style, title ? title() : QString());
    const bool answers = own != ownKinds.end() || platform::messageKindAnswers(kind);
    return answers ? QVariant(answer) : QVariant();
}

} // namespace Sorvi27
