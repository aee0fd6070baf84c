// Every operation of the setting program that writes a file (the user's
// files, the reports, the settings store, Err.log, the working copies), against
// each refusal of the user's surroundings: a full disk, a read-only disk, a
// read-only file and a folder without permission (SurroundingFaults.h). Each
// case lays out its files on the faulty disk, runs the operation as the user
// does and expects: no error report of a fault, a box naming the file and
// what is wrong (the user's file, never one of the program's working copies:
// a refused working copy is told as the user's file's, naming the temporary
// folder), the folder exactly as it was, the edits and the open file
// still the window's; then, the fault mended, the same operation (or the
// user's next try) succeeds.

#include "SurroundingFaults.h"
#include "CopyDialogDriver.h"
#include "ExportDialog.h"
#include "MainWindowFixture.h"
#include "TableChoice.h"
#include "WindowDriver.h"

#include "datamodel/common/Enums.h"
#include "datamodel/parameters/clsDigital.h"
#include "datamodel/parameters/clsFunction.h"
#include "datamodel/parameters/colclsDigital.h"
#include "datamodel/parameters/colclsFunction.h"
#include "platform/grid/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "setting/EditingWindow.h"
#include "setting/MessageNumbers.h"
#include "setting/fCusData.h"
#include "util/method/clsMethod.h"
#include "util/property/SettingsTable.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace testsupport;
using settingtest::MainWindowFixture;

class SettingSweep;

namespace {

constexpr int kTable = 8192;
constexpr int kS01 = 32;           // the word of parameter S01 (SPEED) in a table
constexpr int kEdited = 4444;      // the value the case gives S01
constexpr int kOpenTable = 3;      // the table of the eight-table file the window shows
constexpr char kUntouched = 'x';   // the bytes of an existing target that no operation writes
constexpr int kSpeedItem = 4;      // the speed parameters in the parameter menu
constexpr int kDifferenceItem = 2; // the differences of the two tables in the parameter menu

int wordAt(const QByteArray& bytes, int offset)
{
    return static_cast<uint8_t>(bytes.at(offset)) | static_cast<uint8_t>(bytes.at(offset + 1)) << 8;
}

int s01InTable(const QString& file, int table) { return wordAt(readFile(file).mid(table * kTable, kTable), kS01); }

// One operation of the sweep.
struct Operation {
    const char* name;
    // Lays out the case's files (those it writes in the faulty folder), opens
    // the user's file and edits it; answers the files the operation writes.
    std::function<QStringList(SettingSweep&)> prepare;
    // Runs it as the user does, answering the dialogs it shows.
    std::function<void(SettingSweep&)> run;
    // Whether the files now hold what it writes.
    std::function<bool(SettingSweep&)> done;
    // Whether its window still holds the edits after a refusal, beyond the
    // data every case edits.
    std::function<bool(SettingSweep&)> kept = {};
    // What the user tries next once the fault is mended, when it is not run again.
    std::function<void(SettingSweep&)> retry = {};
    // The error report it shows on purpose (of a fault of the program), by its module name.
    const char* ownReport = nullptr;
    // For an operation refused its working copies: the user's file the box
    // names (its working copy could not be made), never the working copy.
    std::function<QString(SettingSweep&)> workingCopiesOf = {};
};

const std::vector<Operation>& operations();

} // namespace

class SettingSweep : public MainWindowFixture, public testing::WithParamInterface<std::tuple<size_t, Surrounding>> {
public:
    // What the operations of the table use.
    using MainWindowFixture::dataCopy;
    using MainWindowFixture::dataPath;
    using MainWindowFixture::state;
    using MainWindowFixture::window;

