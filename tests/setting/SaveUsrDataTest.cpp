// Saving the USR data from the main window: overwrite, save as, save into
// further tables of an eight-table file, the SEK companion, the editing
// windows' write-back and every message of the sequence.

#include "MainWindowFixture.h"
#include "TableChoice.h"
#include "UnusableFiles.h"
#include "WindowDriver.h"

#include "datamodel/common/Enums.h"
#include "datamodel/parameters/clsDigital.h"
#include "datamodel/parameters/clsFunction.h"
#include "datamodel/parameters/colclsDigital.h"
#include "datamodel/parameters/colclsFunction.h"
#include "dialogs/clsPrint.h"
#include "platform/files/FileOps.h"
#include "platform/files/Folders.h"
#include "setting/EditingWindow.h"
#include "setting/MessageNumbers.h"
#include "setting/mMOD.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <iostream>
#include <unistd.h>

using namespace testsupport;
using settingtest::MainWindowFixture;

namespace {

// Size in bytes of one table. An eight-table file holds 8 × 8192 = 65536 bytes, as the SEK test
// checks, and table t starts at byte t × 8192.
constexpr int kTable = 8192;
// A 16-bit value stored low byte first at this byte offset within a table, read by wordAt and
// written by withWord.
constexpr int kS01 = 32; // the word of parameter S01 (SPEED)

// An editing window whose write-back the test decides.
class WriteBackWindow final : public QelmSet::EditingWindow {
    Q_OBJECT
public:
    // Built on the "fParam" base window; only the tag and the write-back differ between instances.
    // A window tagged "ViewDif" has its PasteDifs called after a successful save, which is what
    // the write-back test counts.
    WriteBackWindow(const QString& tag, std::function<bool()> writeBack)
        : EditingWindow(QStringLiteral("fParam")), writeBack_(std::move(writeBack))
    {
        setTag(tag);
    }
    // SaveAllFiles asks every open window to write back before it writes any file. A false here
    // stops the save with message 7 and leaves the file untouched, as the write-back test shows.
    bool Update_Variable() override { return writeBack_(); }
    // Left empty because the tests drive these windows only through write-back and the difference
    // refill.
    void BTN_Click(int) override {}
    void PasteDifs() override { ++pasted; }
    // Counts the refills of the difference list; the write-back test expects exactly one after one
    // good save.
    int pasted = 0;

private:
    // Called at each save. The tests' lambdas either set S01 in the data model or report a
    // refusal.
    std::function<bool()> writeBack_;
};

// Table t of a file. For example, t = 3 gives bytes 24576 to 32767. On a one-table file only t = 0
// yields a full table.
QByteArray tableOf(const QByteArray& file, int t) { return file.mid(t * kTable, kTable); }

// Both bytes are cast to uint8_t first so that a byte above 127 does not sign-extend. For example,
// bytes 0xA0 0x0F give 0x0FA0 = 4000.
int wordAt(const QByteArray& bytes, int offset)
{
    return static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8;
}

// Works on a copy, low byte first. For example, 4444 = 0x115C becomes 0x5C at the offset and 0x11
// after it.
QByteArray withWord(QByteArray bytes, int offset, int value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
    return bytes;
}

// The texts of every message box the scripted UI has shown since its calls were last cleared, in
// order.
QStringList messageTexts() { return testsupport::scriptedUi().messageTexts(); }

// The catalogue text for a message number, compared against what the boxes showed.
QString message(int16_t number) { return QelmSet::mMOD::MessageText(number); }

} // namespace

