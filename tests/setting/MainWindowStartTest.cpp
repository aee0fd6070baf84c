// The setting program's start-up and shut-down, run on the demo archive.

#include "MainWindowFixture.h"
#include "UnusableFiles.h"

#include "datamodel/customize/colclsCustom.h"
#include "datamodel/customize/colclsStyle.h"
#include "datamodel/parameters/colclsFunction.h"
#include "platform/SingleInstance.h"
#include "platform/settings/Settings.h"

#include "FileFaults.h"
#include "UnusableFiles.h"
#include "UnusableTemporaryFolder.h"
#include "UnwritableStores.h"
#include "platform/files/FileOps.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace testsupport;
using settingtest::MainWindowFixture;

namespace {

QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

std::optional<QString> stored(const QString& section, const QString& key, const QString& app = programName())
{
    return platform::settings::read(app, section, key);
}

bool anySettingFileIn(const QString& folder)
{
    for (int i = 1; i <= 10; ++i)
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Set%1.e").arg(i, 2, 10, QLatin1Char('0')))))
            return true;
    return false;
}

QString libraryFolder() { return platform::folders::libraryFolder(); }

} // namespace

class MainWindowStart : public MainWindowFixture {};

TEST_F(MainWindowStart, ReadsTheArchiveAndHoldsTheModel)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
    EXPECT_EQ(state().functions->AllDititalCount(), 37);
    EXPECT_EQ(state().customUsr->Count(), 49);
    EXPECT_EQ(state().customStd->Count(), 49);
    EXPECT_EQ(state().AppPath, programFolder_.path() + QLatin1Char('/'));
    EXPECT_EQ(state().RegAppName, programName());
    EXPECT_EQ(window().windowTitle(), programName() + QStringLiteral(" Ver1.28"));
    // The extracted files are removed once read.
    EXPECT_FALSE(anySettingFileIn(libraryFolder()));
}

