#include "SetTextFile.h"

#include "datamodel/io/FileLimits.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Cp932.h"

#include <algorithm>

namespace Telva27 {

SetTextFile::SetTextFile(const QString& path)
    : text_(platform::cp932::decode(platform::readWholeFile(path, filelimits::kSetFile)))
{
    // CR and LF never occur inside a CP932 character, so the decoded text is
    // split where the bytes were. A lone CR ends a line as CR LF and LF do:
    // taken as part of a line it would join every record into one. One pass
    // over the characters finds each line's end; the lines are short, so a
    // search call per line would cost more than the characters themselves.
    const char16_t* const end = reinterpret_cast<const char16_t*>(text_.constData()) + text_.size();
    const char16_t* start = reinterpret_cast<const char16_t*>(text_.constData());
    while (start != end) {
        const char16_t* const lineEnd = std::find_if(start, end, [](char16_t c) { return c == u'\n' || c == u'\r'; });
        lines_.append(QStringView(start, lineEnd));
        start = lineEnd;
        if (start != end && *start++ == u'\r' && start != end && *start == u'\n')
            ++start;
    }
}

QString SetTextFile::shared(QStringView field)
{
    // FNV-1a; a field's texts are few and short.
    uint64_t hash = 14695981039346656037ull;
    for (QChar c : field)
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    if ((sharedCount_ + 1) * 2 > shared_.size()) {
        std::vector<SharedText> grown(std::max<size_t>(64, shared_.size() * 2));
        for (SharedText& entry : shared_)
            if (!entry.text.isNull())
                grown[slotOf(grown, entry.hash, entry.text)] = std::move(entry);
        shared_ = std::move(grown);
    }
    SharedText& slot = shared_[slotOf(shared_, hash, field)];
    if (slot.text.isNull()) {
        // A null string marks a free slot, so an empty field is kept as an empty one.
        slot = {hash, field.isEmpty() ? QString(QLatin1String("")) : field.toString()};
        ++sharedCount_;
    }
    return slot.text;
}

size_t SetTextFile::slotOf(const std::vector<SharedText>& table, uint64_t hash, QStringView text)
{
    const size_t mask = table.size() - 1;
    for (size_t s = (hash * 0x9E3779B97F4A7C15ull) >> 32 & mask;; s = (s + 1) & mask)
        if (table[s].text.isNull() || (table[s].hash == hash && table[s].text == text))
            return s;
}

SetTextFile::Fields SetTextFile::fields(QStringView line, int minFields)
{
    Fields parts;
    const char16_t* const end = line.utf16() + line.size();
    for (const char16_t* start = line.utf16();; ++start) {
        const char16_t* const tab = std::find(start, end, u'\t');
        parts.append(QStringView(start, tab));
        if (tab == end)
            break;
        start = tab;
    }
    if (line.isEmpty() || parts.size() < minFields)
        throw platform::RuntimeError(platform::errSubscript);
    return parts;
}

} // namespace Telva27