// Before each test, starts the main window and loads a copy of DEMO_STD.etb as the STD data, so
// each test opens its USR data beside a standard table.
class SaveUsrData : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        window().ReadQELMData(Telva27::eSTD, dataCopy("DEMO_STD.etb"));
    }

    // Opens table `table` of a copy of DEMO.stg as the USR data.
    QString openStg(int table, const QString& name = QStringLiteral("user"))
    {
        // The SEK companion is copied under the same base name, so the pair sits together in the
        // data folder as an eight-table file expects.
        const QString stg = dataCopy("DEMO.stg", name + ".stg");
        dataCopy("DEMO.SEK", name + ".SEK");
        // The table choice is queued before the read so the read loads that table of the eight.
        chooseTable(table);
        window().ReadQELMData(Telva27::eUSR, stg);
        EXPECT_EQ(window().UsrFilePath(), stg);
        return stg;
    }
    QString openEtb()
    {
        // A one-table file needs no table choice before it is read.
        const QString etb = dataCopy("DEMO_USR.etb", QStringLiteral("user.etb"));
        window().ReadQELMData(Telva27::eUSR, etb);
        EXPECT_EQ(window().UsrFilePath(), etb);
        return etb;
    }

    Telva27::clsDigital& s01() { return *state().functions->Item("SPEED")->Items()->Item("S01"); }
    // Shows the USR file's name, followed by the table number for an eight-table file, for example
    // "user.stg (3)".
    QString usrButton() { return window().toolKey(QStringLiteral("keyUSR"))->text(); }
    // Shown in the MDI area so that SaveAllFiles finds it among the subwindows and calls its
    // write-back.
    void addWindow(QWidget* w) { window().mdiArea().addSubWindow(w)->show(); }
};

TEST_F(SaveUsrData, OverwriteChangesOnlyTheTableTheDataWasReadFrom)
{
    const QString stg = openStg(3);
    const QByteArray before = readFile(stg);
    const QByteArray sek = readFile(dataPath("user.SEK"));
    // A later USR opening that fails (no SEK) after choosing table 5 must not
    // move where the loaded data goes.
    const QString lone = dataCopy("DEMO.stg", QStringLiteral("lone.stg"));
    chooseTable(5);
    // The failed open of lone.stg shows two boxes, each answered OK.
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerMessageBox(platform::vbOK);
    window().ReadQELMData(Telva27::eUSR, lone);
    // Cleared so that messageTexts afterwards holds only what the save shows.
    scriptedUi().clearCalls();

    s01().setUserValue(4444);
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    EXPECT_TRUE(messageTexts().isEmpty()) << "table 3 asks nothing";
    const QByteArray after = readFile(stg);
    ASSERT_EQ(after.size(), before.size());
    // Only table 3 may differ, and only in S01's word; the other seven tables must match byte for
    // byte.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(tableOf(after, t), t == 3 ? withWord(tableOf(before, 3), kS01, 4444) : tableOf(before, t)) << t;
    // An overwrite leaves the SEK companion as it was.
    EXPECT_EQ(readFile(dataPath("user.SEK")), sek);
    EXPECT_EQ(usrButton(), QStringLiteral("user.stg (3)"));
}

TEST_F(SaveUsrData, SavingIntoTablesTwoAndFive)
{
    const QString stg = openStg(3);
    const QByteArray before = readFile(stg);
    s01().setUserValue(4321);
    // Queued to answer the table choice that keySAVEASOTHERTB asks for.
    chooseTables({2, 5});
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keySAVEASOTHERTB")));
    EXPECT_TRUE(messageTexts().isEmpty());
    const QByteArray after = readFile(stg);
    // Tables 2 and 5 become the loaded table, bytes no parameter owns included.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(tableOf(after, t), t == 2 || t == 5 ? withWord(tableOf(before, 3), kS01, 4321) : tableOf(before, t))
            << t;
    // The first table saved to is where the next overwrite goes.
    EXPECT_EQ(window().UsrTableIndex(), 2);
    EXPECT_EQ(usrButton(), QStringLiteral("user.stg (2)"));
    // The overwrite now lands in table 2. Table 5 keeps the 4321 of the first save, and table 3
    // still holds the file's original bytes.
    s01().setUserValue(1234);
    ASSERT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    const QByteArray last = readFile(stg);
    EXPECT_EQ(wordAt(tableOf(last, 2), kS01), 1234);
    EXPECT_EQ(tableOf(last, 5), tableOf(after, 5));
    EXPECT_EQ(tableOf(last, 3), tableOf(before, 3));
}