TEST_F(MainWindowStart, FirstStartWritesTheDefaultsAsText)
{
    const QString own = platform::settings::filePath(programName());
    const FileOperationRecord record;
    ASSERT_TRUE(start());
    // Each table's defaults go into their store in one replacement, forced to
    // the disk once: the program's own, the folder it publishes, and the
    // dialog library's two tables (the selection dialogs' and the print
    // dialog's) in its one store.
    const QString config = QFileInfo(own).path();
    const QStringList replaced = record.renamedIn(config);
    const std::string told = replaced.join(' ').toStdString();
    EXPECT_EQ(replaced.count(own), 1) << told;
    EXPECT_EQ(replaced.count(platform::settings::filePath(QStringLiteral("QELM_SET"))), 1) << told;
    EXPECT_EQ(replaced.count(platform::settings::filePath(QStringLiteral("Sorvi27"))), 2) << told;
    EXPECT_EQ(replaced.size(), 4) << told;
    EXPECT_EQ(record.count(platform::fileops::Op::Flush, config), replaced.size());
    const struct {
        const char* section;
        const char* key;
        QString value;
    } defaults[] = {
        {"FileInfo", "StdReadingPath", programFolder_.path() + QLatin1Char('/')},
        {"FileInfo", "PrevStd_ExtFilterIndex", QStringLiteral("1")},
        {"FileInfo", "PrevUsr_ExtFilterIndex", QStringLiteral("1")},
        {"General", "PassWordSpecial", QStringLiteral("4829")},
        {"General", "DoesNeedPassWord", QStringLiteral("True")},
        {"Location", "wdt_Custom_StdKino", QStringLiteral("1900")},
        {"Location", "wdt_Custom_UsrKino", QStringLiteral("1900")},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(stored(QLatin1String(d.section), QLatin1String(d.key)), d.value) << d.key;
    // MYPATH always goes under the program's own name, whatever the executable is called.
    EXPECT_EQ(stored(QStringLiteral("SETTING"), QStringLiteral("MYPATH"), QStringLiteral("QELM_SET")),
              programFolder_.path());
    EXPECT_EQ(state().wdt_Custom_StdKino, 1900);
    EXPECT_TRUE(state().DoesNeedPassWord);
}

TEST_F(MainWindowStart, StoredValuesAreReadAndBadOnesFallBackWithOneWarning)
{
    const QString app = programName();
    platform::settings::write(app, QStringLiteral("Location"), QStringLiteral("wdt_Custom_StdKino"),
                              QStringLiteral("2400"));
    platform::settings::write(app, QStringLiteral("Location"), QStringLiteral("wdt_Custom_UsrKino"),
                              QStringLiteral("wide"));
    platform::settings::write(app, QStringLiteral("General"), QStringLiteral("DoesNeedPassWord"),
                              QStringLiteral("maybe"));
    platform::settings::write(app, QStringLiteral("General"), QStringLiteral("PassWordSpecial"), QString());
    scriptedUi().answerMessageBox(platform::vbOK);

    ASSERT_TRUE(start());
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Failed to read registry. "));
    EXPECT_EQ(state().wdt_Custom_StdKino, 2400);
    EXPECT_EQ(state().wdt_Custom_UsrKino, 1900);
    EXPECT_TRUE(state().DoesNeedPassWord);
    // An empty value counts as missing: its default is written over it.
    EXPECT_EQ(state().PassWordSpecial, QStringLiteral("4829"));
    EXPECT_EQ(stored(QStringLiteral("General"), QStringLiteral("PassWordSpecial")), QStringLiteral("4829"));
}

TEST_F(MainWindowStart, AStoreThatIsNotAFileIsToldOnceAndTheStartGoesOnWithTheDefaults)
{
    const QString file = platform::settings::filePath(programName());
    QDir().mkpath(QFileInfo(file).path());
    QTemporaryDir laidOut;
    for (const UnusableFile& entry : layOutUnusableFiles(laidOut.path(), QStringLiteral("ini"), 0)) {
        const std::string_view kind = entry.kind;
        if (kind != "folder" && kind != "pipe" && kind != "null")
            continue;
        SCOPED_TRACE(entry.kind);
        QFile::remove(file);
        ASSERT_EQ(::rename(QFile::encodeName(entry.path).constData(), QFile::encodeName(file).constData()), 0);
        const auto entryRecord = [&] { return folderRecord(QFileInfo(file).path()).filter(file); };
        const QStringList before = entryRecord();
        platform::settings::forgetTroublesForTesting();
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);

        ASSERT_TRUE(start());
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        const QString shown = QDir::toNativeSeparators(file);
        expectToldTheUser(boxes[0], QStringLiteral("The settings file ") + shown, shown, toldAs(entry));
        EXPECT_TRUE(boxes[0].text.section(shown, 1).contains(toldAs(entry))) << boxes[0].text.toStdString();
        // The defaults stand in for what could not be read; the entry is left as it was.
        EXPECT_TRUE(state().DoesNeedPassWord);
        EXPECT_EQ(state().wdt_Custom_StdKino, 1900);
        EXPECT_EQ(state().StdReadingPath, programFolder_.path() + QLatin1Char('/'));
        EXPECT_TRUE(window().isEnabled());
        EXPECT_EQ(entryRecord(), before);
        window_.reset();
        QDir(file).removeRecursively();
        QFile::remove(file);
    }
}

// A settings folder on a read-only disk, a full one, or one the user may not
// write: at a first start, and with a store of an earlier version that lacks
// some values. The program's stores and the dialog library's all refuse, and
// the folder is told once, naming it and why; the start goes on with the
// values read and the defaults, in memory.
TEST_F(MainWindowStart, AFolderOfStoresThatCannotBeWrittenIsToldOnceAndTheStartGoesOn)
{
    const QString own = platform::settings::filePath(programName());
    const QString config = QFileInfo(own).path();
    for (const SurroundingsRefusal& fault : kSurroundingsRefusals) {
        for (const bool firstStart : {true, false}) {
            SCOPED_TRACE(std::string(std::strerror(fault.error)) + (firstStart ? ", first start" : ", a store"));
            window_.reset();
            readyStoresOfAStart(own, firstStart, "[Location]\r\nwdt_Custom_StdKino=2400\r\n");
            const RefuseNewFilesIn refused(config, fault.error);

            ASSERT_TRUE(start());
            const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            expectToldSettingsFolder(boxes[0], config, QLatin1String(fault.folderTold));
            EXPECT_EQ(state().wdt_Custom_StdKino, firstStart ? 1900 : 2400);
            EXPECT_EQ(state().wdt_Custom_UsrKino, 1900);
            EXPECT_TRUE(state().DoesNeedPassWord);
            EXPECT_EQ(state().StdReadingPath, programFolder_.path() + QLatin1Char('/'));
            EXPECT_TRUE(window().isEnabled());
            EXPECT_EQ(readFile(own),
                      firstStart ? QByteArray() : QByteArray("[Location]\r\nwdt_Custom_StdKino=2400\r\n"));
        }
    }
    window_.reset();
}

