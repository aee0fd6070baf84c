/*
 * Model helpers: an overflow throw, and a converter between stored off/on bytes and their display
 * texts.
 */
#include "mTELVA.h"

#include "platform/errors/RuntimeError.h"

namespace Telva27::mTELVA {

void throwOverflow() { throw platform::RuntimeError(platform::errOverflow); }

QVariant ConvertLetter(int32_t kind, int32_t direction, const QVariant& value)
{
    static const char* const texts[3][2] = {{"-", "REV"}, {"-", "ALT"}, {"OFF", "ON"}};
    if (kind < 0 || kind > 2)
        return {};
    const QString zero = QString::fromLatin1(texts[kind][0]);
    switch (direction) {
    // Direction 0 reads a text: the kind's first text gives 0, any other text gives 1.
    case 0: return QVariant::fromValue<uint8_t>(value.toString() == zero ? 0 : 1);
    // Direction 1 shows a number: 0 gives the first text (kind 2 gives "OFF"), anything else the
    // second.
    case 1: return value.toDouble() == 0 ? zero : QString::fromLatin1(texts[kind][1]);
    default: return {};
    }
}

} // namespace Telva27::mTELVA
