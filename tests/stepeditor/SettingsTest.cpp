// The step editor's options in the per-user store: defaults at the first
// start, reading back, writing all of them at every change, and the program
// folder published for the setting program.

#include "StepEditorFixture.h"

#include "FileFaults.h"
#include "TestFiles.h"
#include "UnusableFiles.h"
#include "UnwritableStores.h"
#include "dialogs/clsSelectKino.h"
#include "platform/grid/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "stepeditor/mMOD.h"

#include <QAction>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

using namespace testsupport;
using steptest::StepEditorFixture;

namespace {

QString app() { return QelmStp::mMOD::ProgramName(); }

std::optional<QString> stored(const char* section, const char* key, const QString& application = app())
{
    return platform::settings::read(application, QLatin1String(section), QLatin1String(key));
}

void store(const char* section, const char* key, const QString& value)
{
    platform::settings::write(app(), QLatin1String(section), QLatin1String(key), value);
}

struct Option {
    const char* section;
    const char* key;
};

const Option kOptions[] = {
    {"FileInfo", "InitialPath"},         {"General", "DoesViewRemarkColumn"}, {"General", "DoesViewButtonCaption"},
    {"General", "DoesViewInputMethod"},  {"General", "DoesReplaceFunction"},  {"General", "DoesAskInReplacing"},
    {"General", "DoesAskInEditingMode"}, {"Location", "RemarkColumnWidth"},
};

} // namespace

class StepEditorSettings : public StepEditorFixture {};

TEST_F(StepEditorSettings, FirstStartWritesTheDefaultsAndPublishesTheProgramFolder)
{
    ASSERT_TRUE(start());
    const QString expected[] = {programFolder_.path() + QLatin1Char('/'),
                                QStringLiteral("True"),
                                QStringLiteral("True"),
                                QStringLiteral("True"),
                                QStringLiteral("True"),
                                QStringLiteral("True"),
                                QStringLiteral("True"),
                                QStringLiteral("1200")};
    for (size_t i = 0; i < std::size(kOptions); ++i)
        EXPECT_EQ(stored(kOptions[i].section, kOptions[i].key), expected[i]) << kOptions[i].key;
    // Always under the program's fixed name, without a trailing separator.
    EXPECT_EQ(stored("SETTING", "MYPATH", QStringLiteral("QELM_STP")), programFolder_.path());
    EXPECT_EQ(stored("SETTING", "MYPATH"), std::nullopt);

    const QelmStp::ProgramState& s = state();
    EXPECT_EQ(s.InitialPath, programFolder_.path() + QLatin1Char('/'));
    EXPECT_TRUE(s.DoesViewRemarkColumn && s.DoesViewButtonCaption && s.DoesViewInputMethod && s.DoesReplaceFunction
                && s.DoesAskInReplacing && s.selectKino->DoesAskInEditingMode());
    EXPECT_EQ(s.RemarkColumnWidth, 1200);
}

TEST_F(StepEditorSettings, StoredValuesAreReadAndOnesThatDoNotConvertFallBackQuietly)
{
    store("FileInfo", "InitialPath", QStringLiteral("/home/user/steps/"));
    store("General", "DoesViewRemarkColumn", QStringLiteral("False"));
    store("General", "DoesViewButtonCaption", QStringLiteral("0"));
    store("General", "DoesViewInputMethod", QStringLiteral("maybe"));
    store("General", "DoesReplaceFunction", QString()); // empty counts as missing
    store("General", "DoesAskInReplacing", QStringLiteral("false"));
    store("General", "DoesAskInEditingMode", QStringLiteral("False"));
    store("Location", "RemarkColumnWidth", QStringLiteral("wide"));
    platform::settings::write(QStringLiteral("QELM_STP"), QStringLiteral("SETTING"), QStringLiteral("MYPATH"),
                              QStringLiteral("/opt/old"));

    ASSERT_TRUE(start());
    EXPECT_TRUE(scriptedUi().callsOf(UiCall::MessageBox).empty());
    const QelmStp::ProgramState& s = state();
    EXPECT_EQ(s.InitialPath, QStringLiteral("/home/user/steps/"));
    EXPECT_FALSE(s.DoesViewRemarkColumn);
    EXPECT_FALSE(s.DoesViewButtonCaption);
    EXPECT_TRUE(s.DoesViewInputMethod);
    EXPECT_TRUE(s.DoesReplaceFunction);
    EXPECT_EQ(stored("General", "DoesReplaceFunction"), QStringLiteral("True"));
    EXPECT_FALSE(s.DoesAskInReplacing);
    EXPECT_FALSE(s.selectKino->DoesAskInEditingMode());
    EXPECT_EQ(s.RemarkColumnWidth, 1200);
    // Existing values are left as they are stored.
    EXPECT_EQ(stored("General", "DoesViewInputMethod"), QStringLiteral("maybe"));
    EXPECT_EQ(stored("SETTING", "MYPATH", QStringLiteral("QELM_STP")), programFolder_.path());
    // The window follows the options read.
    EXPECT_TRUE(userWindow().fg().data().ColHidden(1));
}

