/*
 * Implements the byte rules that step and note files share: trimming text fields, checking that a
 * starting location names a program table, encoding and decoding delay words, refusing a step file
 * that would be its own note file, and reading a whole file or chosen byte ranges of it. Both
 * readers open a regular file of at most kFileSize bytes, and bytes past the end of a shorter file
 * read as zeros.
 */
#include "StepFileFormat.h"

#include "platform/errors/RuntimeError.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Trim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Telva27::stepfile {

QString keptText(const QString& text)
{
    const bool blankAtAnEnd = !text.isEmpty() && (text.front() == u' ' || text.back() == u' ');
    return blankAtAnEnd ? platform::Trim(text) : text;
}

bool isStepTableStart(int32_t lStarting)
{
    // lStarting is 1-based, and widening it to 64 bits before subtracting keeps a very negative
    // value from overflowing. With 8192-byte tables, lStarting 8193 gives offset 8192 (table 1)
    // and is accepted, while lStarting 1 gives offset 0 (the header) and is refused.
    const int64_t offset = int64_t{lStarting} - 1;
    return offset >= kTableSize && offset < kFileSize && offset % kTableSize == 0;
}

uint16_t encodeDelay(int32_t value)
{
    // For example, 65535 is stored as 0xFFFF, -5 as 0x8000 + 5 = 0x8005, and -32768 is refused
    // because its magnitude needs more than 15 bits.
    if (value > 0xFFFF || value < -0x7FFF)
        throw platform::RuntimeError(platform::errOverflow);
    if (value >= 0)
        return static_cast<uint16_t>(value);
    return static_cast<uint16_t>(0x8000 + (-value & 0x7FFF));
}

int32_t decodeDelay(uint16_t word, bool pulseOutput)
{
    // The same word 0x8005 reads as -5 on a pulse line but as 32773 on any other line.
    if (pulseOutput && (word & 0x8000))
        return -static_cast<int32_t>(word & 0x7FFF);
    return word;
}

namespace {

// Whether two existing paths are one file: the same device and file number,
// however the paths reach it (links, "..", letter case of a folder). Asked
// of the file system once per path rather than resolving every folder of both.
bool sameExistingFile(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

} // namespace

void refuseOwnNoteFile(const QString& dataPath, const QString& notePath)
{
    const QFileInfo data(dataPath);
    const bool sameFile =
        data.absoluteFilePath() == QFileInfo(notePath).absoluteFilePath() || sameExistingFile(dataPath, notePath);
    // Comparing absolute paths catches a note path equal to the data path even when stat fails,
    // for example because the file does not exist; the stat comparison catches one file reached
    // through a link.
    if (data.suffix().compare(QLatin1String("BIN"), Qt::CaseInsensitive) == 0 || sameFile)
        throw platform::RuntimeError(
            platform::errBadFileNameOrNumber,
            QStringLiteral("%1: the step file %2 would be its own note file (the notes of a step file are kept "
                           "in the file of its name with the extension BIN)")
                .arg(platform::RuntimeError::standardText(platform::errBadFileNameOrNumber),
                     QDir::toNativeSeparators(dataPath)));
}

QByteArray readStepFile(const QString& path) { return platform::readWholeFile(path, kFileSize); }

void readStepFileParts(const QString& path, std::initializer_list<FilePart> parts)
{
    QFile file;
    platform::openRegularFile(file, path, kFileSize);
    for (const FilePart& part : parts) {
        int64_t done = 0;
        // pread leaves the file position alone and may return fewer bytes than asked, so each part
        // loops until it is full. EINTR retries the read, and any other error raises a device I/O
        // error.
        while (done < part.length) {
            const ssize_t got = ::pread(file.handle(), part.into + done, static_cast<size_t>(part.length - done),
                                        static_cast<off_t>(part.offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw platform::RuntimeError(platform::errDeviceIO);
            if (got == 0)
                break; // the end of the file: the rest reads as zeros
            done += got;
        }
        // After a short file, the rest of the part is zeroed, so a truncated file reads as if it
        // were padded with zeros.
        std::fill(part.into + done, part.into + part.length, '\0');
    }
}

} // namespace Telva27::stepfile