TEST_F(SaveUsrData, SaveAsWritesTheLoadedTableIntoEitherKindOfFile)
{
    const QByteArray demo = readFile(demoFile(QStringLiteral("DEMO.stg")));
    // Taken out of eight, a table is table 0 without the flag.
    QByteArray table5 = tableOf(demo, 5);
    // In the T5.stg case nothing was edited, so saving the loaded table into an eight-table file
    // is expected to reproduce DEMO.stg whole.
    table5[0] = 0;
    const struct {
        const char* target;
        QByteArray expected;
    } cases[] = {
        {"T5.etb", table5},
        {"T5.stg", demo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        scriptedUi().clearCalls();
        openStg(5);
        const QString target = dataPath(QLatin1String(c.target));
        scriptedUi().answerSaveFile(target);
        window().toolKey(QStringLiteral("keySAVEAS"))->trigger();
        EXPECT_TRUE(messageTexts().isEmpty());
        ASSERT_EQ(window().UsrFilePath(), target);
        EXPECT_EQ(readFile(target), c.expected);

        // Read again, the saved table saves unchanged.
        if (c.target == QLatin1String("T5.stg"))
            chooseTable(5);
        window().ReadQELMData(Telva27::eUSR, target);
        ASSERT_EQ(window().UsrFilePath(), target);
        EXPECT_EQ(s01().UserValue(), wordAt(table5, kS01));
        // Overwriting a one-table file asks first with message 45, so a Yes is queued for it.
        if (c.target == QLatin1String("T5.etb"))
            scriptedUi().answerMessageBox(platform::vbYes);
        EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
        EXPECT_EQ(readFile(target), c.expected);
    }
}

TEST_F(SaveUsrData, TableZeroOrAnExistingOneTableFileAsksFirstAndNoWritesNothing)
{
    const QString stg = openStg(3);
    const QByteArray stgBefore = readFile(stg);
    s01().setUserValue(4444);
    // Table 0 among the chosen tables makes the save ask with message 45. The No makes
    // SaveAllFiles return false before any write.
    chooseTables({0, 4});
    scriptedUi().answerMessageBox(platform::vbNo);
    EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keySAVEASOTHERTB")));
    EXPECT_EQ(messageTexts(), QStringList{message(45)});
    EXPECT_EQ(readFile(stg), stgBefore);

    scriptedUi().clearCalls();
    const QString etb = openEtb();
    const QByteArray etbBefore = readFile(etb);
    s01().setUserValue(4444);
    // The one-table file is asked about at every overwrite: first No, which writes nothing, then
    // Yes. Two message-45 boxes result, both in Yes/No question style.
    scriptedUi().answerMessageBox(platform::vbNo);
    EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    EXPECT_EQ(readFile(etb), etbBefore);
    scriptedUi().answerMessageBox(platform::vbYes);
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    EXPECT_EQ(readFile(etb), withWord(etbBefore, kS01, 4444));
    EXPECT_EQ(messageTexts(), QStringList(2, message(45)));
    EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox)[0].style, platform::vbQuestion | platform::vbYesNo);
}

