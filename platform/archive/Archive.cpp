#include "Archive.h"

#include "platform/errors/RuntimeError.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lhasa.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform::archive {

namespace {

// The error of a damaged archive, which keeps what is damaged for the
// refusal that names the archive (extractSettingFiles).
class DamagedArchive : public RuntimeError {
public:
    explicit DamagedArchive(const QString& detail)
        : RuntimeError(errInvalidFileFormat, QStringLiteral("Damaged setting archive: %1").arg(detail)), detail_(detail)
    {}
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};

[[noreturn]] void throwDamaged(const QString& detail) { throw DamagedArchive(detail); }

// What a user can do about an archive that can't be read.
QString reinstalled(const QString& reason)
{
    return reason + QStringLiteral(" Install the program again to restore it.");
}

// The archive in memory, handed to liblhasa through its stream callbacks. The
// position of the last read tells where the header liblhasa gave up on began,
// which is how a proper end of archive is told from a damaged or cut one.
struct MemorySource {
    const QByteArray& bytes;
    qsizetype pos = 0;
    qsizetype lastReadStart = -1;

    qsizetype remaining() const { return bytes.size() - pos; }
};

int readSource(void* handle, void* buf, size_t len)
{
    auto* source = static_cast<MemorySource*>(handle);
    source->lastReadStart = source->pos;
    const qsizetype n =
        std::min<qsizetype>(static_cast<qsizetype>(std::min<size_t>(len, INT32_MAX)), source->remaining());
    std::memcpy(buf, source->bytes.constData() + source->pos, static_cast<size_t>(n));
    source->pos += n;
    return static_cast<int>(n);
}

// A skip function of our own is essential: liblhasa's fallback loops forever
// when the data ends inside the skipped part.
int skipSource(void* handle, size_t bytes)
{
    auto* source = static_cast<MemorySource*>(handle);
    if (bytes > static_cast<size_t>(source->remaining())) {
        source->pos = source->bytes.size();
        return 0;
    }
    source->pos += static_cast<qsizetype>(bytes);
    return 1;
}

const LHAInputStreamType memoryStreamType = {readSource, skipSource, nullptr};

struct ReaderDeleter {
    void operator()(LHAReader* reader) const { lha_reader_free(reader); }
};
struct StreamDeleter {
    void operator()(LHAInputStream* stream) const { lha_input_stream_free(stream); }
};

// The CRC-16 (polynomial 0xA001, reflected, initial 0) LHA stores per file,
// eight bytes at a time: table k gives what a byte adds when k more bytes
// follow it. The check runs over every byte the archive holds at each
// program's start, where a byte at a time from one table cost 0.2 M
// instructions more (and a bit at a time a tenth of the start).
using Crc16Table = std::array<uint16_t, 256>;
constexpr std::array<Crc16Table, 8> kCrc16Tables = [] {
    std::array<Crc16Table, 8> tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        auto crc = static_cast<uint16_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
        tables[0][byte] = crc;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (unsigned byte = 0; byte < 256; ++byte)
            tables[k][byte] = static_cast<uint16_t>((tables[k - 1][byte] >> 8) ^ tables[0][tables[k - 1][byte] & 0xFF]);
    return tables;
}();

uint16_t crc16(const QByteArray& data)
{
    const auto& t = kCrc16Tables;
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
    const uint8_t* const end = p + data.size();
    uint16_t crc = 0;
    for (; end - p >= 8; p += 8)
        crc = static_cast<uint16_t>(t[7][(crc ^ p[0]) & 0xFF] ^ t[6][(crc >> 8) ^ p[1]] ^ t[5][p[2]] ^ t[4][p[3]]
                                    ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
    for (; p != end; ++p)
        crc = static_cast<uint16_t>((crc >> 8) ^ t[0][(crc ^ *p) & 0xFF]);
    return crc;
}

// "Set01.e" .. "Set10.e" for a stored name of one of them in any letter case, else "".
QString canonicalName(const LHAFileHeader& header)
{
    if (!header.filename)
        return {};
    QString name = QString::fromLatin1(header.filename);
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    static const char* const kCanonical[] = {"Set01.e", "Set02.e", "Set03.e", "Set04.e", "Set05.e",
                                             "Set06.e", "Set07.e", "Set08.e", "Set09.e", "Set10.e"};
    for (const char* canonical : kCanonical)
        if (name.compare(QLatin1String(canonical), Qt::CaseInsensitive) == 0)
            return QLatin1String(canonical);
    return {};
}

// Directories and links share the method "-lhd-"; Unix permissions may mark
// devices, pipes and the like. Only regular files are taken.
bool isPlainFile(const LHAFileHeader& header)
{
    if (std::strcmp(header.compress_method, LHA_COMPRESS_TYPE_DIR) == 0)
        return false;
    if (LHA_FILE_HAVE_EXTRA(&header, LHA_FILE_UNIX_PERMS)) {
        const unsigned type = header.unix_perms & 0170000;
        return type == 0 || type == 0100000;
    }
    return true;
}

QByteArray readThroughLiblhasa(LHAReader* reader, qsizetype expected, const QString& name)
{
    QByteArray content;
    content.reserve(expected);
    char buffer[65536];
    while (const size_t n = lha_reader_read(reader, buffer, sizeof buffer)) {
        if (content.size() + static_cast<qsizetype>(n) > expected)
            throwDamaged(QStringLiteral("%1 is longer than its header says").arg(name));
        content.append(buffer, static_cast<qsizetype>(n));
    }
    return content;
}

// Decompresses the current entry and checks its length and CRC.
QByteArray readEntry(LHAReader* reader, LHAFileHeader& header, const QString& name)
{
    if (!lha_decoder_for_name(header.compress_method))
        throwDamaged(
            QStringLiteral("%1 uses the unknown method %2").arg(name, QString::fromLatin1(header.compress_method)));
    if (header.length > static_cast<size_t>(maxEntrySize))
        throwDamaged(QStringLiteral("%1 is larger than %2 bytes").arg(name).arg(maxEntrySize));
    const auto expected = static_cast<qsizetype>(header.length);
    const QByteArray content = readThroughLiblhasa(reader, expected, name);
    if (content.size() != expected)
        throwDamaged(QStringLiteral("%1 is shorter than its header says").arg(name));
    if (crc16(content) != header.crc)
        throwDamaged(QStringLiteral("CRC error in %1").arg(name));
    return content;
}

// liblhasa answers "no next file" both at the end mark and on a header it
// cannot read; only a zero byte where the next header would begin is a proper
// end. Anything but padding after it means a header was damaged into a zero.
void checkProperEnd(const MemorySource& source, int entries)
{
    if (entries == 0)
        throwDamaged(QStringLiteral("the first header is damaged"));
    const qsizetype end = source.lastReadStart;
    if (end < 0 || end >= source.bytes.size())
        throwDamaged(QStringLiteral("the archive is cut short"));
    if (source.bytes.at(end) != 0)
        throwDamaged(QStringLiteral("bad header after entry %1").arg(entries));
    const QByteArray rest = source.bytes.mid(end + 1);
    if (std::any_of(rest.cbegin(), rest.cend(), [](char c) { return c != 0 && c != 0x1A; }))
        throwDamaged(QStringLiteral("data after the end of the archive"));
}

// liblhasa skips anything in front of the first header it recognises (the stub
// of a self-extracting program). A setting archive has none, and skipping a
// damaged first header would silently lose its file, so the archive must start
// with a header liblhasa recognises there.
bool startsWithHeader(const QByteArray& bytes)
{
    if (bytes.size() < 22 || bytes[2] != '-' || bytes[6] != '-')
        return false;
    const QByteArray method = bytes.mid(3, 3);
    return method.startsWith("lh") || method == "lz4" || method == "lz5" || method == "lzs"
        || (method.startsWith("pm") && method[2] != 's');
}

QByteArray readArchiveFile(const QString& archivePath)
{
    QFile file(archivePath);
    const QFileInfo info(archivePath);
    if (!info.isFile())
        throw FileRefusal(errFileNotFound, QStringLiteral("File not found: %1").arg(archivePath), archivePath,
                          reinstalled(info.exists() ? QStringLiteral("It is not a file.")
                                                    : reasonOfErrno(ENOENT, archivePath, FileAccess::Read).problem));
    if (!file.open(QIODevice::ReadOnly))
        throw FileRefusal(errPermissionDenied, QStringLiteral("Permission denied: %1").arg(archivePath), archivePath,
                          reasonOfErrno(EACCES, archivePath, FileAccess::Read));
    if (file.size() > maxArchiveSize)
        throwDamaged(QStringLiteral("%1 is larger than %2 bytes").arg(archivePath).arg(maxArchiveSize));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileRefusal(errDeviceIO, QStringLiteral("Device I/O error: %1").arg(archivePath), archivePath,
                          reasonOfErrno(EIO, archivePath, FileAccess::Read));
    return bytes;
}

} // namespace

QMap<QString, QByteArray> readSettingFiles(const QByteArray& archive)
{
    if (!startsWithHeader(archive))
        throwDamaged(QStringLiteral("no LHA header at the start"));
    MemorySource source{archive};
    const std::unique_ptr<LHAInputStream, StreamDeleter> stream(lha_input_stream_new(&memoryStreamType, &source));
    if (!stream)
        throw RuntimeError(errOutOfMemory);
    const std::unique_ptr<LHAReader, ReaderDeleter> reader(lha_reader_new(stream.get()));
    if (!reader)
        throw RuntimeError(errOutOfMemory);
    // Directories are skipped anyway; the plain policy keeps liblhasa from
    // handing them out a second time.
    lha_reader_set_dir_policy(reader.get(), LHA_READER_DIR_PLAIN);

    QMap<QString, QByteArray> files;
    int entries = 0;
    for (;;) {
        source.lastReadStart = -1;
        LHAFileHeader* header = lha_reader_next_file(reader.get());
        if (!header)
            break;
        ++entries;
        const QString name = canonicalName(*header);
        if (!name.isEmpty() && isPlainFile(*header))
            files.insert(name, readEntry(reader.get(), *header, name));
    }
    checkProperEnd(source, entries);
    return files;
}

void extractSettingFiles(const QString& archivePath, const QString& targetFolder)
{
    QMap<QString, QByteArray> files;
    try {
        files = readSettingFiles(readArchiveFile(archivePath));
    } catch (const DamagedArchive& damaged) {
        throw FileRefusal(damaged.number(), damaged.description(), archivePath,
                          reinstalled(QStringLiteral("The setting archive is damaged (%1).").arg(damaged.detail())));
    }
    // Every file is written out completely before the first one replaces its
    // target. They are rebuilt from the archive at every start, so they need
    // not be forced to the disk.
    FileReplacement replacement(Durability::Scratch);
    const QDir folder(targetFolder);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        replacement.stage(folder.filePath(it.key()), it.value());
    replacement.commit();
}

} // namespace platform::archive