// A file where the settings folder belongs, at its name or at a folder's on
// its way: the start is told once, naming that file as a file and what
// mends it, and goes on with the defaults, in memory.
TEST_F(MainWindowStart, ASettingsFolderWhereAFileStandsIsToldOnceNamingItAndTheStartGoesOn)
{
    testsupport::startWithEachSettingsFolderInTheWay([&] { return start(); },
                                                     [&] {
                                                         EXPECT_EQ(state().wdt_Custom_StdKino, 1900);
                                                         EXPECT_TRUE(window().isEnabled());
                                                     },
                                                     [&] { window_.reset(); });
}

// The program's own store and the dialog library's, both marked read-only
// and both lacking values of this version: the start is refused by each in
// turn, and its one box names both, so that the user mends them at once.
TEST_F(MainWindowStart, SettingsFilesMarkedReadOnlyAreAllNamedInTheOneBox)
{
    const QString own = platform::settings::filePath(programName());
    const QString library = platform::settings::filePath(QStringLiteral("Sorvi27"));
    readyStoresOfAStart(own, false, "[Location]\r\nwdt_Custom_StdKino=2400\r\n");
    writeFile(library, "[Earlier]\r\nKey=1\r\n");
    const auto markReadOnly = [&](bool readOnly) {
        for (const QString& file : {own, library})
            QFile::setPermissions(file,
                                  readOnly ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    markReadOnly(true);

    ASSERT_TRUE(start());
    markReadOnly(false);
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    expectToldSettings(boxes[0],
                       "The settings file " + QDir::toNativeSeparators(library)
                           + " cannot be written. It is marked read-only. Allow changes to it.\r\nThe "
                             "settings file "
                           + QDir::toNativeSeparators(own) + " is marked read-only too. Allow changes to it.");
    EXPECT_EQ(state().wdt_Custom_StdKino, 2400);
    EXPECT_EQ(readFile(own), "[Location]\r\nwdt_Custom_StdKino=2400\r\n");
}

TEST_F(MainWindowStart, MissingArchiveEndsTheStartNamingIt)
{
    QFile::remove(programPath(QStringLiteral("QEL.e")));
    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(start());
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot find following file. Cannot load.\r\n\r\n") + programPath("QEL.e"));
    EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbCritical);
}

// A damaged archive is told naming it and saying what to do, never in the
// error report; the program, which can't go on without its setting files,
// then says it can't load them, and no stale Set file is read instead.
TEST_F(MainWindowStart, DamagedArchiveIsToldNamingItAndNoStaleSetFileIsUsed)
{
    const QByteArray demo = readFile(programPath(QStringLiteral("QEL.e")));
    for (const QByteArray& archive : {demo.left(demo.size() / 2), QByteArray("Set01.e\tSPEED\r\n").repeated(4)}) {
        window_.reset();
        writeFile(programPath(QStringLiteral("QEL.e")), archive);
        // Set files left by an earlier run must not be read in place of the archive.
        writeFile(QDir(libraryFolder()).filePath(QStringLiteral("Set01.e")), "STALE\tSTALE\r\n");
        scriptedUi().clearCalls();
        scriptedUi().answerMessageBox(platform::vbOK);
        scriptedUi().answerMessageBox(platform::vbOK); // message 19

        EXPECT_FALSE(start());
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 2u);
        expectToldDamagedArchive(boxes[0], programPath(QStringLiteral("QEL.e")));
        EXPECT_EQ(boxes[1].text, QStringLiteral("Failed to read setting files. Cannot load."));
        EXPECT_FALSE(anySettingFileIn(libraryFolder()));
    }
}