TEST_F(SaveUsrData, OneTableDataIntoAnEightTableFileNeedsASekFile)
{
    openEtb();
    const QString target = dataPath(QStringLiteral("NEW.stg"));
    // Cancelling the SEK dialog saves nothing.
    scriptedUi().answerSaveFile(target);
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerOpenFile(QString());
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keySAVEAS")));
    EXPECT_EQ(messageTexts(), (QStringList{message(49), message(50)}));
    EXPECT_FALSE(QFileInfo::exists(target));

    scriptedUi().clearCalls();
    const QString sek = dataCopy("DEMO.SEK", QStringLiteral("chosen.sek"));
    scriptedUi().answerSaveFile(target);
    scriptedUi().answerMessageBox(platform::vbOK);
    scriptedUi().answerOpenFile(sek);
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keySAVEAS")));
    const auto sekDialog = scriptedUi().callsOf(UiCall::OpenFile);
    ASSERT_EQ(sekDialog.size(), 1u);
    EXPECT_EQ(sekDialog[0].title, QStringLiteral("sek file (*.sek) |*.sek"));
    const QByteArray written = readFile(target);
    // 65536 = 8 × 8192. The single loaded table is written into every one of the eight tables,
    // each with the same S01.
    ASSERT_EQ(written.size(), 65536);
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(wordAt(tableOf(written, t), kS01), 3200) << t;
    // The chosen SEK file is copied beside the target under its base name, here NEW.SEK.
    EXPECT_EQ(readFile(dataPath("NEW.SEK")), readFile(sek));
    EXPECT_EQ(window().UsrFilePath(), target);
}

TEST_F(SaveUsrData, SaveAsToANewFileAsksNothingAndBecomesTheUsrFile)
{
    const QString etb = openEtb();
    const QByteArray old = readFile(etb);
    QDir(dataFolder_.path()).mkdir(QStringLiteral("other"));
    const QString target = dataPath(QStringLiteral("other/copy.etb"));
    s01().setUserValue(3900);
    scriptedUi().answerSaveFile(target);
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keySAVEAS")));
    EXPECT_TRUE(messageTexts().isEmpty());
    const auto dialog = scriptedUi().callsOf(UiCall::SaveFile);
    ASSERT_EQ(dialog.size(), 1u);
    // The save dialog opens in the loaded file's folder with the loaded file's name as the
    // default.
    EXPECT_EQ(dialog[0].arguments, (QStringList{dataFolder_.path(), QStringLiteral("user.etb")}));
    EXPECT_EQ(readFile(etb), old);
    EXPECT_EQ(readFile(target), withWord(old, kS01, 3900));
    EXPECT_EQ(window().UsrFilePath(), target);
    // For a one-table file the button shows only the name, with no table number.
    EXPECT_EQ(usrButton(), QStringLiteral("copy.etb"));

    // A second overwrite writes into the new file, and asks first.
    s01().setUserValue(3950);
    scriptedUi().answerMessageBox(platform::vbYes);
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    EXPECT_EQ(readFile(target), withWord(old, kS01, 3950));
    EXPECT_EQ(readFile(etb), old);
}

TEST_F(SaveUsrData, SaveAsOffersTheKindOfTheLoadedFile)
{
    openEtb();
    // An empty answer cancels the dialog, and SaveAllFiles then returns false; only the dialog's
    // arguments and filter are checked.
    scriptedUi().answerSaveFile(QString());
    EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keySAVEAS")));
    openStg(1);
    scriptedUi().answerSaveFile(QString());
    EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keySAVEAS")));
    const auto dialogs = scriptedUi().callsOf(UiCall::SaveFile);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].arguments.value(1), QStringLiteral("user.etb"));
    EXPECT_EQ(selectedFilterPatterns(dialogs[0]), QStringLiteral("*.etb"));
    EXPECT_EQ(dialogs[1].arguments.value(1), QStringLiteral("user.stg"));
    EXPECT_EQ(selectedFilterPatterns(dialogs[1]), QStringLiteral("*.stg"));
}

