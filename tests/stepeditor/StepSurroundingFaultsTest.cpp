// Every operation of the step editor that writes a file (the user's
// files, the step report, the settings store, Err.log, the working copies), against
// each refusal of the user's surroundings: a full disk, a read-only disk, a
// read-only file and a folder without permission (SurroundingFaults.h). Each
// case lays out its files on the faulty disk, runs the operation as the user
// does and expects: no error report of a fault, a box naming the file and
// what is wrong (the user's file, never one of the program's working copies:
// a refused working copy is told as the user's file's, naming the temporary
// folder), the folder exactly as it was, the edits and the open file
// still the window's; then, the fault mended, the same operation (or the
// user's next try) succeeds.

#include "CopyDialogDriver.h"
#include "ExportDialog.h"
#include "StepEditorFixture.h"
#include "SurroundingFaults.h"
#include "TableChoice.h"
#include "WindowDriver.h"

#include "datamodel/common/Enums.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/grid/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "stepeditor/messages/MessageNumbers.h"
#include "util/method/clsMethod.h"
#include "util/property/SettingsTable.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace testsupport;
using steptest::StepEditorFixture;

class StepSweep;

namespace {

constexpr int kTable = 8192;
constexpr int kOpenTable = 1;    // the table of the demo program the user window shows
constexpr int kOtherTable = 4;   // the table a save into another table chooses
constexpr char kUntouched = 'x'; // the bytes of an existing target that no operation writes
const QString kEditedCell = QStringLiteral("900");
const QString kMemo = QStringLiteral("A memo the save keeps");

QByteArray tableOf(const QString& file, int table) { return readFile(file).mid(table * kTable, kTable); }

QString noteOf(const QString& stp) { return QString(stp).replace(QStringLiteral(".stp"), QStringLiteral(".BIN")); }

// One operation of the sweep.
struct Operation {
    const char* name;
    // Lays out the case's files (those it writes in the faulty folder), opens
    // the user's program and edits it; answers the files the operation writes.
    std::function<QStringList(StepSweep&)> prepare;
    // Runs it as the user does, answering the dialogs it shows.
    std::function<void(StepSweep&)> run;
    // Whether the files now hold what it writes.
    std::function<bool(StepSweep&)> done;
    // The error report it shows on purpose (of a fault of the program), by its module name.
    const char* ownReport = nullptr;
    // What the user tries next once the fault is mended, when it is not run again.
    std::function<void(StepSweep&)> retry = {};
    // For an operation refused its working copies: the user's file the box
    // names (its working copy could not be made), never the working copy.
    std::function<QString(StepSweep&)> workingCopiesOf = {};
};

const std::vector<Operation>& operations();

} // namespace

class StepSweep : public StepEditorFixture, public testing::WithParamInterface<std::tuple<size_t, Surrounding>> {
public:
    // What the operations of the table use.
    using StepEditorFixture::dataPath;
    using StepEditorFixture::kPassword;
    using StepEditorFixture::state;
    using StepEditorFixture::userWindow;
    using StepEditorFixture::window;

    void SetUp() override
    {
        StepEditorFixture::SetUp();
        ASSERT_TRUE(start());
        swept_ = std::make_unique<SweptSurroundings>(
            std::get<1>(GetParam()), state().settings->app(), [this] { window().SaveSettings(); },
            [this](const QString& module) { state().method->ErrReg(5, QStringLiteral("a fault"), module); });
    }
    void TearDown() override
    {
        swept_.reset();
        StepEditorFixture::TearDown();
    }

    QString faulty(const char* name) const { return swept_->faulty(name); }

    // Opens table 1 of a copy of the demo program (with its note file) at
    // path in the user window, and edits a cell.
    QString open(const QString& path)
    {
        for (const auto& [demo, copy] : {std::pair{"DEMO.stp", path}, std::pair{"DEMO.BIN", noteOf(path)}}) {
            QFile::remove(copy);
            QFile::copy(demoFile(QLatin1String(demo)), copy);
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        }
        oldStep_ = readFile(path);
        oldNote_ = readFile(noteOf(path));
        scriptedUi().answerInput(QLatin1String(kPassword));
        EXPECT_TRUE(userWindow().ReadStep(0, 0, path));
        userWindow().fg().data().setTextMatrix(6, 4, kEditedCell);
        userWindow().ControlChange(true);
        return path;
    }
    bool editKept() { return userWindow().fg().data().TextMatrix(6, 4) == kEditedCell && userWindow().IsChanged(); }