    // The folder the settings store's case chooses.
    QString chosen() const { return dataPath(QStringLiteral("chosen")); }

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(start());
        window().resize(1280, 900);
        window().show();
        window().ReadQELMData(Telva27::eSTD, dataCopy("DEMO_STD.etb"));
        swept_ = std::make_unique<SweptSurroundings>(
            std::get<1>(GetParam()), state().settings->app(), [this] { QelmSet::mMOD::SaveRegSettings(state()); },
            [this](const QString& module) { state().method->ErrReg(5, QStringLiteral("a fault"), module); });
    }
    void TearDown() override
    {
        swept_.reset();
        MainWindowFixture::TearDown();
    }

    // A copy of a demo file at path, which the user may change.
    static QString layOut(const char* demo, const QString& path)
    {
        QFile::remove(path);
        QFile::copy(demoFile(QLatin1String(demo)), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // Opens table 3 of an eight-table file (with its SEK file) at path as the
    // user's data, and edits it.
    QString openStg(const QString& path)
    {
        layOut("DEMO.stg", path);
        layOut("DEMO.SEK", QString(path).replace(QStringLiteral(".stg"), QStringLiteral(".SEK")));
        chooseTable(kOpenTable);
        window().ReadQELMData(Telva27::eUSR, path);
        edit();
        return path;
    }
    // Opens a one-table file as the user's data (in the test's own folder
    // unless given), and edits it.
    QString openEtb(const QString& path = {})
    {
        const QString etb =
            path.isEmpty() ? dataCopy("DEMO_USR.etb", QStringLiteral("user.etb")) : layOut("DEMO_USR.etb", path);
        window().ReadQELMData(Telva27::eUSR, etb);
        edit();
        return etb;
    }
    void edit() { s01().setUserValue(kEdited); }
    Telva27::clsDigital& s01() { return *state().functions->Item("SPEED")->Items()->Item("S01"); }

    // Copies every table of the open eight-table file to target in the copy dialog.
    void copyTo(const QString& target)
    {
        scriptedUi().answerDialog([target](QDialog& d) {
            for (int i = 0; i < 8; ++i)
                ASSERT_TRUE(dragTable(d, i, i));
            scriptedUi().answerSaveFile(target);
            WindowDriver(d).click(QStringLiteral("btnDestSave"));
        });
        window().toolKey(QStringLiteral("DataCopy"))->trigger();
    }
    bool copied(const QString& target)
    {
        const QString sek = QString(target).replace(QStringLiteral(".stg"), QStringLiteral(".SEK"));
        return readFile(target) == readFile(window().UsrFilePath()) && readFile(sek) == readFile(demoFile("DEMO.SEK"));
    }

    // The customize window of connector 0, opened from its menu; "" when none opened.
    QelmSet::fCusData* customize()
    {
        for (QMdiSubWindow* frame : window().mdiArea().subWindowList())
            if (auto* cus = qobject_cast<QelmSet::fCusData*>(frame->widget()); cus && cus->Tag() == QStringLiteral("0"))
                return cus;
        return nullptr;
    }
    void openCustomize()
    {
        for (QAction* item : window().mnuCustomize().actions())
            if (item->data().toString() == QStringLiteral("0"))
                item->trigger();
        QApplication::processEvents();
        ASSERT_NE(customize(), nullptr);
    }
    // Opens it and changes the logic of its first input, as a user does.
    void openCustomizeAndChange()
    {
        openCustomize();
        QelmSet::fCusData* cus = customize();
        ASSERT_NE(cus, nullptr);
        platform::grid::FlexGrid& g = cus->fg();
        const int row = g.data().FindRow(QStringLiteral("I1"), 1, QelmSet::fCusData::colLocation);
        g.ShowCell(row, QelmSet::fCusData::colLogic);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                          g.cellRect(row, QelmSet::fCusData::colLogic).center());
        QTest::keyClick(&g, Qt::Key_Space);
        ASSERT_TRUE(cus->IsChanged());
    }

    // The window of a kind ("fParam", "fOkuriParam") among the open ones.
    QelmSet::EditingWindow* editingWindow(const char* kind)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed windows go
        for (QMdiSubWindow* frame : window().mdiArea().subWindowList())
            if (frame->widget()->objectName() == QLatin1String(kind))
                return static_cast<QelmSet::EditingWindow*>(frame->widget());
        return nullptr;
    }
    // Opens the speed parameters' window from the parameter menu.
    void openSpeedParameters()
    {
        window().mnuParamContent(kSpeedItem)->trigger();
        ASSERT_NE(editingWindow("fParam"), nullptr);
    }
    // Opens the feed-pitch window through its guarded button, as a user does.
    void openPitch()
    {
        window().heldModifiers = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
        scriptedUi().answerMessageBox(platform::vbYes);
        window().toolKey(QStringLiteral("keyOKURIPARAM"))->trigger();
        ASSERT_NE(editingWindow("fOkuriParam"), nullptr);
    }
    // Types a new pitch into the first user grid: F2, the key, Enter.
    void changePitch()
    {
        auto* grid = editingWindow("fOkuriParam")->findChild<platform::grid::FlexGrid*>(QStringLiteral("fg1"));
        ASSERT_NE(grid, nullptr);
        grid->ShowCell(1, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->cellRect(1, 2).center());
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid->editor());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_5);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(editingWindow("fOkuriParam")->IsChanged());
    }
    void click(const char* kind, const char* button)
    {
        WindowDriver(*editingWindow(kind)).click(QLatin1String(button));
    }

    std::unique_ptr<SweptSurroundings> swept_;
    QByteArray laidOut_; // the first file of the case as it was laid out
};