TEST_F(SaveUsrData, ATargetOfAnotherKindIsRefused)
{
    openEtb();
    for (const char* name : {"notes.txt", "noextension"}) {
        SCOPED_TRACE(name);
        scriptedUi().clearCalls();
        const QString target = dataPath(QLatin1String(name));
        scriptedUi().answerSaveFile(target);
        // An unknown extension, or none at all, is refused with message 8, which is answered OK,
        // and no file is created.
        scriptedUi().answerMessageBox(platform::vbOK);
        EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keySAVEAS")));
        EXPECT_EQ(messageTexts(), QStringList{QelmSet::mMOD::MessageText(8)});
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST_F(SaveUsrData, EditingWindowsWriteBackFirstAndAFailedWriteBackStopsTheSave)
{
    const QString stg = openStg(3);
    const QByteArray before = readFile(stg);
    // Added first, this window has already put 3777 into the data model when the TRIM window
    // refuses; the file must stay unchanged all the same.
    auto* writing = new WriteBackWindow(QStringLiteral("SPEED"), [&] {
        s01().setUserValue(3777);
        return true;
    });
    addWindow(writing);
    bool failing = true;
    auto* failed = new WriteBackWindow(QStringLiteral("TRIM"), [&] { return !failing; });
    addWindow(failed);

    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    EXPECT_EQ(messageTexts(), QStringList{message(7)});
    EXPECT_EQ(readFile(stg), before);

    // With TRIM now writing back and a difference window open, the save goes through and carries
    // the 3777.
    failing = false;
    auto* differences = new WriteBackWindow(QStringLiteral("ViewDif"), [] { return true; });
    addWindow(differences);
    EXPECT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
    EXPECT_EQ(wordAt(tableOf(readFile(stg), 3), kS01), 3777);
    EXPECT_EQ(differences->pasted, 1) << "the difference list is refilled";
}

// A save the user's surroundings refuse (a full disk, a file marked
// read-only, a link another user made) is told in one warning of the
// program's own naming the file and what is wrong with it: message 48 for a
// full disk, message 7 for the rest; never the error report, never the
// message to quit and reload. The files are as they were and the edits stay
// for the next save, which goes through once the fault is mended. A fault of
// the program itself (an error the file layer does not expect) is still
// reported, followed by message 44.
TEST_F(SaveUsrData, ARefusedSaveIsToldNamingTheFileAndTheNextSaveGoesThrough)
{
    const QString stg = openStg(3);
    const QString sek = dataPath(QStringLiteral("user.SEK"));
    const QString fresh = dataPath(QStringLiteral("new.stg"));
    // Each fault answers whether it could be laid out.
    const auto failing = [&](int fault) {
        return [this, fault] {
            const QString folder = dataFolder_.path();
            platform::fileops::setFaultHook([fault, folder](platform::fileops::Op, const QString& path) {
                return path.startsWith(folder) ? fault : 0;
            });
            return true;
        };
    };
    // Returns false when the permissions cannot be changed, which marks the case as not laid out.
    const auto readOnly = [](const QString& path) {
        return [path] { return QFile::setPermissions(path, QFile::ReadOwner); };
    };
    using platform::MsgKind::kCritical;
    using platform::MsgKind::kExclamation;
    QTemporaryDir elsewhere;
    // Replaces the table file with a link to a copy elsewhere and hands the link to another owner.
    // lchown normally needs root, so without it the case is skipped.
    const auto plantedLink = [&] {
        const QString own = QDir(elsewhere.path()).filePath(QStringLiteral("own.stg"));
        writeFile(own, readFile(stg));
        QFile::remove(stg);
        return QFile::link(own, stg) && ::lchown(QFile::encodeName(stg).constData(), 65534, 65534) == 0;
    };
    // Reports 100 bytes free on every disk, far less than one 8192-byte table.
    const auto tooLittleRoom = [this] {
        state().print->freeSpaceOf = [](const QString&) { return int64_t{100}; };
        return true;
    };
    // A file where the folder of the file saved as belongs.
    const QString plain = dataPath(QStringLiteral("plain"));
    const auto fileInTheWay = [&] {
        writeFile(plain, "a file");
        return true;
    };
    const struct {
        const char* what;
        std::function<bool()> fault;
        QString saveAs; // "" overwrites the open file
        QString named;  // the file the warning names
        int16_t told;   // the message; 0 for the error report
        int16_t kind;   // the kind the catalogue gives it
        QString why;
    } cases[] = {
        {"a full disk", failing(ENOSPC), {}, stg, 48, kExclamation, "There is not enough room for it on its disk"},
        {"a busy disk",
         failing(EBUSY),
         {},
         stg,
         7,
         kCritical,
         "The system reports: Device or resource busy. Wait a moment, then try again."},
        {"a file where its folder belongs", fileInTheWay, dataPath(QStringLiteral("plain/new.stg")),
         dataPath(QStringLiteral("plain/new.stg")), 7, kCritical,
         QDir::toNativeSeparators(plain)
             + " is a file, not a folder. Move or rename that file, or choose another folder. No file was changed."},
        // Gone since the file dialog showed it (a memory stick pulled out): no
        // room to measure there, and the one box says what is wrong.
        {"a folder gone since it was chosen", [] { return true; }, dataPath(QStringLiteral("gone/new.stg")),
         dataPath(QStringLiteral("gone/new.stg")), 7, kCritical, "Its folder does not exist. No file was changed."},
        {"too little room, measured", tooLittleRoom, fresh, fresh, 48, kExclamation,
         "There is not enough room for it on its disk"},
        {"a table file marked read-only", readOnly(stg), {}, stg, 7, kCritical, "It is marked read-only"},
        {"a SEK file marked read-only", readOnly(sek), {}, sek, 7, kCritical, "It is marked read-only"},
        {"a link another user made", plantedLink, {}, stg, 7, kCritical, "It is a link another user made"},
        {"a fault of the program", failing(EBADF), {}, {}, 0, 0, ""},
    };
    // Raised before each case so that every mended save writes a value of its own, for example
    // 4001 after the first case.
    int value = 4000;
    // The edit is a window's: a refused save puts the data model back, and
    // the window writes the edit back again at the next save.
    addWindow(new WriteBackWindow(QStringLiteral("SPEED"), [&] {
        s01().setUserValue(value);
        return true;
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = readFile(stg);
        const QByteArray sekBefore = readFile(sek);
        ++value;
        const bool laidOut = c.fault();
        if (!laidOut) {
            std::cout << "[ SKIPPED  ] " << c.what << ": only root can make it\n";
        } else {
            scriptedUi().clearCalls();
            if (!c.saveAs.isEmpty())
                scriptedUi().answerSaveFile(c.saveAs);
            scriptedUi().answerMessageBox(platform::vbOK);
            // The error-report case shows a second box, message 44, which also needs an OK.
            if (c.told == 0)
                scriptedUi().answerMessageBox(platform::vbOK);
            EXPECT_FALSE(window().SaveAllFiles(c.saveAs.isEmpty() ? QStringLiteral("keyOVERWRITE")
                                                                  : QStringLiteral("keySAVEAS")));
            // Hooks are cleared right after the refused save so that the checks and the mended
            // save below run unhindered.
            platform::fileops::setFaultHook({});
            state().print->freeSpaceOf = {};
            const std::vector<UiCall> boxes = scriptedUi().callsOf(UiCall::MessageBox);
            if (c.told == 0) {
                ASSERT_EQ(boxes.size(), 2u);
                EXPECT_EQ(boxes[0].title, QStringLiteral("ERROR"));
                EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("CopySetFiles"))) << boxes[0].text.toStdString();
                EXPECT_EQ(boxes[1].text, message(44));
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                expectToldTheUser(boxes[0], message(c.told), c.named, c.why, c.kind);
            }
            EXPECT_EQ(readFile(stg), before);
            EXPECT_EQ(readFile(sek), sekBefore);
            // No case may leave new.stg behind, not even the measured too-little-room case that
            // targets it.
            EXPECT_EQ(readFile(fresh), "<missing>");
            EXPECT_EQ(window().UsrFilePath(), stg);
        }

        // Mended, the next save writes the edit.
        if (QFileInfo(stg).isSymLink()) {
            QFile::remove(stg);
            writeFile(stg, before);
        }
        // Restores write permission for the read-only cases; in the other cases it changes
        // nothing.
        QFile::setPermissions(stg, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(sek, QFile::ReadOwner | QFile::WriteOwner);
        scriptedUi().clearCalls();
        // The mended save must pass silently and write the case's value into table 3.
        ASSERT_TRUE(window().SaveAllFiles(QStringLiteral("keyOVERWRITE")));
        EXPECT_TRUE(messageTexts().isEmpty());
        EXPECT_EQ(wordAt(tableOf(readFile(stg), 3), kS01), value);
    }
}

// A temporary folder on a disk too small for the working copies of the file
// opened or saved: the one box names the user's file and the folder, says
// that its disk is too small, and advises another TMPDIR only, as the step
// editor does; the window keeps its file.
TEST_F(SaveUsrData, ATemporaryDiskTooSmallForTheWorkingCopiesIsToldAtOpenAndSave)
{
    const QString stg = openStg(3);
    const QString other = dataCopy("DEMO.stg", "other.stg");
    dataCopy("DEMO.SEK", "other.SEK");
    const struct {
        const char* what;
        std::function<void()> run;
        QString named;
    } cases[] = {
        {"an open",
         [&] {
             chooseTable(3);
             scriptedUi().answerMessageBox(platform::vbOK);
             window().ReadQELMData(Telva27::eUSR, other);
         },
         other},
        {"a save",
         [&] {
             s01().setUserValue(1234);
             scriptedUi().answerMessageBox(platform::vbOK);
             window().SaveAllFiles(QStringLiteral("keyOVERWRITE"));
         },
         stg},
    };
    const QString temp = platform::folders::temporaryFolderOfWorkingCopies();
    const QString working = platform::folders::workingFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scriptedUi().clearCalls();
        // The temporary folder's disk is made to report 32 kB in all, and writes under the working
        // folder fail as a full disk. Both are undone right after each run.
        platform::folders::setDiskSizeForTesting(temp, 32 * 1024);
        platform::fileops::setFaultHook([working](platform::fileops::Op op, const QString& path) {
            return op == platform::fileops::Op::Write && path.startsWith(working) ? ENOSPC : 0;
        });
        c.run();
        platform::fileops::setFaultHook({});
        platform::folders::setDiskSizeForTesting({}, 0);
        EXPECT_EQ(
            messageTexts(),
            QStringList{QelmSet::mMOD::MessageText(
                QelmSet::Msg::kNotEnoughSpace,
                c.named + "\r\n\r\nThe program keeps its working copy of this file in the temporary folder " + temp
                    + " and cannot write there. Its disk holds 32 kB in all, too little for the working "
                      "copies. Set TMPDIR to a folder on a larger disk and start the program again. No file "
                      "was changed.")});
        // Whether the open or the save fails, the window keeps its earlier USR file.
        EXPECT_EQ(window().UsrFilePath(), stg);
    }
}

TEST_F(SaveUsrData, TheSaveCommandsOfTheMainWindow)
{
    const QString stg = openStg(6);
    window().show();
    s01().setUserValue(2500);
    // keySAVE overwrites the table the data was read from, here table 6.
    window().toolKey(QStringLiteral("keySAVE"))->trigger();
    EXPECT_EQ(wordAt(tableOf(readFile(stg), 6), kS01), 2500);

    // Data copy: the USR eight-table file is the source; the window comes back.
    bool hiddenMeanwhile = false;
    // Records whether the main window was hidden while the copy dialog was up, then rejects the
    // dialog.
    scriptedUi().answerDialog([&](QDialog& d) {
        hiddenMeanwhile = !window().isVisible();
        EXPECT_EQ(d.objectName(), QStringLiteral("fCopyData"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblSrcFileName"))->text(), QStringLiteral("user.stg"));
        d.reject();
    });
    window().toolKey(QStringLiteral("DataCopy"))->trigger();
    EXPECT_TRUE(hiddenMeanwhile);
    // After the dialog is rejected, the main window is shown again.
    EXPECT_TRUE(window().isVisible());
}

#include "SaveUsrDataTest.moc"