    // Copies tables 1 to 7 of the open program to target in the copy dialog
    // (table 0 of a step file is never copied).
    void copyTo(const QString& target)
    {
        scriptedUi().answerDialog([target](QDialog& d) {
            for (int i = 1; i < 8; ++i)
                ASSERT_TRUE(dragTable(d, i, i));
            scriptedUi().answerSaveFile(target);
            WindowDriver(d).click(QStringLiteral("btnDestSave"));
        });
        window().toolKey(QStringLiteral("DataCopy"))->trigger();
    }
    bool copied(const QString& target)
    {
        const QString source = state().UsrFullFname;
        return readFile(target).mid(kTable) == oldStep_.mid(kTable)
            && readFile(noteOf(target)).mid(kTable) == oldNote_.mid(kTable) && readFile(source) == oldStep_;
    }

    std::unique_ptr<SweptSurroundings> swept_;
    QByteArray oldStep_;
    QByteArray oldNote_;
};

namespace {

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> all = {
        {"Overwrite",
         [](StepSweep& t) {
             return QStringList{t.open(t.faulty("user.stp")), t.faulty("user.BIN")};
         },
         [](StepSweep& t) { t.userWindow().SaveStepData(0); },
         [](StepSweep& t) { return tableOf(t.faulty("user.stp"), kOpenTable) != t.oldStep_.mid(kTable, kTable); }},
        {"SaveIntoAnotherTable",
         [](StepSweep& t) {
             return QStringList{t.open(t.faulty("user.stp")), t.faulty("user.BIN")};
         },
         [](StepSweep& t) {
             chooseTable(kOtherTable);
             t.userWindow().SaveStepData(2);
         },
         [](StepSweep& t) {
             return tableOf(t.faulty("user.stp"), kOtherTable) != t.oldStep_.mid(kOtherTable * kTable, kTable);
         }},
        {"SaveAsNewFile",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return QStringList{t.faulty("new.stp"), t.faulty("new.BIN")};
         },
         [](StepSweep& t) {
             scriptedUi().answerSaveFile(t.faulty("new.stp"));
             t.userWindow().SaveStepData(1);
         },
         [](StepSweep& t) { return readFile(t.faulty("new.stp")).size() == 8 * kTable; }},
        {"MemoThenOverwrite",
         [](StepSweep& t) {
             const QStringList files{t.open(t.faulty("user.stp")), t.faulty("user.BIN")};
             t.state().stepUsr->setMemo(kMemo);
             return files;
         },
         [](StepSweep& t) { t.userWindow().SaveStepData(0); },
         [](StepSweep& t) {
             return readFile(t.faulty("user.stp")) + readFile(t.faulty("user.BIN")) != t.oldStep_ + t.oldNote_
                 && t.state().stepUsr->Memo() == kMemo;
         }},
        {"StepReport",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return QStringList{t.faulty("step.xlsx")};
         },
         [](StepSweep& t) {
             scriptedUi().answerMessageBox(platform::vbNo); // print what was last saved
             exportWorkbookTo(t.faulty("step.xlsx"));
             t.userWindow().toolKey(QStringLiteral("keyPRINT"))->trigger();
         },
         [](StepSweep& t) { return QFileInfo(t.faulty("step.xlsx")).size() > 0; }},
        {"SettingsStore",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return t.swept_->useFaultyStore();
         },
         [](StepSweep& t) {
             scriptedUi().answerFolder(t.dataPath(QStringLiteral("chosen")));
             t.userWindow()
                 .buttonMenu(QStringLiteral("keyOPEN"))
                 ->findChild<QAction*>(QStringLiteral("InitialPath"))
                 ->trigger();
         },
         [](StepSweep& t) {
             return readFile(platform::settings::filePath(t.state().settings->app()))
                 .contains(QFile::encodeName(t.dataPath(QStringLiteral("chosen"))));
         }},
        {"ErrorLog",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return QStringList{t.swept_->useFaultyErrorLog()};
         },
         [](StepSweep& t) { t.swept_->reportFault("SweptFault"); },
         [](StepSweep& t) { return readFile(t.faulty("Err.log")).contains("SweptFault"); }, "SweptFault"},
        {"OpenWithWorkingCopies",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return QStringList{t.swept_->useFaultyWorkingFolder()};
         },
         // Refused, the open asks no password: the working copies come first.
         [](StepSweep& t) { t.userWindow().ReadStep(Telva27::eSTD, 0, t.dataPath(QStringLiteral("user.stp"))); },
         [](StepSweep& t) { return t.state().StdFullFname == t.dataPath(QStringLiteral("user.stp")); }, nullptr,
         [](StepSweep& t) {
             scriptedUi().answerInput(QLatin1String(StepSweep::kPassword));
             t.userWindow().ReadStep(Telva27::eSTD, 0, t.dataPath(QStringLiteral("user.stp")));
         },
         [](StepSweep& t) { return t.dataPath(QStringLiteral("user.stp")); }},
        {"SaveWithWorkingCopies",
         [](StepSweep& t) {
             const QStringList folder{t.swept_->useFaultyWorkingFolder()};
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return folder;
         },
         [](StepSweep& t) { t.userWindow().SaveStepData(0); },
         [](StepSweep& t) {
             return tableOf(t.dataPath(QStringLiteral("user.stp")), kOpenTable) != t.oldStep_.mid(kTable, kTable);
         },
         nullptr,
         {},
         [](StepSweep& t) { return t.dataPath(QStringLiteral("user.stp")); }},
        {"CopyToNewFile",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             return QStringList{t.faulty("COPY.stp"), t.faulty("COPY.BIN")};
         },
         [](StepSweep& t) { t.copyTo(t.faulty("COPY.stp")); },
         [](StepSweep& t) { return t.copied(t.faulty("COPY.stp")); }},
        {"CopyOverExistingFile",
         [](StepSweep& t) {
             t.open(t.dataPath(QStringLiteral("user.stp")));
             writeFile(t.faulty("COPY.stp"), QByteArray(8 * kTable, kUntouched));
             writeFile(t.faulty("COPY.BIN"), QByteArray(8 * kTable, kUntouched));
             return QStringList{t.faulty("COPY.stp"), t.faulty("COPY.BIN")};
         },
         [](StepSweep& t) { t.copyTo(t.faulty("COPY.stp")); },
         [](StepSweep& t) { return t.copied(t.faulty("COPY.stp")); }},
    };
    return all;
}

} // namespace