TEST_F(MainWindowStart, SecondCopyIsRefused)
{
    const platform::SingleInstance first(QStringLiteral("QELM_SET_test"));
    const platform::SingleInstance second(QStringLiteral("QELM_SET_test"));
    EXPECT_TRUE(QelmSet::fMain::MDIForm_Initialize(first));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());

    scriptedUi().answerMessageBox(platform::vbOK);
    EXPECT_FALSE(QelmSet::fMain::MDIForm_Initialize(second));
    const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("This S/W runs already!"));
    EXPECT_EQ(platform::msgIcon(boxes[0].style), platform::vbExclamation);
}

TEST_F(MainWindowStart, ConnectorTablesAndCustomizeMenu)
{
    ASSERT_TRUE(start());
    const struct {
        const char* tag;
        int rows;
        const char* pin;
        const char* signal;
    } tables[] = {
        {"0", 49, "49", "OO"}, {"1", 9, "Body", "E"}, {"2", 26, "13", "OH"},
        {"3", 20, "B4", "IA"}, {"4", 20, "A4", "O6"}, {"5", 7, "CON3-4", "O6"},
    };
    for (const auto& t : tables) {
        Telva27::colclsStyle* table = window().FindColConStyle(QLatin1String(t.tag));
        ASSERT_NE(table, nullptr) << t.tag;
        EXPECT_EQ(table->Count(), t.rows) << t.tag;
        EXPECT_EQ(table->ConId(), QString::fromLatin1(t.tag).toInt());
        EXPECT_EQ(table->Item(QLatin1String(t.pin))->Location(), QLatin1String(t.signal)) << t.tag;
    }
    for (const char* tag : {" 1", "01", "6", ""})
        EXPECT_EQ(window().FindColConStyle(QLatin1String(tag)), nullptr) << tag;

    const QMenu& menu = window().mnuCustomize();
    const QStringList captions = {QStringLiteral("&1  All input output"),
                                  QString(),
                                  QStringLiteral("&2  CONI Foot Switch"),
                                  QStringLiteral("&3  CONG Input /output signal"),
                                  QStringLiteral("&4  Terminal 1 (Into sewing machine head)"),
                                  QStringLiteral("&5  Terminal 2 (Into sewing machine head)"),
                                  QStringLiteral("&6  on the CON PWB connecter")};
    const QStringList tags = {QStringLiteral("0"), QString(),           QStringLiteral("1"), QStringLiteral("2"),
                              QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    ASSERT_EQ(menu.actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QAction* item = menu.actions()[i];
        EXPECT_EQ(item->isSeparator(), i == 1);
        if (i == 1)
            continue;
        EXPECT_EQ(item->text(), captions[i]);
        EXPECT_EQ(item->data().toString(), tags[i]);
    }
}

TEST_F(MainWindowStart, ClosingRemovesTheWorkingCopies)
{
    ASSERT_TRUE(start(dataCopy("DEMO_USR.etb")));
    const QDir working(platform::folders::workingFolder());
    EXPECT_TRUE(working.exists(QStringLiteral("eusr.tmp")));
    EXPECT_TRUE(working.exists(QStringLiteral("estd.tmp")));
    window().close();
    EXPECT_FALSE(working.exists(QStringLiteral("eusr.tmp")));
    EXPECT_FALSE(working.exists(QStringLiteral("estd.tmp")));
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
}

// A temporary folder that takes no working folder (missing, on a read-only
// disk, not the user's to write), or none of the setting files taken out into
// it (a full disk), ends the start with one plain box naming it, why and the
// remedy that works from there, and the program says no more. The working
// folder is made once per process: each start runs in a child process of its own.
class MainWindowStartDeathTest : public MainWindowFixture {};

TEST_F(MainWindowStartDeathTest, AnUnusableTemporaryFolderIsToldOnceAndEndsTheStart)
{
    expectEveryUnusableTemporaryFolderToldOnce([this] { return startAndEnd(); });
}
