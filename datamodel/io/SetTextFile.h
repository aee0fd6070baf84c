#pragma once
// The tab-separated setting text files (SetNN.e): CP932 text, one record per
// line, CR LF, LF or CR line ends, fields split at TAB and taken as they stand.
// The file's bytes are read whole; each line is decoded when a loop over
// lines() reaches it, into one buffer of the loop, and its fields are views
// into that buffer: reading a file costs one decode and no copy per field,
// and no decoded copy of the whole file. A line and its fields stay valid
// until the loop moves on; what must last is copied (or shared()).

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cstdint>
#include <iterator>
#include <vector>

#include "datamodel/common/NarrowOrOverflow.h"
#include "platform/text/Val.h"

namespace Telva27 {

class SetTextFile {
    // Finds where the lines of a file's bytes end: CR and LF never occur
    // inside a CP932 character, so lines are found before decoding. A lone CR
    // ends a line as CR LF and LF do: taken as part of a line it would join
    // every record into one. The next CR and the next LF are each searched for
    // at once over many bytes and kept until a line passes them, so every
    // byte is searched once for each (a file may hold only one of the two).
    class LineBreaks {
    public:
        explicit LineBreaks(const char* end) : end_(end) {}
        // Where the line starting at start ends: at its CR or LF, or at the end.
        const char* lineEnd(const char* start);
        // Where the line after the one ending at lineEnd starts.
        const char* nextLine(const char* lineEnd) const;

    private:
        const char* next(const char* from, char c, const char*& known) const;

        const char* end_;
        const char* cr_ = nullptr; // none searched for yet
        const char* lf_ = nullptr;
    };

public:
    // Reads the whole file. Throws platform::RuntimeError when it can't be read
    // (platform::readWholeFile), larger than filelimits::kSetFile included.
    explicit SetTextFile(const QString& path);
    SetTextFile(const SetTextFile&) = delete;
    SetTextFile& operator=(const SetTextFile&) = delete;

    // A loop over the lines: the current one, decoded.
    class LineIterator {
    public:
        // The current line is in the iterator's own buffer: an iterator moves, it is not copied.
        LineIterator(const LineIterator&) = delete;
        LineIterator& operator=(const LineIterator&) = delete;
        LineIterator(LineIterator&&) = default;
        LineIterator& operator=(LineIterator&&) = default;
        ~LineIterator() = default;

        QStringView operator*() const { return line_; }
        LineIterator& operator++();
        // Whether the loop is past the last line.
        bool operator==(std::default_sentinel_t) const { return lineStart_ == end_; }

    private:
        friend class SetTextFile;
        LineIterator(const char* start, const char* end);
        void decodeLine();

        const char* lineStart_;
        const char* lineEnd_ = nullptr;
        const char* end_;
        LineBreaks breaks_;
        std::vector<char16_t> buffer_;
        QStringView line_;
    };

    // The lines in order; a line break after the last record makes no empty line.
    class Lines {
    public:
        LineIterator begin() const { return {bytes_.constData(), bytes_.constData() + bytes_.size()}; }
        std::default_sentinel_t end() const { return {}; }
        // How many there are, without decoding them.
        qsizetype size() const;

    private:
        friend class SetTextFile;
        explicit Lines(const QByteArray& bytes) : bytes_(bytes) {}
        const QByteArray& bytes_;
    };
    Lines lines() const { return Lines(bytes_); }

    // The fields of a record; a record with fewer than minFields fields (an empty
    // line among them) is an error (Subscript out of range).
    using Fields = QVarLengthArray<QStringView, 16>;
    static Fields fields(QStringView line, int minFields);

    // A field's text, one string shared by every equal field of the file: for
    // the fields whose texts repeat (kinds, units, limits, choice names), so
    // that each distinct text is copied once.
    QString shared(QStringView field);

    // A numeric field: its leading number rounded half to even and narrowed to
    // T; out of T's range is an error (Overflow). A field of a few plain decimal
    // digits, the usual one, is read directly.
    template <typename T>
    static T number(QStringView field)
    {
        if (field.isEmpty() || field.size() > 9)
            return platform::ValAs<T>(field);
        int32_t value = 0;
        for (QChar c : field) {
            if (c.unicode() < u'0' || c.unicode() > u'9')
                return platform::ValAs<T>(field);
            value = value * 10 + (c.unicode() - u'0');
        }
        return narrowOrOverflow<T>(value);
    }

private:
    QByteArray bytes_;
    // The shared texts, by hash in a table at most half full.
    struct SharedText {
        uint64_t hash = 0;
        QString text;
    };
    static size_t slotOf(const std::vector<SharedText>& table, uint64_t hash, QStringView text);
    std::vector<SharedText> shared_;
    size_t sharedCount_ = 0;
};

} // namespace Telva27