TEST_P(StepSweep, RefusedToldKeptAndDoneOnceMended)
{
    const Operation& operation = operations()[std::get<0>(GetParam())];
    const QStringList files = operation.prepare(*this);
    const QString open = state().UsrFullFname;
    const QString own = QLatin1String(operation.ownReport);
    if (!swept_->refused(
            files, [&] { operation.run(*this); }, own))
        return;
    // A teller shows the program's messages with the icons the program gives them.
    expectIcons(scriptedUi().callsOf(UiCall::MessageBox),
                {{QelmStp::mMOD::MessageText(QelmStp::Msg::kReadFailed), platform::vbExclamation},
                 {QelmStp::mMOD::MessageText(QelmStp::Msg::kSaveFailed), platform::vbCritical},
                 {QelmStp::mMOD::MessageText(QelmStp::Msg::kNoSpace), platform::vbExclamation}});
    if (operation.workingCopiesOf) {
        expectToldWorkingCopyRefusal(besidesTheReportOf(scriptedUi().callsOf(UiCall::MessageBox), own),
                                     operation.workingCopiesOf(*this), files.value(0), swept_->fault().fault());
    }
    EXPECT_TRUE(editKept());
    EXPECT_EQ(state().UsrFullFname, open);

    swept_->mendAndRun([&] { (operation.retry ? operation.retry : operation.run)(*this); }, own);
    EXPECT_TRUE(operation.done(*this));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, StepSweep,
                         testing::Combine(testing::Range<size_t>(0, operations().size()),
                                          testing::ValuesIn(kSurroundings)),
                         [](const testing::TestParamInfo<StepSweep::ParamType>& info) {
                             return std::string(operations()[std::get<0>(info.param)].name) + '_'
                                 + nameOf(std::get<1>(info.param));
                         });
