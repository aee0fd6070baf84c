// fStep: opening a step table of a user or reference step file into a step
// window, switching a window to another table of its file, and clearing a
// window. An open reads into a new step program from new working copies and
// puts them in place of the window's only once the table was read and its
// password given: a refused open leaves the window as it was.

#include "fStep.h"

#include "ProgramState.h"
#include "exchange/SelectionVisibility.h"
#include "exchange/StagedWorkingCopies.h"
#include "fInpMemo.h"
#include "fMain.h"
#include "grid/StepColumns.h"
#include "mMOD.h"

#include "stepeditor/messages/MessageNumbers.h"

#include "common/UserFile.h"
#include "common/mMODCOMMON.h"
#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "datamodel/io/TableLayout.h"
#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/colclsStep.h"
#include "dialogs/clsSelectKino.h"
#include "dialogs/clsSelectTable.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/CompanionFile.h"
#include "platform/files/ReplacementJournal.h"
#include "platform/files/WorkingCopiesOf.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/Trap.h"

#include <QComboBox>
#include <QFileInfo>

namespace QelmStp {

namespace {

namespace common = QelmCommon::mMODCOMMON;

using Telva27::kTableSize;
constexpr int64_t kStepFileSize = 65536;
// The first table a step program may be in (table 0 holds the header).
constexpr int32_t kFirstTable = kTableSize + 1;

// What a file named as a step file is told when its note file would be itself.
QString ownNoteFileProblem()
{
    return QStringLiteral(
        "The notes of a step file are kept in the file of its name with the extension BIN, and for this "
        "file that is the file itself: it is a note file, not a step file. Open the step file (*.stp) "
        "of its name instead.");
}

// Why no step file can be read when the function lists are missing.
const QString kNoFunctionLists = QStringLiteral(
    "The function lists of the setting archive QEL.e could not be read when the program started, and without "
    "them no step can be shown. Mend or install QEL.e again, then start the program again.");

// Whether `note`, the note file found for `file`, is `file` itself: the data
// model's rule, which its reader and writer refuse such a pair by.
bool isItsOwnNoteFile(const QString& file, const QString& note)
{
    try {
        Telva27::stepfile::refuseOwnNoteFile(file, note);
        return false;
    } catch (const platform::RuntimeError&) {
        return true;
    }
}

// True for a file that can be read and has a step file's size; else False
// after a message naming it.
bool hasStepFileSize(const QString& path)
{
    const QelmCommon::UserFile file = QelmCommon::examineUserFile(path);
    if (!file.readable()) {
        mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation, file.namedProblem());
        return false;
    }
    if (file.size != kStepFileSize) {
        mMOD::ShowMessage(Msg::kWrongSize, MsgKind::kExclamation, path);
        return false;
    }
    return true;
}

// A cell of a step row in the user's words.
QString cellName(int32_t col)
{
    switch (col) {
    case eColRemark: return QStringLiteral("remark");
    case eColOutput: return QStringLiteral("output function");
    case eColLogic: return QStringLiteral("logic");
    case eColDelay: return QStringLiteral("delay");
    default: break;
    }
    const int32_t group = (col - groupColumn(1)) / 3 + 1;
    static const char* const kInGroup[] = {"input function", "state", "relation"};
    return QStringLiteral("%1 of input group %2").arg(QLatin1String(kInGroup[(col - groupColumn(1)) % 3])).arg(group);
}

// An error of `number` whose text names the file it concerns.
platform::RuntimeError fileError(int32_t number, const QString& path)
{
    return platform::RuntimeError(number, platform::RuntimeError::standardText(number) + QStringLiteral(": ") + path);
}

} // namespace