namespace {

QString faulty(SettingSweep& t, const char* name) { return t.swept_->faulty(name); }

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all = {
        {"Overwrite",
         [](SettingSweep& t) {
             return QStringList{t.openStg(faulty(t, "user.stg")), faulty(t, "user.SEK")};
         },
         [](SettingSweep& t) { t.window().SaveAllFiles(QStringLiteral("keyOVERWRITE")); },
         [](SettingSweep& t) { return s01InTable(faulty(t, "user.stg"), kOpenTable) == kEdited; }},
        {"SaveAsOtherTable",
         [](SettingSweep& t) {
             return QStringList{t.openStg(faulty(t, "user.stg")), faulty(t, "user.SEK")};
         },
         [](SettingSweep& t) {
             chooseTables({2, 5});
             t.window().SaveAllFiles(QStringLiteral("keySAVEASOTHERTB"));
         },
         [](SettingSweep& t) {
             return s01InTable(faulty(t, "user.stg"), 2) == kEdited && s01InTable(faulty(t, "user.stg"), 5) == kEdited;
         }},
        {"SaveAsNewFile",
         [](SettingSweep& t) {
             t.openEtb();
             return QStringList{faulty(t, "new.etb")};
         },
         [](SettingSweep& t) {
             scriptedUi().answerSaveFile(faulty(t, "new.etb"));
             t.window().SaveAllFiles(QStringLiteral("keySAVEAS"));
         },
         [](SettingSweep& t) { return s01InTable(faulty(t, "new.etb"), 0) == kEdited; }},
        {"SaveAsExistingFile",
         [](SettingSweep& t) {
             t.openEtb();
             return QStringList{SettingSweep::layOut("DEMO_USR.etb", faulty(t, "other.etb"))};
         },
         [](SettingSweep& t) {
             scriptedUi().answerSaveFile(faulty(t, "other.etb"));
             t.window().SaveAllFiles(QStringLiteral("keySAVEAS"));
         },
         [](SettingSweep& t) { return s01InTable(faulty(t, "other.etb"), 0) == kEdited; }},
        {"CustomizeSave",
         [](SettingSweep& t) {
             const QStringList files{t.openEtb(faulty(t, "user.etb"))};
             t.openCustomizeAndChange();
             return files;
         },
         [](SettingSweep& t) { WindowDriver(*t.customize()).click(QStringLiteral("BTN1")); },
         [](SettingSweep& t) { return !t.customize()->IsChanged() && s01InTable(faulty(t, "user.etb"), 0) == kEdited; },
         [](SettingSweep& t) { return t.customize()->IsChanged(); }},
        {"HeaderSave", [](SettingSweep& t) { return QStringList{t.openEtb(faulty(t, "user.etb"))}; },
         [](SettingSweep& t) {
             scriptedUi().answerDialog([](QDialog& d) {
                 const WindowDriver w(d);
                 w.type(QStringLiteral("cboSettingTableNo"), QStringLiteral("5"));
                 w.ok();
             });
             t.window().toolKey(QStringLiteral("keyHEADDER"))->trigger();
         },
         [](SettingSweep& t) { return readFile(faulty(t, "user.etb")).at(0) == 5; },
         // The dialog closes whatever the save did: its values wait in the
         // data for the main window's next save.
         [](SettingSweep& t) { return t.state().functions->SettingTableNo() == 5; },
         [](SettingSweep& t) { t.window().SaveAllFiles(QStringLiteral("keyOVERWRITE")); }},
        {"PitchSave",
         [](SettingSweep& t) {
             const QStringList files{t.openEtb(faulty(t, "user.etb"))};
             t.openPitch();
             t.changePitch();
             return files;
         },
         [](SettingSweep& t) { t.click("fOkuriParam", "BTN1"); },
         [](SettingSweep& t) {
             return readFile(faulty(t, "user.etb")) != t.laidOut_ && !t.editingWindow("fOkuriParam")->IsChanged();
         },
         [](SettingSweep& t) { return t.editingWindow("fOkuriParam")->IsChanged(); }},
        {"ParameterReportOverAnExistingWorkbook",
         [](SettingSweep& t) {
             t.openEtb();
             t.openSpeedParameters();
             writeFile(faulty(t, "parameters.xlsx"), "an earlier report");
             return QStringList{faulty(t, "parameters.xlsx")};
         },
         [](SettingSweep& t) {
             exportWorkbookTo(faulty(t, "parameters.xlsx"));
             t.click("fParam", "BTN2");
         },
         [](SettingSweep& t) { return readFile(faulty(t, "parameters.xlsx")).startsWith("PK"); }},
        {"DifferenceReport",
         [](SettingSweep& t) {
             t.openEtb();
             t.window().mnuParamContent(kDifferenceItem)->trigger();
             EXPECT_NE(t.editingWindow("fParam"), nullptr);
             return QStringList{faulty(t, "differences.xlsx")};
         },
         [](SettingSweep& t) {
             exportWorkbookTo(faulty(t, "differences.xlsx"));
             t.click("fParam", "BTN2");
         },
         [](SettingSweep& t) { return readFile(faulty(t, "differences.xlsx")).startsWith("PK"); }},
        {"CustomizeReport",
         [](SettingSweep& t) {
             t.openEtb();
             t.openCustomize();
             return QStringList{faulty(t, "customize.xlsx")};
         },
         [](SettingSweep& t) {
             exportWorkbookTo(faulty(t, "customize.xlsx"));
             WindowDriver(*t.customize()).click(QStringLiteral("BTN2"));
         },
         [](SettingSweep& t) { return QFileInfo(faulty(t, "customize.xlsx")).size() > 0; }},
        {"PitchReport",
         [](SettingSweep& t) {
             t.openEtb();
             t.openPitch();
             return QStringList{faulty(t, "pitch.xlsx")};
         },
         [](SettingSweep& t) {
             exportWorkbookTo(faulty(t, "pitch.xlsx"));
             t.click("fOkuriParam", "BTN2");
         },
         [](SettingSweep& t) { return QFileInfo(faulty(t, "pitch.xlsx")).size() > 0; }},
        {"SettingsStore",
         [](SettingSweep& t) {
             t.openEtb();
             return t.swept_->useFaultyStore();
         },
         [](SettingSweep& t) {
             scriptedUi().answerFolder(t.chosen());
             t.window().toolKey(QStringLiteral("keyREADINITIALPATH"))->trigger();
         },
         [](SettingSweep& t) {
             return readFile(platform::settings::filePath(t.state().settings->app()))
                 .contains(QFile::encodeName(t.chosen()));
         }},
        {"ErrorLog",
         [](SettingSweep& t) {
             t.openEtb();
             return QStringList{t.swept_->useFaultyErrorLog()};
         },
         [](SettingSweep& t) { t.swept_->reportFault("SweptFault"); },
         [](SettingSweep& t) { return readFile(faulty(t, "Err.log")).contains("SweptFault"); },
         {},
         {},
         "SweptFault"},
        {"OpenWithWorkingCopies",
         [](SettingSweep& t) {
             t.openEtb();
             return QStringList{t.swept_->useFaultyWorkingFolder()};
         },
         [](SettingSweep& t) {
             t.window().ReadQELMData(Telva27::eUSR, t.dataCopy("DEMO_USR.etb", QStringLiteral("other.etb")));
         },
         [](SettingSweep& t) { return t.window().UsrFilePath() == t.dataPath(QStringLiteral("other.etb")); },
         {},
         {},
         nullptr,
         [](SettingSweep& t) { return t.dataPath(QStringLiteral("other.etb")); }},
        {"SaveWithWorkingCopies",
         [](SettingSweep& t) {
             const QStringList folder{t.swept_->useFaultyWorkingFolder()};
             t.openStg(t.dataPath(QStringLiteral("user.stg")));
             return folder;
         },
         [](SettingSweep& t) { t.window().SaveAllFiles(QStringLiteral("keyOVERWRITE")); },
         [](SettingSweep& t) { return s01InTable(t.dataPath(QStringLiteral("user.stg")), kOpenTable) == kEdited; },
         {},
         {},
         nullptr,
         [](SettingSweep& t) { return t.dataPath(QStringLiteral("user.stg")); }},
        {"CopyToNewFile",
         [](SettingSweep& t) {
             t.openStg(t.dataPath(QStringLiteral("user.stg")));
             return QStringList{faulty(t, "COPY.stg"), faulty(t, "COPY.SEK")};
         },
         [](SettingSweep& t) { t.copyTo(faulty(t, "COPY.stg")); },
         [](SettingSweep& t) { return t.copied(faulty(t, "COPY.stg")); }},
        {"CopyOverExistingFile",
         [](SettingSweep& t) {
             t.openStg(t.dataPath(QStringLiteral("user.stg")));
             writeFile(faulty(t, "COPY.stg"), QByteArray(8 * kTable, kUntouched));
             writeFile(faulty(t, "COPY.SEK"), QByteArray(kTable, kUntouched));
             return QStringList{faulty(t, "COPY.stg"), faulty(t, "COPY.SEK")};
         },
         [](SettingSweep& t) { t.copyTo(faulty(t, "COPY.stg")); },
         [](SettingSweep& t) { return t.copied(faulty(t, "COPY.stg")); }},
    };
    return all;
}

} // namespace