TEST_F(StepEditorSettings, AStoredWidthIsTheRemarkColumnsWidth)
{
    store("Location", "RemarkColumnWidth", QStringLiteral("2400"));
    ASSERT_TRUE(start());
    EXPECT_EQ(state().RemarkColumnWidth, 2400);
    EXPECT_EQ(userWindow().fg().data().ColWidth(1), 2400);
    EXPECT_FALSE(userWindow().fg().data().ColHidden(1));
}

TEST_F(StepEditorSettings, ChangingOneOptionWritesAllEight)
{
    ASSERT_TRUE(start());
    for (const Option& o : kOptions)
        platform::settings::remove(app(), QLatin1String(o.section), QLatin1String(o.key));
    state().RemarkColumnWidth = 1500;
    scriptedUi().answerPopupMenu(QStringLiteral("mnuOptionContent2"));
    window().toolKey(QStringLiteral("keyOption"))->trigger();

    const char* expected[] = {nullptr, "True", "True", "True", "True", "False", "True", "1500"};
    for (size_t i = 0; i < std::size(kOptions); ++i) {
        const QString value = expected[i] ? QLatin1String(expected[i]) : programFolder_.path() + QLatin1Char('/');
        EXPECT_EQ(stored(kOptions[i].section, kOptions[i].key), value) << kOptions[i].key;
    }
}

// A settings folder on a read-only disk, a full one, or one the user may not
// write: at a first start, and with a store of an earlier version that lacks
// some values. The folder of the stores that can't be written is told once,
// naming it and why; the program runs on the values read and the defaults, in
// memory, and an option changed goes on without a word more, to be saved once
// it can be.
TEST_F(StepEditorSettings, AFolderOfStoresThatCannotBeWrittenIsToldOnceAndTheProgramGoesOn)
{
    const QString own = platform::settings::filePath(app());
    const QString config = QFileInfo(own).path();
    for (const SurroundingsRefusal& fault : kSurroundingsRefusals) {
        for (const bool firstStart : {true, false}) {
            SCOPED_TRACE(std::string(std::strerror(fault.error)) + (firstStart ? ", first start" : ", a store"));
            window_.reset();
            readyStoresOfAStart(own, firstStart, "[Location]\r\nRemarkColumnWidth=2400\r\n");
            {
                const RefuseNewFilesIn refused(config, fault.error);
                ASSERT_TRUE(start());
                const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
                ASSERT_EQ(boxes.size(), 1u);
                expectToldSettingsFolder(boxes[0], config, QLatin1String(fault.folderTold));
                EXPECT_EQ(state().RemarkColumnWidth, firstStart ? 1200 : 2400);
                EXPECT_EQ(state().InitialPath, programFolder_.path() + QLatin1Char('/'));
                EXPECT_TRUE(userWindow().IsLoaded());
                scriptedUi().answerPopupMenu(QStringLiteral("mnuOptionContent2"));
                window().toolKey(QStringLiteral("keyOption"))->trigger();
                EXPECT_EQ(stored("General", "DoesAskInReplacing"), QStringLiteral("False"));
                EXPECT_EQ(scriptedUi().callsOf(UiCall::MessageBox).size(), 1u);
                EXPECT_EQ(readFile(own),
                          firstStart ? QByteArray() : QByteArray("[Location]\r\nRemarkColumnWidth=2400\r\n"));
            }
            platform::settings::writeKeptChanges(); // as the program ends, the disk mended
            EXPECT_EQ(stored("General", "DoesAskInReplacing"), QStringLiteral("False"));
            EXPECT_TRUE(readFile(own).contains("DoesAskInReplacing=False")) << readFile(own).toStdString();
        }
    }
    window_.reset();
}

