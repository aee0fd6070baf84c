/*
 * Turns section names, keys and values into the text the INI file holds, and turns stored values
 * back into text, in the escaping the header describes. escapedSection builds on escapedKey.
 * unescapedValue undoes escapedValue, using withoutQuotesAndEscapes and unescaped to read one
 * escape at a time. Each public function first checks whether the text is plain and, if so,
 * returns it untouched, so the common case costs one scan. fileCodec gives the ini layer one
 * shared UTF-8 codec.
 */
#include "SettingsFormat.h"

#include "platform/text/Val.h"

#include <algorithm>

namespace platform::settings {

namespace {

QString decodeUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
QByteArray encodeUtf8(const QString& text) { return text.toUtf8(); }

bool isPlainNameChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-'
        || c == u'.';
}

// Upper-case hex padded with zeros to `digits`: hex(0xE9, 2) is "E9" and hex(0x20AC, 4) is "20AC".
QString hex(uint value, int digits) { return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper(); }

bool isHexDigit(char16_t c) { return digitValue(QChar(c)) >= 0; }

// The character a backslash escape stands for; i is at the character after the backslash
// and is left after the escape.
char16_t unescaped(const QString& text, qsizetype& i)
{
    const char16_t c = text[i++].unicode();
    switch (c) {
    case u'a': return u'\a';
    case u'b': return u'\b';
    case u'f': return u'\f';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u't': return u'\t';
    case u'v': return u'\v';
    // Any number of digits is read and the mask keeps only the last four, so "\x12345" gives
    // 0x2345.
    case u'x': {
        uint value = 0;
        while (i < text.size() && isHexDigit(text[i].unicode()))
            value = (value * 16 + static_cast<uint>(digitValue(text[i++]))) & 0xFFFF;
        return static_cast<char16_t>(value);
    }
    default:
        // An octal escape is one to three digits: "\101" is 'A', and in "\1012" the fourth digit
        // stays as text.
        if (c >= u'0' && c <= u'7') {
            uint value = c - u'0';
            for (int n = 0; n < 2 && i < text.size() && text[i] >= u'0' && text[i] <= u'7'; ++n)
                value = value * 8 + (text[i++].unicode() - u'0');
            return static_cast<char16_t>(value);
        }
        return c; // \" \' \\ \? and any other character stand for themselves
    }
}

// The text of a stored value that holds quotes or escapes. Quotes only keep
// what they wrap together; they are not part of the text.
QString withoutQuotesAndEscapes(const QString& stored)
{
    QString result;
    for (qsizetype i = 0; i < stored.size();) {
        const QChar qc = stored[i];
        if (qc == u'"') {
            ++i;
        } else if (qc == u'\\' && i + 1 < stored.size()) {
            ++i;
            result += QChar(unescaped(stored, i));
        } else {
            result += qc;
            ++i;
        }
    }
    return result;
}

} // namespace

QString escapedKey(const QString& key)
{
    // Most names need no escape; they are read at every look-up of a value.
    if (std::all_of(key.cbegin(), key.cend(), [](QChar c) { return isPlainNameChar(c.unicode()); }))
        return key;
    QString result;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        // A slash becomes a backslash, "a b" becomes "a%20b", and U+20AC becomes "%U20AC".
        if (c == u'/')
            result += u'\\';
        else if (isPlainNameChar(c))
            result += qc;
        else if (c <= 0xFF)
            result += u'%' + hex(c, 2);
        else
            result += QStringLiteral("%U") + hex(c, 4);
    }
    return result;
}

QString escapedSection(const QString& section)
{
    // "[General]" holds the values outside any section.
    if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return u'%' + section;
    return escapedKey(section);
}

QString escapedValue(const QString& value)
{
    // Most values ("True", "1900", a folder) need neither escapes nor quotes.
    const auto plain = [](QChar c) {
        return c.unicode() > 0x1F && c != u'"' && c != u'\\' && c != u';' && c != u',' && c != u'=';
    };
    if (!value.startsWith(u'@') && !value.startsWith(u' ') && !value.endsWith(u' ')
        && std::all_of(value.cbegin(), value.cend(), plain))
        return value;
    // A leading "@" is doubled so that unescapedValue can tell such a text from markers that start
    // with one, such as "@Invalid()".
    const QString text = value.startsWith(u'@') ? u'@' + value : value;
    QString result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // After a \0 or \x escape, a following digit that isHexDigit accepts would be read as part
        // of that escape. Such a digit is therefore itself written as an \x escape, and so is each
        // one after it: the characters 0x01, 'A', 'B' become "\x1\x41\x42".
        if (escapeNextIfDigit && isHexDigit(c)) {
            result += QStringLiteral("\\x") + QString::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0':
            result += QStringLiteral("\\0");
            escapeNextIfDigit = true;
            break;
        case u'\a': result += QStringLiteral("\\a"); break;
        case u'\b': result += QStringLiteral("\\b"); break;
        case u'\f': result += QStringLiteral("\\f"); break;
        case u'\n': result += QStringLiteral("\\n"); break;
        case u'\r': result += QStringLiteral("\\r"); break;
        case u'\t': result += QStringLiteral("\\t"); break;
        case u'\v': result += QStringLiteral("\\v"); break;
        case u'"':
        case u'\\':
            result += u'\\';
            result += qc;
            break;
        default:
            if (c <= 0x1F) {
                // QString::number gives lower-case hex with no padding, so 0x1B becomes "\x1b".
                result += QStringLiteral("\\x") + QString::number(c, 16);
                escapeNextIfDigit = true;
            } else {
                result += qc;
            }
        }
    }
    // The reader gets values with the blanks around them taken off, so a blank at either end is
    // kept by quoting; texts holding ";", "," or "=" are quoted as well.
    if (needsQuotes || result.startsWith(u' ') || result.endsWith(u' '))
        return u'"' + result + u'"';
    return result;
}

QString unescapedValue(const QString& stored)
{
    // Most values hold neither quotes nor escapes; they are read at every look-up.
    const bool plain = !stored.contains(u'"') && !stored.contains(u'\\');
    const QString result = plain ? stored : withoutQuotesAndEscapes(stored);
    // "@@" is checked before "@Invalid()". A text "@Invalid()", written as "@@Invalid()",
    // therefore reads back as itself, while a stored "@Invalid()" reads as an empty text.
    if (result.startsWith(QLatin1String("@@")))
        return result.mid(1);
    if (result == QLatin1String("@Invalid()"))
        return {};
    return result;
}

const ini::Codec& fileCodec()
{
    // One codec, built on first use and shared by every call.
    static const ini::Codec utf8{decodeUtf8, encodeUtf8};
    return utf8;
}

} // namespace platform::settings