TEST_P(SettingSweep, RefusedToldKeptAndDoneOnceMended)
{
    const Operation& operation = operations()[std::get<0>(GetParam())];
    const QStringList files = operation.prepare(*this);
    laidOut_ = readFile(files.value(0));
    const QString open = window().UsrFilePath();
    const QString own = QLatin1String(operation.ownReport);
    if (!swept_->refused(
            files, [&] { operation.run(*this); }, own))
        return;
    // A teller shows the program's messages with the icons the program gives them.
    expectIcons(scriptedUi().callsOf(UiCall::MessageBox),
                {{QelmSet::mMOD::MessageText(QelmSet::Msg::kReadFailed), platform::vbExclamation},
                 {QelmSet::mMOD::MessageText(QelmSet::Msg::kSaveFailed), platform::vbCritical},
                 {QelmSet::mMOD::MessageText(QelmSet::Msg::kNotEnoughSpace), platform::vbExclamation}});
    if (operation.workingCopiesOf) {
        expectToldWorkingCopyRefusal(besidesTheReportOf(scriptedUi().callsOf(UiCall::MessageBox), own),
                                     operation.workingCopiesOf(*this), files.value(0), swept_->fault().fault());
    }
    EXPECT_EQ(s01().UserValue(), kEdited);
    EXPECT_EQ(window().UsrFilePath(), open);
    if (operation.kept) {
        EXPECT_TRUE(operation.kept(*this));
    }

    swept_->mendAndRun([&] { (operation.retry ? operation.retry : operation.run)(*this); }, own);
    EXPECT_TRUE(operation.done(*this)) << scriptedUi().messageTexts().join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SettingSweep,
                         testing::Combine(testing::Range<size_t>(0, operations().size()),
                                          testing::ValuesIn(kSurroundings)),
                         [](const testing::TestParamInfo<SettingSweep::ParamType>& info) {
                             return std::string(operations()[std::get<0>(info.param)].name) + '_'
                                 + nameOf(std::get<1>(info.param));
                         });