// A file where the settings folder belongs, at its name or at a folder's on
// its way: the start is told once, naming that file as a file and what
// mends it, and the program goes on with the defaults, in memory.
TEST_F(StepEditorSettings, ASettingsFolderWhereAFileStandsIsToldOnceNamingItAndTheProgramGoesOn)
{
    testsupport::startWithEachSettingsFolderInTheWay([&] { return start(); },
                                                     [&] {
                                                         EXPECT_EQ(state().RemarkColumnWidth, 1200);
                                                         EXPECT_TRUE(userWindow().IsLoaded());
                                                     },
                                                     [&] { window_.reset(); });
}

TEST_F(StepEditorSettings, AStoreThatIsNotAFileIsToldOnceAndTheStartGoesOnWithTheDefaults)
{
    // In the place of the program's own store and of the one it publishes its
    // folder in (one file when the program runs under its own name).
    const QString stores[] = {platform::settings::filePath(app()),
                              platform::settings::filePath(QStringLiteral("QELM_STP"))};
    QDir().mkpath(QFileInfo(stores[0]).path());
    const QTemporaryDir folders[2];
    const std::vector<UnusableFile> laidOut[2] = {layOutUnusableFiles(folders[0].path(), QStringLiteral("ini"), 0),
                                                  layOutUnusableFiles(folders[1].path(), QStringLiteral("ini"), 0)};
    for (size_t k = 0; k < laidOut[0].size(); ++k) {
        const UnusableFile& entry = laidOut[0][k];
        const std::string_view kind = entry.kind;
        if (kind != "folder" && kind != "pipe" && kind != "null")
            continue;
        SCOPED_TRACE(entry.kind);
        for (size_t i = 0; i < std::size(stores); ++i) {
            QFile::remove(stores[i]);
            ASSERT_EQ(
                ::rename(QFile::encodeName(laidOut[i][k].path).constData(), QFile::encodeName(stores[i]).constData()),
                0);
        }
        platform::settings::forgetTroublesForTesting();
        scriptedUi().reset();
        scriptedUi().answerMessageBox(platform::vbOK);
        scriptedUi().answerMessageBox(platform::vbOK);

        ASSERT_TRUE(start());
        const auto boxes = scriptedUi().callsOf(UiCall::MessageBox);
        ASSERT_EQ(boxes.size(), 2u);
        for (size_t i = 0; i < std::size(stores); ++i) {
            const QString shown = QDir::toNativeSeparators(stores[i]);
            expectToldTheUser(boxes[i], QStringLiteral("The settings file ") + shown, shown, toldAs(entry));
            EXPECT_TRUE(boxes[i].text.section(shown, 1).contains(toldAs(entry))) << boxes[i].text.toStdString();
        }
        // The defaults stand in for what could not be read.
        EXPECT_EQ(state().InitialPath, programFolder_.path() + QLatin1Char('/'));
        EXPECT_TRUE(state().DoesViewRemarkColumn);
        EXPECT_EQ(state().RemarkColumnWidth, 1200);
        EXPECT_TRUE(userWindow().IsLoaded());
        window_.reset();
        for (const QString& store : stores) {
            EXPECT_FALSE(QFileInfo(store).isFile());
            QDir(store).removeRecursively();
            QFile::remove(store);
        }
    }
}
