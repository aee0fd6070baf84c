/*
 * Keeps an INI file as its raw lines and, beside them, what each line means. splitLines and
 * joinLines turn bytes into lines and back without change, and classify gives a decoded line its
 * meaning. locate finds a key in the first section of its name. setKeys and removeKey edit lines
 * and entries together, so later look-ups need no fresh decoding.
 */
#include "IniLines.h"

namespace platform::ini {

namespace {

// The end every new or rewritten line gets.
const QByteArray crlf("\r\n");

} // namespace

std::vector<Line> splitLines(const QByteArray& content)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    // Empty content gives no lines, and a final LF gives no empty line after it, so joinLines puts
    // back the same bytes.
    while (start < content.size()) {
        const qsizetype lf = content.indexOf('\n', start);
        if (lf < 0) {
            lines.push_back({content.mid(start), {}});
            break;
        }
        // The CR counts only inside this line: "a\r\nb" gives "a" ending in CR LF, then "b" with
        // no end.
        const bool cr = lf > start && content[lf - 1] == '\r';
        lines.push_back({content.mid(start, lf - start - (cr ? 1 : 0)), cr ? crlf : QByteArray("\n")});
        start = lf + 1;
    }
    return lines;
}

QByteArray joinLines(const std::vector<Line>& lines)
{
    qsizetype size = 0;
    for (const Line& line : lines)
        size += line.text.size() + line.end.size();
    QByteArray content;
    content.reserve(size);
    for (const Line& line : lines)
        content.append(line.text).append(line.end);
    return content;
}

Entry classify(const QString& text)
{
    const QString line = text.trimmed();
    // An empty or comment line keeps the default entry, Blank.
    if (line.isEmpty() || line.startsWith(u';'))
        return {};
    if (line.startsWith(u'[')) {
        // The last "]" closes the name: "[a]b]" names "a]b", and any text after it is ignored.
        const qsizetype close = line.lastIndexOf(u']');
        if (close < 0)
            return {Kind::Other, {}, {}};
        return {Kind::Section, line.mid(1, close - 1).trimmed(), {}};
    }
    // The first "=" splits, so a value may hold "=", and "=v" is a key line with an empty name.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {Kind::Other, {}, {}};
    return {Kind::Key, line.left(eq).trimmed(), line.mid(eq + 1).trimmed()};
}

namespace {

// What classify makes of the line "key=value", without taking the line apart
// again where the key can't make it anything but a key line.
Entry keyEntry(const QString& key, const QString& value)
{
    const QString name = key.trimmed();
    // A key holding "=", or starting with ";" or "[", would make the line read otherwise, so the
    // whole line is classified.
    if (key.contains(u'=') || name.startsWith(u';') || name.startsWith(u'['))
        return classify(key + u'=' + value);
    return {Kind::Key, name, value.trimmed()};
}

} // namespace

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    // Folds A to Z only; any other character must be the same code unit.
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode()))
            return false;
    return true;
}

Position locate(const std::vector<Line>& lines, const QString& section, const QString& key, const Codec& codec)
{
    return locate(classifyAll(lines, codec), section, key);
}

std::vector<Entry> classifyAll(const std::vector<Line>& lines, const Codec& codec)
{
    std::vector<Entry> entries;
    entries.reserve(lines.size());
    for (const Line& line : lines)
        entries.push_back(classify(codec.decode(line.text)));
    return entries;
}

Position locate(const std::vector<Entry>& entries, const QString& section, const QString& key)
{
    Position pos;
    // The next header of any name ends the scan, so a later section of the same name is never
    // seen. Blank lines leave lastKey alone, so a new key goes before trailing comments.
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.kind == Kind::Section) {
            if (pos.header)
                break;
            if (sameName(entry.name, section))
                pos.header = pos.lastKey = i;
        } else if (entry.kind == Kind::Key && pos.header) {
            pos.lastKey = i;
            // A later line of the same key moves lastKey but does not replace the first.
            if (!pos.key && sameName(entry.name, key)) {
                pos.key = i;
                pos.keyName = entry.name;
                pos.value = entry.value;
            }
        }
    }
    return pos;
}

void setKey(std::vector<Line>& lines, const QString& section, const QString& key, const QString& value,
            const Codec& codec)
{
    std::vector<Entry> entries = classifyAll(lines, codec);
    setKeys(lines, entries, {{section, key, value}}, codec);
}

bool setKeys(std::vector<Line>& lines, std::vector<Entry>& entries, const std::vector<KeyValue>& values,
             const Codec& codec)
{
    bool changed = false;
    // A line and its entry go in at the same index, keeping both vectors aligned for the next
    // locate.
    const auto put = [&](size_t at, const QString& text, Entry entry) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{codec.encode(text), crlf});
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        changed = true;
    };
    for (const KeyValue& v : values) {
        // Located afresh for each value, as earlier inserts shift the indices.
        const Position pos = locate(entries, v.section, v.key);
        if (pos.key) {
            // The trimmed key as the file spells it: "Key = 1" set to "1" becomes "Key=1", a
            // change. A line already "Key=1" ending in CR LF is not counted.
            const QString text = pos.keyName + u'=' + v.value;
            Line line{codec.encode(text), crlf};
            if (line != lines[*pos.key]) {
                lines[*pos.key] = std::move(line);
                entries[*pos.key] = keyEntry(pos.keyName, v.value);
                changed = true;
            }
            continue;
        }
        if (pos.header) {
            Line& last = lines[pos.lastKey];
            // A last line with no end would run into the inserted line.
            if (last.end.isEmpty())
                last.end = crlf;
            put(pos.lastKey + 1, v.key + u'=' + v.value, keyEntry(v.key, v.value));
            continue;
        }
        if (!lines.empty() && lines.back().end.isEmpty())
            lines.back().end = crlf;
        const QString header = u'[' + v.section + u']';
        // Classified, not built as a Section entry, so a name holding "]" gets the meaning a
        // reader gives it.
        put(lines.size(), header, classify(header));
        put(lines.size(), v.key + u'=' + v.value, keyEntry(v.key, v.value));
    }
    return changed;
}

bool removeKey(std::vector<Line>& lines, const QString& section, const QString& key, const Codec& codec)
{
    std::vector<Entry> entries = classifyAll(lines, codec);
    return removeKey(lines, entries, section, key);
}

bool removeKey(std::vector<Line>& lines, std::vector<Entry>& entries, const QString& section, const QString& key)
{
    const Position pos = locate(entries, section, key);
    if (!pos.key)
        return false;
    // Only the key's first line goes; a later line of the same key then becomes its first.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*pos.key));
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*pos.key));
    return true;
}

} // namespace platform::ini
