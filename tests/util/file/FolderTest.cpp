/*
 * Tests clsFILE's folder operations: creating nested folders, listing and cloning trees, listing
 * entries by attribute, counting, checking for emptiness and making temporary files. makeTree
 * builds one layout with a hidden folder and files at two depths. relativeFolders turns any tree
 * into a sorted list of relative folder paths, so a source and its clone compare directly.
 * Reported failures are checked through expectReport and reportedLabel, which read the label from
 * the first line of the ERROR box.
 */
#include "FileFixture.h"

#include "platform/files/Folders.h"

#include <QDirIterator>

using namespace Ostrel7;
using testsupport::scriptedUi;

namespace {

// Collects every folder below root, hidden ones included, as paths relative to root. The list is
// sorted so that iteration order does not affect the comparison.
QStringList relativeFolders(const QString& root)
{
    QStringList found;
    const QDir base(root);
    // Without QDir::Hidden, src/.h would be missing from both lists and the comparison would not
    // cover it.
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << base.relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class FolderTest : public FileFixture {
protected:
    // src/x/y, src/z, src/.h and a few files.
    QString makeTree()
    {
        QDir().mkpath(path("src/x/y"));
        QDir().mkpath(path("src/z"));
        QDir().mkpath(path("src/.h"));
        write("src/a.txt");
        write("src/x/b.txt");
        return path("src");
    }
};

TEST_F(FolderTest, CreateAllFoldersCreatesEveryMissingLevel)
{
    // Backslashes and a trailing separator are accepted. A bare drive name and an empty path are
    // both expected to succeed, and nothing is shown.
    EXPECT_TRUE(file.CreateAllFolders(path("a/b/c")));
    EXPECT_TRUE(file.CreateAllFolders(path("a\\b2\\c2\\")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_TRUE(QFileInfo(path("a/b2/c2")).isDir());
    EXPECT_TRUE(file.CreateAllFolders("C:"));
    EXPECT_TRUE(file.CreateAllFolders(""));
    EXPECT_TRUE(nothingShown());
}

TEST_F(FolderTest, CreateAllFoldersReportsAFileInTheWay)
{
    // a/blocker is a file, so no folder can be made under it. The report's label must name
    // CreateAllFolders.
    write("a/blocker");
    expectReport();
    EXPECT_FALSE(file.CreateAllFolders(path("a/blocker/c")));
    EXPECT_EQ(reportedLabel(), "CreateAllFolders");
    EXPECT_TRUE(QFileInfo(path("a")).isDir()); // what was there stays
}

TEST_F(FolderTest, FoldersInFolderListsDepthFirstAndAppends)
{
    const QString src = makeTree();
    QStringList folders{"first"};
    // The list is extended in place and also returned. New entries are full paths appended after
    // what the list already held, depth first, with x/y right after x. A missing root leaves the
    // list as it was.
    const QStringList result = file.FoldersInFolder(folders, src);
    const QStringList expected{"first", src + "/.h", src + "/x", src + "/x/y", src + "/z"};
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(result, expected);

    QStringList untouched{"only"};
    EXPECT_EQ(file.FoldersInFolder(untouched, path("missing")), QStringList{"only"});
}

TEST_F(FolderTest, FoldersInFolderDoesNotFollowALinkBackUp)
{
    const QString src = makeTree();
    // A link inside the tree points back at the tree's own root. It is listed, but the count stays
    // at five (.h, x, x/loop, x/y, z), so the walk does not go through it.
    ASSERT_TRUE(QFile::link(src, path("src/x/loop")));
    QStringList folders;
    file.FoldersInFolder(folders, src);
    EXPECT_TRUE(folders.contains(src + "/x/loop"));
    EXPECT_EQ(folders.size(), 5);
}

TEST_F(FolderTest, CloneFoldersCopiesTheTreeWithoutFiles)
{
    const QString src = makeTree();
    // The clone must hold the same folders, hidden .h included, and none of the files.
    EXPECT_TRUE(file.CloneFolders(src, path("dst")));
    EXPECT_EQ(relativeFolders(path("dst")), relativeFolders(src));
    EXPECT_TRUE(QDir(path("dst")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(path("dst/x")).entryList(QDir::Files).isEmpty());

    EXPECT_FALSE(file.CloneFolders(path("missing"), path("dst2"))); // quietly
    EXPECT_FALSE(QFileInfo::exists(path("dst2")));
    EXPECT_TRUE(nothingShown());
}

TEST_F(FolderTest, FilesInFolderListsFoldersOrFilesByAttribute)
{
    const QString src = makeTree();
    write("src/.hidden");
    const QString readOnly = write("src/ro.txt");
    makeReadOnly(readOnly);

    // Each result starts with an empty entry ahead of the names. No attribute behaves like
    // faDirectory, and faArchive lists files, hidden ones included. faReadOnly picks only ro.txt,
    // given as a full path with eFullFname, and faHidden picks .hidden. An out-of-range mode still
    // adds one empty string per match, and a missing folder gives only the leading empty entry.
    EXPECT_EQ(file.FilesInFolder(src, eOnlyFileName), (QStringList{"", ".h", "x", "z"}));
    EXPECT_EQ(file.FilesInFolder(src, eOnlyFileName, faDirectory), (QStringList{"", ".h", "x", "z"}));
    EXPECT_EQ(file.FilesInFolder(src, eOnlyFileName, faArchive), (QStringList{"", ".hidden", "a.txt", "ro.txt"}));
    EXPECT_EQ(file.FilesInFolder(src, eFullFname, faReadOnly), (QStringList{"", src + "/ro.txt"}));
    EXPECT_EQ(file.FilesInFolder(src, eOnlyFileName, faHidden), (QStringList{"", ".hidden"}));
    EXPECT_EQ(file.FilesInFolder(src, static_cast<ENUM_FilesInFolder>(7), faReadOnly), (QStringList{"", ""}));
    EXPECT_EQ(file.FilesInFolder(path("missing"), eOnlyFileName), QStringList{""});
}

TEST_F(FolderTest, CountsAndVacancyIgnoreHiddenEntries)
{
    QDir().mkpath(path("empty"));
    write("hid/.x");
    write("one/a.txt");
    QDir().mkpath(path("sub/inner"));
    write("files/a.txt");
    write("files/b");
    write("files/.c");
    QDir().mkpath(path("files/folder"));

    // Hidden entries do not count, so hid, holding only .x, is vacant. A folder holding only a
    // subfolder is not vacant, and neither is a missing one. The file count includes a.txt and b
    // but not .c or the subfolder, which gives 2.
    EXPECT_TRUE(file.IsDirVacant(path("empty")));
    EXPECT_TRUE(file.IsDirVacant(path("hid")));
    EXPECT_FALSE(file.IsDirVacant(path("one")));
    EXPECT_FALSE(file.IsDirVacant(path("sub")));
    EXPECT_FALSE(file.IsDirVacant(path("missing")));
    EXPECT_EQ(file.CntFilesInFolder(path("files")), 2);
    EXPECT_EQ(file.CntFilesInFolder(path("empty")), 0);
    EXPECT_EQ(file.CntFilesInFolder(path("missing")), 0);
}

TEST_F(FolderTest, GetTempWinFileMakesNewEmptyFilesInThePrivateFolder)
{
    // Each call creates a new empty .tmp file in the working folder. The prefix is cut to three
    // characters, so "qelx" gives qel, six random characters and .tmp, 13 characters in all.
    const QString first = file.GetTempWinFile("qelx");
    const QString second = file.GetTempWinFile("~qe");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    for (const QString& made : {first, second}) {
        const QFileInfo info(made);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(platform::folders::workingFolder()).absoluteFilePath());
        EXPECT_TRUE(made.endsWith(".tmp"));
    }
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("qel"));
    // Cut to three characters: "qel", six random ones (which may well start with an x), ".tmp".
    EXPECT_EQ(QFileInfo(first).fileName().size(), 3 + 6 + 4);
    EXPECT_TRUE(QFileInfo(second).fileName().startsWith("~qe"));
    // TempPath ends with a separator, so a file name can be appended to it directly.
    EXPECT_TRUE(file.TempPath().endsWith('/'));
}

TEST_F(FolderTest, GetTempWinFileRefusesAPrefixThatLeavesTheFolder)
{
    expectReport();
    // A prefix containing ../ would place the file outside the folder. The result is empty, and an
    // error labelled GetTempWinFile is reported.
    EXPECT_EQ(file.GetTempWinFile("../x"), "");
    EXPECT_EQ(reportedLabel(), "GetTempWinFile");
}
