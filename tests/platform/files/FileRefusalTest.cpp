// What a refused call's errno is told as: every errno the surroundings give
// in the user's words, naming what stands where a folder belongs.

#include "platform/files/FileRefusal.h"

#include "TestFiles.h"
#include "platform/errors/RuntimeError.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

using platform::FileAccess;

namespace {

// The refusal throwErrno makes of the call, as a user's file's is told; none
// when it throws the plain error of a fault of the program.
std::optional<platform::FileRefusal> refusalOf(int error, const QString& path, FileAccess access)
{
    try {
        platform::throwErrno(error, path, access);
    } catch (const platform::FileRefusal& refusal) {
        return refusal;
    } catch (const platform::RuntimeError&) {}
    return std::nullopt;
}

} // namespace

// An errno the suite has no words of its own for is no fault of the program:
// the user reads the system's own description of it, then what can be done.
// Only what nothing but a fault of the program gives stays the plain error
// that reports it.
TEST(FileRefusal, AnErrnoWithoutWordsOfItsOwnIsToldInTheSystemsWords)
{
    const QString path = QStringLiteral("/media/stick/DEMO.stp");
    const struct {
        int error;
        FileAccess access;
        const char* told; // "" for a fault of the program
    } cases[] = {
        {EBUSY, FileAccess::Write, "The system reports: Device or resource busy. Wait a moment, then try again."},
        {ETIMEDOUT, FileAccess::Read, "The system reports: Connection timed out. Wait a moment, then try again."},
        {EMFILE, FileAccess::Read, "The system reports: Too many open files. Wait a moment, then try again."},
        {ESTALE, FileAccess::Write, "The system reports: Stale file handle. Check the disk, then try again."},
        {ENXIO, FileAccess::Read, "The system reports: No such device or address. Check the disk, then try again."},
        {EXDEV, FileAccess::Write, "The system reports: Invalid cross-device link. Use another name or another disk."},
        {EMLINK, FileAccess::Write, "The system reports: Too many links. Use another name or another disk."},
        {EINVAL, FileAccess::Write, "The system reports: Invalid argument. Use another name or another disk."},
        {EINVAL, FileAccess::Read, "The system reports: Invalid argument. Check the disk, then try again."},
        {EBADF, FileAccess::Write, ""},
        {EFAULT, FileAccess::Read, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strerrorname_np(c.error)) + (c.access == FileAccess::Write ? ", write" : ", read"));
        const std::optional<platform::FileRefusal> refusal = refusalOf(c.error, path, c.access);
        if (*c.told == '\0') {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->path(), path);
        EXPECT_EQ(refusal->cause(), c.error);
        EXPECT_EQ(refusal->reason().toStdString(), c.told);
        EXPECT_EQ(refusal->reasonWithOutcome(), QLatin1String(c.told) + QStringLiteral(" No file was changed."));
    }
    // A file the program keeps for itself is mended where it is.
    EXPECT_EQ(refusalOf(EXDEV, path, FileAccess::Write)->problem(platform::FileOwner::Program),
              QStringLiteral("The system reports: Invalid cross-device link. Check the disk, then try again."));
}

// A file standing where a folder belongs, at the folder's own name or at a
// folder's on its way, is named as a file, with what mends it; a folder that
// is missing is told missing. So is it of a file the user names and of a
// folder the program keeps its files in.
TEST(FileRefusal, AFileWhereAFolderBelongsIsNamedAsAFile)
{
    const QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    testsupport::writeFile(plain, "a file");
    const QString shown = QDir::toNativeSeparators(plain);
    const QString isAFile = shown + QStringLiteral(" is a file, not a folder.");
    const struct {
        const char* what;
        QString folder; // the folder of the file refused
        int error;      // as the system gives it
        QString ofAFile;
        QString ofAFolder;
    } cases[] = {
        {"the folder a file", plain, ENOTDIR, isAFile + " Move or rename that file, or choose another folder.",
         isAFile + " Move or rename that file."},
        {"a file on its way", dir.filePath("plain/inner/deeper"), ENOTDIR,
         isAFile + " Move or rename that file, or choose another folder.", isAFile + " Move or rename that file."},
        {"a missing folder", dir.filePath("missing/inner"), ENOENT, "Its folder does not exist.",
         "It does not exist. Make the folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.folder + QStringLiteral("/name.stg");
        const std::optional<platform::FileRefusal> saved = refusalOf(c.error, file, FileAccess::Write);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->reason().toStdString(), c.ofAFile.toStdString());
        EXPECT_EQ(saved->number(), platform::errPathNotFound);
        EXPECT_EQ(platform::folderRefusal(c.error, c.folder).words(platform::FileOwner::Program).toStdString(),
                  c.ofAFolder.toStdString());
        // A read names the file in the way too, without a remedy to follow.
        const std::optional<platform::FileRefusal> read = refusalOf(c.error, file, FileAccess::Read);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->reason().toStdString(),
                  (c.error == ENOTDIR ? isAFile : QStringLiteral("Its folder does not exist.")).toStdString());
    }
}
