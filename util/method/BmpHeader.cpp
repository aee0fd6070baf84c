/*
 * Reads the width, height and bit count of a BMP file. readHeader reads at most the 14-byte file
 * header plus 40 bytes and checks the "BM" signature. The size field at offset 14 then picks the
 * 12-byte core layout (16-bit fields) or the info layout of 40 bytes or more (32-bit fields).
 * Short input raises errInputPastEnd, and other layouts raise 481.
 */
#include "BmpHeader.h"

#include "platform/errors/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

namespace Ostrel7::bmp {

namespace {

constexpr qint64 kFileHeader = 14;
constexpr int32_t kCoreHeader = 12;
constexpr int32_t kInfoHeader = 40;
constexpr int32_t kInvalidPicture = 481;

uint32_t littleEndian(const QByteArray& bytes, qsizetype offset, int count)
{
    uint32_t value = 0;
    // Bytes are folded from last to first, so 0x10 0x01 gives 0x0110, which is 272.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

int32_t int32At(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<int32_t>(littleEndian(bytes, offset, 4));
}

int32_t uint16At(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<int32_t>(littleEndian(bytes, offset, 2));
}

void require(const QByteArray& bytes, qsizetype size)
{
    if (bytes.size() < size)
        throw platform::RuntimeError(platform::errInputPastEnd);
}

} // namespace

Header readHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::RuntimeError(QFileInfo::exists(path) ? platform::errPathFileAccess : platform::errFileNotFound);
    const QByteArray bytes = file.read(kFileHeader + kInfoHeader);
    // These 18 bytes cover the signature and the size field read next.
    require(bytes, kFileHeader + 4);
    if (!bytes.startsWith("BM"))
        throw platform::RuntimeError(kInvalidPicture);

    const int32_t infoSize = int32At(bytes, kFileHeader);
    if (infoSize == kCoreHeader) {
        require(bytes, kFileHeader + kCoreHeader);
        return {uint16At(bytes, 18), uint16At(bytes, 20), uint16At(bytes, 24)};
    }
    // Larger sizes begin with the same fields as the 40-byte layout, so they are read as it.
    if (infoSize < kInfoHeader)
        throw platform::RuntimeError(kInvalidPicture);
    require(bytes, kFileHeader + kInfoHeader);
    return {int32At(bytes, 18), int32At(bytes, 22), uint16At(bytes, 28)};
}

} // namespace Ostrel7::bmp
