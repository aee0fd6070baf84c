/*
 * Reads a fixed-size run of bytes from a file and decodes little-endian integers from it, so
 * header fields can be picked out by offset.
 */
#include "FileHeader.h"

#include "platform/errors/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace Ostrel7::fileheader {

QByteArray read(const QString& path, qint64 offset, int count)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw platform::RuntimeError(platform::errFileNotFound);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw platform::RuntimeError(platform::errPathFileAccess);
    // The result always has count bytes: where the file ends early or the seek fails, the rest
    // stays zero.
    QByteArray bytes(count, '\0');
    if (file.seek(offset)) {
        const QByteArray got = file.read(count);
        std::copy(got.begin(), got.end(), bytes.begin());
    }
    return bytes;
}

// The caller keeps pos within the array; bytes 0x34 0x12 at pos give 0x1234.
int16_t int16At(const QByteArray& bytes, int pos) { return qFromLittleEndian<int16_t>(bytes.constData() + pos); }

int32_t int32At(const QByteArray& bytes, int pos) { return qFromLittleEndian<int32_t>(bytes.constData() + pos); }

} // namespace Ostrel7::fileheader
