#include "SetTextFile.h"

#include "datamodel/io/FileLimits.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <cstring>

namespace Telva27 {

SetTextFile::SetTextFile(const QString& path) : bytes_(platform::readWholeFile(path, filelimits::kSetFile)) {}

const char* SetTextFile::LineBreaks::next(const char* from, char c, const char*& known) const
{
    if (!known || known < from) {
        const void* found = std::memchr(from, c, static_cast<size_t>(end_ - from));
        known = found ? static_cast<const char*>(found) : end_;
    }
    return known;
}

const char* SetTextFile::LineBreaks::lineEnd(const char* start)
{
    return std::min(next(start, '\r', cr_), next(start, '\n', lf_));
}

const char* SetTextFile::LineBreaks::nextLine(const char* lineEnd) const
{
    if (lineEnd != end_ && *lineEnd++ == '\r' && lineEnd != end_ && *lineEnd == '\n')
        ++lineEnd;
    return lineEnd;
}

qsizetype SetTextFile::Lines::size() const
{
    qsizetype count = 0;
    const char* const end = bytes_.constData() + bytes_.size();
    LineBreaks breaks(end);
    for (const char* start = bytes_.constData(); start != end; start = breaks.nextLine(breaks.lineEnd(start)))
        ++count;
    return count;
}

SetTextFile::LineIterator::LineIterator(const char* start, const char* end) : lineStart_(start), end_(end), breaks_(end)
{
    decodeLine();
}

SetTextFile::LineIterator& SetTextFile::LineIterator::operator++()
{
    lineStart_ = breaks_.nextLine(lineEnd_);
    decodeLine();
    return *this;
}

void SetTextFile::LineIterator::decodeLine()
{
    if (lineStart_ == end_)
        return;
    lineEnd_ = breaks_.lineEnd(lineStart_);
    // A unit a byte at most; one more, so that even an empty line is text
    // somewhere (no null view), as it was in the file.
    const auto room = static_cast<size_t>(lineEnd_ - lineStart_) + 1;
    if (buffer_.size() < room)
        buffer_.resize(std::max(room, 2 * buffer_.size()));
    const char16_t* const lineEnd = platform::cp932::decodeTo(QByteArrayView(lineStart_, lineEnd_), buffer_.data());
    line_ = QStringView(buffer_.data(), lineEnd);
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
    // The texts are compared here rather than through QString's operator: a
    // file asks for its shared fields tens of thousands of times, and they are
    // short.
    const auto sameText = [text](const QString& kept) {
        return kept.size() == text.size() && std::equal(text.begin(), text.end(), kept.begin());
    };
    for (size_t s = (hash * 0x9E3779B97F4A7C15ull) >> 32 & mask;; s = (s + 1) & mask)
        if (table[s].text.isNull() || (table[s].hash == hash && sameText(table[s].text)))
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
