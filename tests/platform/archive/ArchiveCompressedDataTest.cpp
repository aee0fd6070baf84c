// The archive reader on damaged and odd -lh5- data: the demo archive's files
// with seeded damage, and arbitrary bytes, each the one entry of an archive.
// Whatever the data, the entry is taken exactly as liblhasa's decoder decodes
// it when that gives the length and the CRC its header says, and is refused
// as damaged, in the words that name the fault, when it does not.

#include "platform/archive/Archive.h"

#include "TestFiles.h"
#include "WindowLook.h"
#include "platform/errors/RuntimeError.h"

#include <QByteArray>
#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

extern "C" {
#include <lhasa.h>
}

namespace {

namespace archive = platform::archive;

// A compressed file and what its header says of it: the length and the CRC of
// what it decodes to.
struct Stream {
    QByteArray compressed;
    qsizetype length;
    uint16_t crc;
};

// The compressed files of a level 2 archive (the demo's): each header's size
// is its first two bytes, the compressed and the original size follow the
// method, the CRC follows the level.
std::vector<Stream> streamsOf(const QByteArray& archive)
{
    const auto byte = [&](qsizetype at) { return static_cast<qsizetype>(static_cast<uint8_t>(archive[at])); };
    const auto size32 = [&](qsizetype at) {
        return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    };
    std::vector<Stream> streams;
    for (qsizetype at = 0; at + 22 < archive.size() && archive[at] != 0;) {
        const qsizetype header = byte(at) | byte(at + 1) << 8;
        const qsizetype compressed = size32(at + 7);
        EXPECT_EQ(archive.mid(at + 2, 5), QByteArray("-lh5-"));
        streams.push_back({archive.mid(at + header, compressed), size32(at + 11),
                           static_cast<uint16_t>(byte(at + 21) | byte(at + 22) << 8)});
        at += header + compressed;
    }
    return streams;
}

// An archive whose one entry, Set01.e, holds the stream under a level 0 header
// (guarded by a byte sum), followed by the end mark.
QByteArray oneEntryArchive(const Stream& s)
{
    QByteArray header("-lh5-");
    const auto append = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header.append(static_cast<char>(value >> (8 * i)));
    };
    append(static_cast<uint32_t>(s.compressed.size()), 4);
    append(static_cast<uint32_t>(s.length), 4);
    append(0x58CF6000, 4); // 2024-06-15 12:00:00 as an MS-DOS time
    append(0x20, 1);       // archive attribute
    append(0, 1);          // header level
    append(7, 1);
    header.append("Set01.e");
    append(s.crc, 2);
    uint8_t sum = 0;
    for (const char c : header)
        sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    return QByteArray(1, static_cast<char>(header.size())) + static_cast<char>(sum) + header + s.compressed
        + QByteArray(1, '\0');
}

struct Decoded {
    QByteArray bytes;
    uint16_t crc;
};

struct Source {
    const QByteArray& bytes;
    qsizetype at = 0;
};

size_t readSource(void* buffer, size_t length, void* data)
{
    auto* source = static_cast<Source*>(data);
    const auto n = std::min<qsizetype>(static_cast<qsizetype>(length), source->bytes.size() - source->at);
    std::memcpy(buffer, source->bytes.constData() + source->at, static_cast<size_t>(n));
    source->at += n;
    return static_cast<size_t>(n);
}

// What liblhasa's -lh5- decoder makes of the stream's data, on its own.
Decoded throughLiblhasa(const Stream& s)
{
    Source source{s.compressed};
    char method[] = "-lh5-";
    LHADecoder* decoder =
        lha_decoder_new(lha_decoder_for_name(method), readSource, &source, static_cast<size_t>(s.length));
    QByteArray output;
    uint8_t buffer[65536];
    while (const size_t n = lha_decoder_read(decoder, buffer, sizeof buffer))
        output.append(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(n));
    const uint16_t crc = lha_decoder_get_crc(decoder);
    lha_decoder_free(decoder);
    return {output, crc};
}

// Reads the archive of the stream: Set01.e as liblhasa decodes it, or the
// damage error that names what is wrong with it.
testing::AssertionResult readAsDecoded(const Stream& s)
{
    const Decoded decoded = throughLiblhasa(s);
    const QString fault = decoded.bytes.size() != s.length ? QStringLiteral("Set01.e is shorter than its header says")
        : decoded.crc != s.crc                             ? QStringLiteral("CRC error in Set01.e")
                                                           : QString();
    try {
        const QMap<QString, QByteArray> files = archive::readSettingFiles(oneEntryArchive(s));
        if (!fault.isEmpty())
            return testing::AssertionFailure() << "taken, though " << fault.toStdString();
        if (files.keys() != QStringList{QStringLiteral("Set01.e")} || files.first() != decoded.bytes)
            return testing::AssertionFailure() << "taken with other content";
        return testing::AssertionSuccess();
    } catch (const platform::RuntimeError& e) {
        const QString expected = QStringLiteral("Damaged setting archive: ") + fault;
        if (!fault.isEmpty() && e.number() == platform::errInvalidFileFormat && e.description() == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
            << "refused with error " << e.number() << " \"" << e.description().toStdString() << "\", expected "
            << (fault.isEmpty() ? "the content" : expected.toStdString());
    }
}

// A damaged copy of a stream, as the kind asks: bits flipped, cut short,
// bytes overwritten, a table's first byte changed, or another length expected.
Stream damaged(Stream s, int kind, std::mt19937_64& random)
{
    const auto anywhere = [&] { return static_cast<qsizetype>(random() % static_cast<uint64_t>(s.compressed.size())); };
    switch (kind) {
    case 0:
        for (int n = 0; n < 3; ++n) {
            const qsizetype at = anywhere();
            s.compressed[at] = static_cast<char>(s.compressed[at] ^ (1 << (random() % 8)));
        }
        break;
    case 1: s.compressed.truncate(anywhere()); break;
    case 2:
        for (qsizetype at = anywhere(), end = std::min(at + 8, s.compressed.size()); at < end; ++at)
            s.compressed[at] = static_cast<char>(random());
        break;
    case 3: s.compressed[static_cast<qsizetype>(random() % 12)] = static_cast<char>(random()); break;
    default: s.length = static_cast<qsizetype>(random() % static_cast<uint64_t>(2 * s.length + 10)); break;
    }
    return s;
}

TEST(ArchiveCompressedData, DamagedDataIsTakenOrRefusedAsItDecodes)
{
    const std::vector<Stream> streams = streamsOf(testsupport::readFile(testsupport::demoFile("QEL.e")));
    ASSERT_EQ(streams.size(), 10u);
    for (const Stream& s : streams)
        ASSERT_TRUE(readAsDecoded(s)) << "undamaged";
    std::mt19937_64 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        const Stream s = damaged(streams[static_cast<size_t>(round) % streams.size()], round % 5, random);
        ASSERT_TRUE(readAsDecoded(s)) << "round " << round;
    }
}

TEST(ArchiveCompressedData, ArbitraryBytesAreTakenOrRefusedAsTheyDecode)
{
    std::mt19937_64 random(7);
    for (int round = 0; round < 20000; ++round) {
        Stream s{QByteArray(static_cast<qsizetype>(random() % 64), Qt::Uninitialized),
                 static_cast<qsizetype>(random() % 4000), 0};
        for (char& b : s.compressed)
            b = static_cast<char>(random());
        // Half the headers give the CRC the data decodes to, half another one.
        s.crc = static_cast<uint16_t>(throughLiblhasa(s).crc ^ (round % 2));
        ASSERT_TRUE(readAsDecoded(s)) << "round " << round;
    }
}

} // namespace
