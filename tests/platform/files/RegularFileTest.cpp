/*
 * Checks how files are read whole under a byte limit. readWholeFile returns the bytes of a regular
 * file, or of one reached through a symbolic link, when it holds at most kLimit bytes. Otherwise
 * it raises a RuntimeError whose number tells a missing file from a missing or non-folder step of
 * the path, and both from something that is not a regular file or is too large. readableFileSize
 * judges a file the user names and throws a FileRefusal that names the path and says in words what
 * stands there. The fixture gives each test a fresh temporary folder, and readError turns a throw
 * into a value the tests can compare.
 */
#include "platform/files/RegularFile.h"

#include "TestFiles.h"
#include "UnusableFiles.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/FileRefusal.h"
#include "tests/platform/SpecialFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

using testsupport::StandIn;
using testsupport::Standing;

namespace {

// With a limit of 64, the "over" file of 65 bytes is one past it, and the refusal tells it as "is
// 65 bytes; a file of its kind holds at most 64 bytes".
constexpr int64_t kLimit = 64;

// The error readWholeFile raises for path; 0 when it reads.
platform::RuntimeError readError(const QString& path)
{
    try {
        platform::readWholeFile(path, kLimit);
    } catch (const platform::RuntimeError& e) {
        return e;
    }
    // A read that succeeds yields an error numbered 0 with empty text, so a test that expects a
    // refusal number fails on it.
    return platform::RuntimeError(0, QString());
}

class RegularFileTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    void write(const char* name, const QByteArray& bytes) const { testsupport::writeFile(path(name), bytes); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RegularFileTest, ReadsAFileUpToItsLimitWhole)
{
    write("full", QByteArray(kLimit, 'x'));
    write("empty", QByteArray());
    EXPECT_EQ(platform::readWholeFile(path("full"), kLimit), QByteArray(kLimit, 'x'));
    EXPECT_EQ(platform::readWholeFile(path("empty"), kLimit), QByteArray());
    // A symbolic link to a regular file is followed and read whole, not refused as something other
    // than a regular file.
    ASSERT_TRUE(QFile::link(path("full"), path("link")));
    EXPECT_EQ(platform::readWholeFile(path("link"), kLimit).size(), kLimit);

    QFile file;
    platform::openRegularFile(file, path("full"), kLimit);
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), kLimit);
}

TEST_F(RegularFileTest, MissingFilesHaveTheirOwnNumbers)
{
    write("file", "x");
    EXPECT_EQ(readError(path("none")).number(), platform::errFileNotFound);
    EXPECT_EQ(readError(path("none/x")).number(), platform::errPathNotFound);
    // Here a regular file stands as a folder on the way, and that gets the same number as a folder
    // that is missing, not errFileNotFound.
    EXPECT_EQ(readError(path("file/x")).number(), platform::errPathNotFound); // a file as a folder
}

TEST_F(RegularFileTest, WhatIsNoRegularFileOrTooLargeIsRefusedUnread)
{
    write("over", QByteArray(kLimit + 1, 'x'));
    const auto refused = [](const QString& p, const char* why) {
        const platform::RuntimeError e = readError(p);
        EXPECT_EQ(e.number(), platform::errPathFileAccess) << p.toStdString();
        EXPECT_TRUE(e.description().startsWith("Path/File access error: " + p)) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String(why))) << e.description().toStdString();
    };
    refused(path("over"), "is 65 bytes; a file of its kind holds at most 64 bytes");
    refused("/dev/null", "is not a regular file");
    for (const Standing what : {Standing::Fifo, Standing::Folder, Standing::HugeFile}) {
        SCOPED_TRACE(testsupport::nameOf(what));
        const StandIn standIn(path("data"), what);
        // The huge file is refused for its size alone, while the pipe and the folder are refused
        // for their kind.
        refused(path("data"), what == Standing::HugeFile ? "is 2147483648 bytes" : "is not a regular file");
        standIn.expectRefusedAtOnce();
    }
}

// The judge of a file the user names: each kind of path that names nothing
// readable fails with its own number and a text naming the path, without
// opening a pipe or a device; it is a refusal that says in the user's words
// what the path is. So is a file larger than its kind holds.
TEST_F(RegularFileTest, AFileTheUserNamesIsJudgedNamingIt)
{
    const std::vector<testsupport::UnusableFile> files =
        testsupport::layOutUnusableFiles(dir.path(), QStringLiteral("dat"), 8);
    const std::map<std::string_view, int> numbers = {
        {"folder", platform::errPathFileAccess}, {"pipe", platform::errPathFileAccess},
        {"null", platform::errPathFileAccess},   {"zero", platform::errPathFileAccess},
        {"dangling", platform::errFileNotFound}, {"looping", platform::errPathFileAccess},
        {"missing", platform::errFileNotFound},  {"unreadable", platform::errPermissionDenied},
        {"nofolder", platform::errPathNotFound},
    };
    const testsupport::WithoutReadOverride asAnyUser;
    for (const testsupport::UnusableFile& file : files) {
        SCOPED_TRACE(file.kind);
        if (testsupport::skipUnreadable(file, asAnyUser))
            continue;
        // number stays 0 if readableFileSize does not throw, so the comparison below fails for a
        // kind that is wrongly taken as readable.
        int number = 0;
        try {
            platform::readableFileSize(file.path);
        } catch (const platform::FileRefusal& e) {
            number = e.number();
            EXPECT_TRUE(e.description().contains(file.path)) << e.description().toStdString();
            // The path must appear exactly once in the description, not once in the reason and
            // again around it.
            EXPECT_EQ(e.description().count(file.path), 1) << e.description().toStdString();
            EXPECT_EQ(e.path(), file.path);
            EXPECT_TRUE(e.reason().contains(testsupport::toldAs(file))) << e.reason().toStdString();
        }
        // numbers.at throws std::out_of_range for a kind that layOutUnusableFiles lays out but the
        // map leaves out.
        EXPECT_EQ(number, numbers.at(file.kind));
    }
    write("good", QByteArray(8, 'x'));
    EXPECT_EQ(platform::readableFileSize(path("good")), 8);
    // The sizes are told with the noun in the number that agrees with them.
    const struct {
        int size;
        int64_t most;
        const char* reason;
    } tooLarge[] = {
        {8, 7, "It is 8 bytes; a file of its kind holds at most 7 bytes."},
        {2, 1, "It is 2 bytes; a file of its kind holds at most 1 byte."},
        {1, 0, "It is 1 byte; a file of its kind holds at most 0 bytes."},
    };
    for (const auto& large : tooLarge) {
        SCOPED_TRACE(large.size);
        write("large", QByteArray(large.size, 'x'));
        try {
            // The second argument sets the limit; a file one byte over it is refused with
            // errPathFileAccess.
            platform::readableFileSize(path("large"), large.most);
            ADD_FAILURE() << "a file larger than its kind was taken";
        } catch (const platform::FileRefusal& e) {
            EXPECT_EQ(e.number(), platform::errPathFileAccess);
            EXPECT_EQ(e.reason().toStdString(), large.reason);
        }
    }
}
