/*
 * Tests clsFILE's queries for existence, writability, free names, drives and free space, each
 * against the fixture's fresh temporary folder. Most tests pair a path with its expected answer in
 * a table and stream the path into the failure message, so a failing row names itself. Several
 * tests end with nothingShown, so these queries must not raise a message box on the scripted UI,
 * even for missing or meaningless paths.
 */
#include "FileFixture.h"

#include "util/file/FileNumber.h"

using namespace Ostrel7;

class FileExistenceTest : public FileFixture {};

TEST_F(FileExistenceTest, IsExistFileFindsPlainVisibleFilesAndPatterns)
{
    // The three files are a visible file with an extension, a dot-file and a file without an
    // extension. The cases expect only the visible ones to match, whether by exact name or by a
    // wildcard.
    write("sub/a.txt");
    write("sub/.hidden");
    write("sub/noext");
    // A backslash separator is expected to work like a slash, and the wildcard match ignores case,
    // so *.TXT finds a.txt. A folder, a missing path, an empty string and a drive-letter path are
    // all expected to be false.
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {path("sub/a.txt"), true},
        {path("sub\\a.txt"), true},
        {path("sub/.hidden"), false},
        {path("sub"), false},
        {path("sub/b.txt"), false},
        {path("none/a.txt"), false},
        {path("sub/*.TXT"), true},
        {path("sub/?.txt"), true},
        {path("sub/*.zz"), false},
        {path("sub/noe*"), true},
        {"", false},
        {"C:\\sub\\a.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.IsExistFile(c.path), c.expected) << c.path.toStdString();
    // None of the lookups above may show a dialog, not even for the missing paths.
    EXPECT_TRUE(nothingShown());
}

TEST_F(FileExistenceTest, IsExistDirCountsFoldersOnly)
{
    // A plain file must not pass as a folder. A trailing slash or backslash and the root are
    // expected to count, while drive-letter paths are false here.
    const QString plain = write("f.txt");
    QDir().mkpath(path("d"));
    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {path("d"), true}, {path("d") + "/", true}, {path("d") + "\\", true},
        {"/", true},       {plain, false},          {path("none"), false},
        {"", false},       {"C:\\", false},         {"C:\\d", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.IsExistDir(c.path), c.expected) << c.path.toStdString();
    EXPECT_TRUE(nothingShown());
}

TEST_F(FileExistenceTest, IsWritableProbesTheFolderAndLeavesNothingBehind)
{
    // The folder is given with a trailing slash. The entry list check below expects the probe to
    // leave no extra file behind, only the w.txt that the test wrote.
    EXPECT_TRUE(file.IsWritable(dir.path() + "/"));
    EXPECT_TRUE(file.IsWritable(write("w.txt")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"w.txt"});
    // IsFileAitaMaMa is true while FileNumber 1 is held (see the test below), so false here means
    // the probes left no file number open.
    EXPECT_FALSE(file.IsFileAitaMaMa());
}

TEST_F(FileExistenceTest, IsWritableIsQuietlyFalseForReadOnlyAndMissingPlaces)
{
    // The content "keep" lets the last checks show that a false result neither truncated nor
    // rewrote the file.
    const QString readOnlyFile = write("ro.txt", "keep");
    makeReadOnly(readOnlyFile);
    QDir().mkpath(path("rodir"));
    makeReadOnly(path("rodir"));

    EXPECT_FALSE(file.IsWritable(readOnlyFile));
    EXPECT_FALSE(file.IsWritable(path("rodir") + "/"));
    EXPECT_FALSE(file.IsWritable(path("missing") + "/"));
    EXPECT_FALSE(file.IsWritable(path("missing/x.txt")));
    // A drive-letter root names no place on this platform and is expected to be false as well.
    EXPECT_FALSE(file.IsWritable("A:\\"));
    EXPECT_TRUE(nothingShown());
    // The failed probes must leave the read-only file's content as it was and put nothing into the
    // read-only folder.
    EXPECT_EQ(readFile(readOnlyFile), "keep");
    EXPECT_TRUE(QDir(path("rodir")).isEmpty());
}

TEST_F(FileExistenceTest, IsFileAitaMaMaWhileFileNumberOneIsOpen)
{
    EXPECT_FALSE(file.IsFileAitaMaMa());
    {
        // FileNumber objects take numbers in order of creation, starting at 1. IsFileAitaMaMa is
        // expected true while number 1 is held, and false again once both objects leave scope at
        // the closing brace.
        FileNumber first;
        EXPECT_EQ(first.number(), 1);
        EXPECT_TRUE(file.IsFileAitaMaMa());
        FileNumber second;
        EXPECT_EQ(second.number(), 2);
    }
    EXPECT_FALSE(file.IsFileAitaMaMa());
}

TEST_F(FileExistenceTest, MyFNameTakesTheFirstFreeNumber)
{
    const QString folder = dir.path() + "/";
    // A five-digit counter starting at 00001 goes between the prefix and the extension. Only the
    // name comes back, without the folder.
    EXPECT_EQ(file.MyFName(folder, "tmp", "000"), "tmp00001.000");
    write("tmp00001.000");
    QDir().mkpath(path("tmp00002.000")); // a folder of that name is taken too
    // The counter 00001 is a file and 00002 is a folder, so the first free counter is 00003.
    EXPECT_EQ(file.MyFName(folder, "tmp", "000"), "tmp00003.000");
}

TEST_F(FileExistenceTest, GetExcludeEXTTakesTheFirstFreeExtensionUpToMade)
{
    const QString folder = dir.path() + "/";
    write("DATA.001");
    write("DATA.002");
    // Candidates run from the start number up to the last number and are zero-padded to three
    // digits. DATA.001 and DATA.002 exist, so 003 is the first free one.
    EXPECT_EQ(file.GetExcludeEXT(folder, "DATA", 1, 3), "003");
    write("DATA.003");
    // Every candidate from 1 to 3 is taken now, so the answer is the marker XXX.
    EXPECT_EQ(file.GetExcludeEXT(folder, "DATA", 1, 3), "XXX");
    EXPECT_EQ(file.GetExcludeEXT(folder, "DATA", 5, 3), "005"); // the first candidate is always tried
    // The start is above the end, so only 3 is tried, and DATA.003 exists, so the answer is XXX.
    EXPECT_EQ(file.GetExcludeEXT(folder, "DATA", 3, 1), "XXX");
    // A number wider than three digits keeps all its digits.
    EXPECT_EQ(file.GetExcludeEXT(folder, "DATA", 1234, 1234), "1234");
}

TEST_F(FileExistenceTest, DrivesHaveNoLinuxCounterpart)
{
    // Windows drive queries have no answer here. Drive types are Unknown, drive names are empty,
    // no drive is ready, there is no floppy drive and the Windows folder is empty, while
    // SystemDirectory still names an existing folder.
    EXPECT_EQ(file.DriveTypeString("c:\\data"), "Unknown");
    EXPECT_EQ(file.DriveTypeString(""), "Unknown");
    EXPECT_EQ(file.FirstHDDDrive(), "");
    EXPECT_FALSE(file.IsDriveReady("C:\\"));
    EXPECT_EQ(file.FDDrive(), nullptr);
    EXPECT_FALSE(file.IsFDReady());
    EXPECT_EQ(file.WindowsDirectory(), "");
    EXPECT_TRUE(QFileInfo(file.SystemDirectory()).isDir());
    EXPECT_TRUE(nothingShown());
}

TEST_F(FileExistenceTest, IsRemainDriveSpaceComparesStrictlyWithTheFreeBytes)
{
    // Needing zero bytes is true for the folder and even for a path not created yet. Needing 1e30
    // bytes is more than the volume can hold, and an empty or drive-letter path is false.
    EXPECT_TRUE(file.IsRemainDriveSpace(dir.path(), 0.0f).toBool());
    EXPECT_TRUE(file.IsRemainDriveSpace(path("not/yet/there"), 0.0f).toBool());
    EXPECT_FALSE(file.IsRemainDriveSpace(dir.path(), 1e30f).toBool());
    EXPECT_FALSE(file.IsRemainDriveSpace("", 0.0f).toBool());
    EXPECT_FALSE(file.IsRemainDriveSpace("C:\\", 0.0f).toBool());
}
