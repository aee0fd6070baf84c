/*
 * Tests clsFILE's handling of names: trailing separators, replacing extensions, splitting paths,
 * return codes for checked file names and forbidden characters. The last tests cover FileDirCheck,
 * which also looks at the folder and may talk through the scripted UI. Each answer to a box is
 * queued before the call that shows it, in the order the boxes appear. The recorded calls are then
 * checked for text, title and style.
 */
#include "FileFixture.h"

#include "platform/Clock.h"

using namespace Ostrel7;
using testsupport::scriptedUi;
using testsupport::UiCall;

namespace {

// The which field is a plain int rather than ENUM_YENCHECK, so the table can also hold a value
// outside the enumeration.
struct YenCase {
    int which;
    const char* path;
    const char* expected;
};

// Each ReplaceExt case is kept as C strings and converted to QString when compared.
struct ExtCase {
    const char* name;
    const char* ext;
    const char* expected;
};

} // namespace

TEST(FileNames, YenCheckGivesExactlyOneTrailingSeparator)
{
    // Adding gives one separator, and a path already ending in a backslash keeps it. Removing
    // strips only one separator, so "/a//" keeps one slash, and an empty path becomes "/" when
    // adding. The value 2 matches neither mode and is expected to give an empty string.
    const YenCase cases[] = {
        {eAddYen, "/data", "/data/"},
        {eAddYen, "/data/", "/data/"},
        {eAddYen, "C:\\", "C:\\"},
        {eAddYen, "", "/"},
        {eRemoveYen, "/data/", "/data"},
        {eRemoveYen, "/a//", "/a/"},
        {eRemoveYen, "a\\", "a"},
        {eRemoveYen, "/data", "/data"},
        {eRemoveYen, "", ""},
        {2, "/data", ""},
    };
    clsFILE file;
    for (const auto& c : cases)
        EXPECT_EQ(file.YenCheck(static_cast<ENUM_YENCHECK>(c.which), c.path), QString::fromUtf8(c.expected))
            << c.which << " " << c.path;
}

TEST(FileNames, ReplaceExtChangesOnlyTheFileNamesExtension)
{
    // A dot counts only after the last separator of either kind, so x.tar.gz loses only gz. The
    // new extension keeps the case it was given, and a name without an extension has one appended.
    const ExtCase cases[] = {
        {"/work/X.stg", "SEK", "/work/X.SEK"},
        {"C:\\work\\X.stp", "BIN", "C:\\work\\X.BIN"},
        {"x.tar.gz", "BIN", "x.tar.BIN"},
        {"/w/a.stp", "bin", "/w/a.bin"}, // no case change
        {"/w/x.", "BIN", "/w/x.BIN"},
        // A dot in a folder name never moves the companion into another folder.
        {"D:\\work\\a.b\\step", "BIN", "D:\\work\\a.b\\step.BIN"},
        {"/work/a.b/step", "BIN", "/work/a.b/step.BIN"},
        {"table", "SEK", "table.SEK"},
    };
    clsFILE file;
    for (const auto& c : cases)
        EXPECT_EQ(file.ReplaceExt(c.name, c.ext), QString::fromUtf8(c.expected)) << c.name;
}

TEST(FileNames, GetWhatFromFullPathSplitsAtTheLastSeparatorAndFirstDot)
{
    clsFILE file;
    const QString full = QStringLiteral("C:\\a\\b.tar.gz");
    // Selector 1 gives the folder with its trailing separator, 2 the file name, 3 the name up to
    // the first dot, 4 everything after that dot, and any other value an empty string. For
    // C:\a\b.tar.gz these are "C:\a\", "b.tar.gz", "b" and "tar.gz".
    EXPECT_EQ(file.GetWhatFromFullPath(1, full), "C:\\a\\");
    EXPECT_EQ(file.GetWhatFromFullPath(2, full), "b.tar.gz");
    EXPECT_EQ(file.GetWhatFromFullPath(3, full), "b");
    EXPECT_EQ(file.GetWhatFromFullPath(4, full), "tar.gz");
    EXPECT_EQ(file.GetWhatFromFullPath(5, full), "");
    // Either separator can be the last one. With no separator, the folder part is empty and the
    // whole string is the name.
    EXPECT_EQ(file.GetWhatFromFullPath(1, "/a\\b/c.d"), "/a\\b/");
    EXPECT_EQ(file.GetWhatFromFullPath(1, "name"), "");
    EXPECT_EQ(file.GetWhatFromFullPath(2, "name"), "name");
    EXPECT_EQ(file.GetWhatFromFullPath(3, "name"), "name");
    EXPECT_EQ(file.GetWhatFromFullPath(4, "name"), "");
}