bool fStep::ReadStep(int32_t kind, int32_t position, const QString& path)
{
    // A refusal by the user's surroundings on the way (no room for a working
    // copy, a failing disk, a file gone meanwhile) is told naming the file, in
    // place of the report of a fault and the bare message that reading failed.
    const platform::RefusalTeller refusals = mMOD::TellRefusals(Msg::kReadFailed);
    return Ostrel7::trapped(reporter_, QStringLiteral("ReadStep"), [&]() -> bool {
        // The file, its note file and their copies are read several times
        // over; the folders they stand in are recovered once for all of them.
        const platform::RecoveryScope recovery;
        ProgramState& s = state();
        const bool user = kind == Telva27::eUSR;
        const bool firstOpen = position == 0;
        QString file;
        if (firstOpen) {
            file = ReadDataFile(kind, position, path);
            if (file.isEmpty())
                return false;
        } else {
            file = user ? s.UsrFullFname : s.StdFullFname;
        }
        const platform::WorkingCopiesOf workingCopies(file);
        // The note file is refused naming it before any copy is made; it
        // holds no more than a step file does.
        const QelmCommon::UserFile note = QelmCommon::examineUserFile(
            platform::existingCompanion(s.file->ReplaceExt(file, QStringLiteral("BIN"))), kStepFileSize);
        if (note.missing) {
            mMOD::ShowMessage(Msg::kNoteFileMissing, MsgKind::kExclamation, note.path);
            return false;
        }
        if (!note.readable()) {
            mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation, note.namedProblem());
            return false;
        }

        // Reading makes the selection lists offer the functions of the new
        // table; they stay so only for an accepted user table.
        Sorvi27::clsSelectKino& kino = *s.selectKino;
        SelectionVisibility lists(kino);
        StagedWorkingCopies copies(reporter_, kind);
        auto program = std::make_shared<Telva27::colclsStep>();
        if (!ReadStepData(kind, file, position, firstOpen, *program, copies)) {
            if (refusals.told())
                return false;
            // A damaged file is told what is wrong with it; after a fault the
            // report came first.
            const QString damage = program->ReadRefusal();
            mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation,
                              damage.isEmpty() ? file : QelmCommon::fileAndProblem(file, damage));
            return false;
        }
        if (!ExactProgram(*program, file, position))
            return false;
        if (!ExactPassword(*program, firstOpen)) {
            mMOD::ShowMessage(Msg::kPasswordRefused, MsgKind::kCritical);
            return false;
        }

        // The reference window is made by its first open; its start clears
        // it and removes the reference working copies of before, so the new
        // ones take their place after it.
        fStep& target = user ? *s.frmUsr : *s.frmStd;
        const bool wasLoaded = target.IsLoaded();
        target.setSTDUSR(kind);
        if (!wasLoaded)
            target.Show();
        if (firstOpen)
            copies.install();
        if (user)
            lists.keep();
        else
            s.functionsStd = lists.putBack();
        (user ? s.UsrFullFname : s.StdFullFname) = file;
        (user ? s.stepUsr : s.stepStd) = program;
        if (!user)
            fInpMemo::UnloadReferenceMemo(s);
        target.showReadProgram(kind, position, *program);
        kino.UnLoadStepForms();
        kino.LoadStepForms();
        if (user)
            target.Delete_dicUndoFiles();
        if (!wasLoaded)
            main_.ArrangeTiled();
        if (user)
            target.TellUnsavableSteps(file, position);
        return true;
    });
}

void fStep::TellUnsavableSteps(const QString& file, int32_t position)
{
    Ostrel7::trapped(reporter_, QStringLiteral("TellUnsavableSteps"), [&] {
        // The judge is asked of every row as a save asks it, so the steps
        // told are the ones a save would stop at.
        const platform::grid::GridData& g = fg_->data();
        const StepCellJudge& judge = cells_->judge();
        int32_t first = 0;
        StepCellJudge::Verdict refusal;
        int32_t refused = 0;
        for (int32_t row = 1; row <= kStepRows; ++row) {
            const StepCellJudge::Verdict verdict = judge.judgeRow(rowViewsOf(g, row), StepCellJudge::Stage::Saving);
            if (!verdict)
                continue;
            if (refused++ == 0) {
                first = row;
                refusal = verdict;
            }
        }
        if (refused == 0)
            return;
        QString step = QStringLiteral("Table %1, step %2").arg((position - 1) / kTableSize).arg(first);
        if (refusal.col > eColStep) {
            step += QStringLiteral(", ") + cellName(refusal.col);
            if (const QString& text = g.textAt(first, refusal.col); !text.isEmpty())
                step += QStringLiteral(" \"%1\"").arg(text);
        }
        // What the save would say of the cell, on one line.
        const QString wrong = mMOD::MessageText(refusal.message, refusal.x1, refusal.x2)
                                  .replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" "));
        QString told = step + QStringLiteral(": ") + wrong;
        if (refused > 1)
            told += QStringLiteral("\r\nIt is the first of %1 such steps in this table.").arg(refused);
        mMOD::ShowMessage(Msg::kUnsavableSteps, MsgKind::kExclamation, QelmCommon::fileAndProblem(file, told));
    });
}

