// The -lh5- decoder against liblhasa's own, on the same bytes: the demo
// archive's files and seeded damage to them must decode to the same bytes, or
// break off at the same byte, since the archive reader uses either.

#include "platform/archive/Lh5Decoder.h"

#include "TestFiles.h"
#include "WindowLook.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

extern "C" {
#include <lhasa.h>
}

namespace {

using platform::archive::Lh5Decoder;

struct Stream {
    QByteArray compressed;
    qsizetype length;
};

// The compressed files of a level 2 archive (the demo's): each header's size
// is its first two bytes, the compressed and the original size follow the method.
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
        streams.push_back({archive.mid(at + header, compressed), size32(at + 11)});
        at += header + compressed;
    }
    return streams;
}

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

QByteArray throughLiblhasa(const QByteArray& compressed, qsizetype length)
{
    Source source{compressed};
    char method[] = "-lh5-";
    LHADecoder* decoder =
        lha_decoder_new(lha_decoder_for_name(method), readSource, &source, static_cast<size_t>(length));
    QByteArray output;
    uint8_t buffer[65536];
    while (const size_t n = lha_decoder_read(decoder, buffer, sizeof buffer))
        output.append(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(n));
    lha_decoder_free(decoder);
    return output;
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

TEST(Lh5Decoder, DemoFilesDecodeAsLiblhasaDecodesThem)
{
    const std::vector<Stream> streams = streamsOf(testsupport::readFile(testsupport::demoFile("QEL.e")));
    ASSERT_EQ(streams.size(), 10u);
    for (const Stream& s : streams) {
        const QByteArray decoded = Lh5Decoder::decode(s.compressed, s.length);
        EXPECT_EQ(decoded.size(), s.length);
        EXPECT_EQ(decoded, throughLiblhasa(s.compressed, s.length));
    }
}

TEST(Lh5Decoder, DamagedDataDecodesAsLiblhasaDecodesIt)
{
    const std::vector<Stream> streams = streamsOf(testsupport::readFile(testsupport::demoFile("QEL.e")));
    std::mt19937_64 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        const Stream s = damaged(streams[static_cast<size_t>(round) % streams.size()], round % 5, random);
        const QByteArray expected = throughLiblhasa(s.compressed, s.length);
        ASSERT_EQ(Lh5Decoder::decode(s.compressed, s.length), expected)
            << "round " << round << ": liblhasa gives " << expected.size() << " bytes";
    }
}

TEST(Lh5Decoder, ArbitraryBytesDecodeAsLiblhasaDecodesThem)
{
    std::mt19937_64 random(7);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random() % 64), Qt::Uninitialized);
        for (char& b : bytes)
            b = static_cast<char>(random());
        const auto length = static_cast<qsizetype>(random() % 4000);
        ASSERT_EQ(Lh5Decoder::decode(bytes, length), throughLiblhasa(bytes, length)) << "round " << round;
    }
}

} // namespace