TEST(FileNames, FNameCheckCodes)
{
    // FNameCheck returns 1 for an accepted name, 2 for an empty or blank one, 3 for a trailing
    // dot, 4 for a leading dot, 5 for a space, 7 for a long extension, 9 for a long base name, 8
    // for a forbidden character and 12 for several dots. "abcdefghijk*.t" gives 8, not 9, and
    // "abcdefghij.t.x" gives 12, not 9.
    const std::pair<const char*, int16_t> cases[] = {
        {"", 2},
        {"   ", 2},
        {"abc.", 3},
        {".", 3},
        {".abc", 4},
        {"a b.txt", 5},
        {"abcdefgh.txtx", 7},
        {"abcdefghi.txt", 9},
        {"a*b.txt", 8},
        {"abcdefghijk*.t", 8},
        {"a.b.c", 12},
        {"abcdefghij.t.x", 12},
        {"ABCDEFGH.TXT", 1},
        {"README", 1},
    };
    clsFILE file;
    for (const auto& [name, code] : cases)
        EXPECT_EQ(file.FNameCheck(name), code) << name;
}

TEST(FileNames, ForbiddenCharactersAndDots)
{
    clsFILE file;
    // Any one of these eleven characters is enough to flag a name. The dot is not among them;
    // IsExistDot checks it separately.
    for (const QChar c : QStringLiteral("\\/:;?\"<>|,*"))
        EXPECT_TRUE(file.IsExistIhanMoji(QStringLiteral("ab") + c)) << c.toLatin1();
    EXPECT_FALSE(file.IsExistIhanMoji("abc.txt"));
    EXPECT_FALSE(file.IsExistIhanMoji(""));
    EXPECT_TRUE(file.IsExistDot("a.b"));
    EXPECT_FALSE(file.IsExistDot("ab"));
    EXPECT_FALSE(file.IsExistDot(""));
}

class FileDirCheckTest : public FileFixture {};

TEST_F(FileDirCheckTest, RefusesABadNameOrAMissingFolderWithAWarning)
{
    // Two boxes are coming, so two OK answers are queued first. The bad name returns 2 and the
    // missing folder returns 3.
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_EQ(file.FileDirCheck(dir.path(), "a b.txt", true), 2);
    EXPECT_EQ(file.FileDirCheck(path("missing"), "a.txt", false), 3);

    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "File name is not correct!");
    EXPECT_EQ(boxes[1].text, "Directory is not correct!");
    // Both warnings share the ERROR title and the exclamation, OK-only style.
    for (const auto& box : boxes) {
        EXPECT_EQ(box.title, "ERROR");
        EXPECT_EQ(box.style, platform::vbExclamation | platform::vbOKOnly);
    }
}

TEST_F(FileDirCheckTest, SpeaksJapaneseInJapan)
{
    // Once the testing hook makes the country Japan, the missing-folder warning is expected with
    // Japanese text and title.
    platform::setCountryForTesting([] { return QStringLiteral("Japan"); });
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_EQ(file.FileDirCheck(path("missing"), "a.txt", false), 3);
    EXPECT_EQ(scriptedUi().calls().at(0).text, QString::fromUtf8("指定されたディレクトリは見つかりません！"));
    EXPECT_EQ(scriptedUi().calls().at(0).title, QString::fromUtf8("入力エラー"));
}

TEST_F(FileDirCheckTest, AsksBeforeOverwritingAndKeepsTheFileForTheWriter)
{
    const QString existing = write("a.txt", "old");
    EXPECT_EQ(file.FileDirCheck(dir.path(), "a.txt", false), 1); // not asked
    EXPECT_TRUE(nothingShown());

    // With the last argument true, the existing file brings up a Yes/No question. No gives 4 and
    // Yes gives 1, and the folder is accepted with or without a trailing slash.
    scriptedUi().answerMessageBox(platform::vbNo);
    EXPECT_EQ(file.FileDirCheck(dir.path(), "a.txt", true), 4);
    scriptedUi().answerMessageBox(platform::vbYes);
    EXPECT_EQ(file.FileDirCheck(dir.path() + "/", "a.txt", true), 1);

    // The first recorded call is the question from the No run, since the first FileDirCheck showed
    // nothing.
    const auto question = scriptedUi().calls().at(0);
    EXPECT_EQ(question.text, "Do you overwrite?");
    EXPECT_EQ(question.title, "MESSAGE");
    EXPECT_EQ(question.style, platform::vbQuestion | platform::vbYesNo);
    EXPECT_EQ(readFile(existing), "old"); // replaced later by the writer, never deleted ahead
}