void fStep::showReadProgram(int32_t kind, int32_t position, const Telva27::colclsStep& program)
{
    exchange_->PasteData(program);
    ControlChange(false);
    currentStarting_ = position;
    setWindowTitle(CreateMyCaption(kind));
    cboTable_->setEnabled(false);
    showLoadedTable();
    cboTable_->setEnabled(true);
}

void fStep::showLoadedTable()
{
    cboTable_->setCurrentIndex(currentStarting_ > kTableSize ? currentStarting_ / kTableSize - 1 : 0);
}

QString fStep::ReadDataFile(int32_t kind, int32_t& position, const QString& path)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ReadDataFile"), [&]() -> QString {
        // A file named on the command line opens at table 1 whatever its
        // extension, once it is a file of a step file's size; never one that
        // would be its own note file, read as its own notes and written over
        // by them on the next save.
        if (!path.isEmpty()) {
            if (!hasStepFileSize(path))
                return {};
            const QString note = platform::existingCompanion(state().file->ReplaceExt(path, QStringLiteral("BIN")));
            if (isItsOwnNoteFile(path, note)) {
                mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation,
                                  QelmCommon::fileAndProblem(path, ownNoteFileProblem()));
                return {};
            }
            position = kFirstTable;
            return path;
        }
        const QString file = GetSettingFile(kind);
        if (file.isEmpty())
            return {};
        const int32_t chosen = state().selectTable->SelectStartingLocation(false, -1);
        if (chosen == -1)
            return {};
        position = chosen;
        return file;
    });
}

QString fStep::GetSettingFile(int32_t kind)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("GetSettingFile"), [&]() -> QString {
        ProgramState& s = state();
        const QString& open = kind == Telva27::eSTD ? s.StdFullFname : s.UsrFullFname;
        platform::FileDialogRequest request;
        request.title = s.resource->Res(kind == Telva27::eSTD ? 190 : 191);
        request.filter = QStringLiteral("stp file (*.stp)|*.stp");
        request.initialFolder = open.isEmpty() ? s.InitialPath : QFileInfo(open).absolutePath();
        const QString chosen = platform::ui().openFileName(request);
        if (chosen.isEmpty() || !ExactFile(chosen))
            return {};
        return chosen;
    });
}

bool fStep::ExactFile(const QString& path)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExactFile"), [&] {
        if (path.isEmpty())
            return false;
        // Files come from other systems in either letter case.
        const QFileInfo info(path);
        if (info.suffix().toUpper() != QLatin1String("STP")) {
            mMOD::ShowMessage(Msg::kWrongExtension, MsgKind::kExclamation, path);
            return false;
        }
        return hasStepFileSize(path);
    });
}

bool fStep::ReadStepData(int32_t kind, const QString& file, int32_t position, bool firstOpen,
                         Telva27::colclsStep& program, StagedWorkingCopies& copies)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ReadStepData"), [&] {
        ProgramState& s = state();
        QString stepCopy;
        QString noteCopy;
        if (firstOpen) {
            copies.stage(file, platform::existingCompanion(s.file->ReplaceExt(file, QStringLiteral("BIN"))));
            stepCopy = copies.stepCopy();
            noteCopy = copies.noteCopy();
        } else {
            // Another table of the open file: its working copies hold what was saved during the run.
            stepCopy = common::CreateStepTempName(reporter_, kind, true);
            noteCopy = common::CreateStepTempName(reporter_, kind, false);
        }
        return program.ReadData(stepCopy, noteCopy, position, s.selectKino->stpout(), s.selectKino->stpinp());
    });
}

bool fStep::ExactProgram(const Telva27::colclsStep& program, const QString& file, int32_t position)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExactProgram"), [&] {
        ProgramState& s = state();
        // Without the function lists (the setting archive could not be read at
        // start) no step can be shown: the file is not to blame.
        if (s.selectKino->stpout().Count() == 0) {
            mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation,
                              QelmCommon::fileAndProblem(file, kNoFunctionLists));
            return false;
        }
        const int32_t row = program.FirstUnshownRow(s.selectKino->stpout(), s.selectKino->stpinp());
        if (row == 0)
            return true;
        const int32_t table = (position - 1) / kTableSize;
        mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation,
                          QStringLiteral("%1\r\nTable %2, step %3").arg(file).arg(table).arg(row));
        return false;
    });
}

bool fStep::ExactPassword(const Telva27::colclsStep& program, bool firstOpen)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ExactPassword"), [&] {
        if (program.Password().isEmpty() || !firstOpen)
            return true;
        ProgramState& s = state();
        QString answer;
        for (;;) {
            // The last answer comes back to be corrected.
            answer = platform::ui().inputBox(s.resource->Res(413), s.AppName, answer);
            if (answer.isEmpty())
                return false;
            if (answer == program.Password())
                return true;
            mMOD::ShowMessage(Msg::kWrongPassword, MsgKind::kExclamation);
        }
    });
}

void fStep::NewOp()
{
    Ostrel7::trapped(reporter_, QStringLiteral("NewOp"), [&] {
        ProgramState& s = state();
        const bool user = stdUsr_ == Telva27::eUSR;
        if (user) {
            if (fInpMemo::RefuseWhileOpen(s) || !SaveCheck())
                return;
            s.UsrFullFname.clear();
            // A new program offers no function yet.
            Sorvi27::clsSelectKino& kino = *s.selectKino;
            kino.setStepFlags({});
            kino.UnLoadStepForms();
            kino.LoadStepForms();
        }
        exchange_->ClearAll();
        cboTable_->setEnabled(false);
        cboTable_->setCurrentIndex(0);
        ControlChange(false);
        setWindowTitle(QStringLiteral("STEP SEQUENCE"));
        currentStarting_ = 0;
        layout_->Format_fg(s.DoesViewRemarkColumn, s.RemarkColumnWidth);
        fg_->setTopRow(1);
        fg_->data().Select(1, 1);
        if (isVisible())
            fg_->setFocus();
        Delete_dicUndoFiles();
        if (user)
            s.stepUsr = std::make_shared<Telva27::colclsStep>();
        DeleteTemporaryFiles();
        if (!(s.frmStd && s.frmStd->IsLoaded()))
            main_.ArrangeTiled();
    });
}

void fStep::DeleteTemporaryFiles()
{
    const bool deleted = Ostrel7::trapped(
        reporter_, QStringLiteral("DeleteTemporaryFiles"),
        [&] {
            const int32_t kind = stdUsr_ == Telva27::eUSR ? Telva27::eUSR : Telva27::eSTD;
            const QString files[] = {common::CreateStepTempName(reporter_, kind, true),
                                     common::CreateStepTempName(reporter_, kind, false)};
            for (const QString& path : files)
                mMOD::Del(path);
            Delete_dicUndoFiles();
            // A copy that stayed would be read by the next table switch as if it were the open file's.
            for (const QString& path : files) {
                if (QFileInfo::exists(path))
                    throw fileError(platform::errPathFileAccess, path);
            }
            return true;
        },
        false);
    if (!deleted)
        mMOD::ShowMessage(Msg::kQuitAndReload, MsgKind::kCritical);
}

bool fStep::SaveCheck()
{
    return Ostrel7::trapped(
        reporter_, QStringLiteral("SaveCheck"),
        [&] {
            if (!changed_)
                return true;
            switch (mMOD::ShowMessage(Msg::kSaveUnsaved, MsgKind::kYesNoCancel).toInt()) {
            case platform::vbYes: return SaveStepData(0);
            case platform::vbNo: return true;
            default: return false;
            }
        },
        false);
}

void fStep::cboTable_Click()
{
    if (!cboTable_->isEnabled())
        return;
    const int32_t chosen = cboTable_->currentIndex();
    if (stdUsr_ == Telva27::eUSR && fInpMemo::RefuseWhileOpen(state())) {
        showLoadedTable();
        return;
    }
    if (stdUsr_ == Telva27::eUSR && changed_) {
        switch (mMOD::ShowMessage(Msg::kSaveChanges, MsgKind::kYesNoCancel).toInt()) {
        case platform::vbYes:
            if (!SaveStepData(0)) {
                showLoadedTable();
                return;
            }
            break;
        case platform::vbNo: ControlChange(false); break;
        default:
            // The list goes back to the table the grid shows.
            showLoadedTable();
            return;
        }
    }
    if (!ReadStep(stdUsr_, (chosen + 1) * kTableSize + 1, QString()))
        showLoadedTable();
    if (stdUsr_ == Telva27::eUSR)
        Delete_dicUndoFiles();
}

} // namespace QelmStp
