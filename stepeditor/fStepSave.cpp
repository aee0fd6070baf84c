// fStep: saving the user's step program. The grid is checked, turned into a
// new step program, and written by the data model into the images of the
// working copies, which become copies beside them; once those images read
// back as the grid stands, they replace the target's pair all together, and
// the copies take the working copies' place. A REM mark on a row without an
// output is no part of what the file keeps: the save takes it from the grid,
// so that the window shows what the next open shows. A save that stops
// anywhere leaves the user's files, the working copies, the window's file and
// its table as they were, and answers False, so the caller keeps the edits.
// A save refused by the user's surroundings (a full disk, a read-only file, a
// link another user made) is told naming the file, as a warning of the
// program's own.

#include "fStep.h"

#include "ProgramState.h"
#include "exchange/StagedWorkingCopies.h"
#include "mMOD.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "common/mMODCOMMON.h"
#include "datamodel/common/Enums.h"
#include "datamodel/io/TableLayout.h"
#include "datamodel/steps/StepFileFormat.h"
#include "datamodel/steps/colclsStep.h"
#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectKino.h"
#include "dialogs/clsSelectTable.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/CompanionFile.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/Folders.h"
#include "platform/files/RegularFile.h"
#include "platform/files/ReplacementJournal.h"
#include "platform/files/WorkingCopiesOf.h"
#include "platform/text/Trim.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/Trap.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace QelmStp {

namespace {

namespace common = QelmCommon::mMODCOMMON;

using Telva27::kTableSize;
// A new file holds its program in table 1.
constexpr int32_t kFirstTable = kTableSize + 1;
// A step file and a note file are whole files of tables; nothing larger is copied.
constexpr int64_t kLargestCopy = Telva27::stepfile::kFileSize;

// Whether a step file would be named as its own note file: the two would be one file.
bool isNoteFileName(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("BIN"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool fStep::SaveStepData(int32_t mode)
{
    // A refusal by the user's surroundings is told as it is met, naming the
    // file; the files are then as they were and the edits stay in the grid.
    const platform::RefusalTeller refusals = mMOD::TellRefusals(Msg::kSaveFailed);
    return Ostrel7::trapped(reporter_, QStringLiteral("SaveStepData"), [&] {
        // The reference window shows a program, it never writes one.
        if (stdUsr_ != Telva27::eUSR)
            return false;
        std::shared_ptr<Telva27::colclsStep> converted;
        if (!ExactInput(&converted))
            return false;
        // The save reads and writes files of two folders several times over:
        // each folder is recovered once for all of them.
        const platform::RecoveryScope recovery;
        ProgramState& s = state();
        const bool newFile = s.UsrFullFname.isEmpty();
        if (newFile && mode == 1)
            mode = 0;
        // The file and the table become the window's only once they were written.
        QString target = s.UsrFullFname;
        if (newFile || mode == 1) {
            target = GetSavingFullFname(s.UsrFullFname);
            if (target.isEmpty())
                return false;
        }
        const platform::WorkingCopiesOf workingCopies(target);
        if (isNoteFileName(target)) {
            mMOD::ShowMessage(Msg::kWrongExtension, MsgKind::kExclamation, target);
            return false;
        }
        const int32_t position = GetStargingPosition(newFile, mode);
        if (position == -1)
            return false;
        // ExactInput converted every row in the walk that judged it; only
        // modal questions came since, so the grid still stands as converted.
        if (!converted) {
            mMOD::ShowMessage(Msg::kInformationNotSet, MsgKind::kCritical);
            return false;
        }
        StepExchange::TakeOver(s.stepUsr, std::move(converted));
        if (!BeReadyDrive(target))
            return false;
        StagedWorkingCopies copies(reporter_, Telva27::eUSR);
        if (!WriteWorkingCopies(copies, position, newFile)) {
            if (!refusals.told())
                mMOD::ShowMessage(Msg::kSaveFailed, MsgKind::kCritical);
            return false;
        }
        // What is about to replace the user's files must open as the grid stands.
        if (!ProveSaved(copies.stepImage(), copies.noteImage(), position))
            return false;
        // Told a refusal, the user has nothing to reload: the files are as
        // they were.
        if (!CopyFiles(copies, target)) {
            if (!refusals.told())
                mMOD::ShowMessage(Msg::kWorkingCopiesFailed, MsgKind::kCritical);
            return false;
        }
        // The marks the file does not keep leave the grid with the save.
        exchange_->DropUnkeptREM();
        s.UsrFullFname = target;
        currentStarting_ = position;
        setWindowTitle(CreateMyCaption(0));
        cboTable_->setEnabled(false);
        showLoadedTable();
        cboTable_->setEnabled(true);
        ControlChange(false);
        return true;
    });
}

bool fStep::WriteWorkingCopies(StagedWorkingCopies& copies, int32_t position, bool newFile)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("WriteWorkingCopies"), [&] {
        ProgramState& s = state();
        // The table goes into the images of the open file's working copies,
        // so that its other tables are kept; a new file is made whole.
        QByteArray step;
        QByteArray note;
        if (!newFile) {
            step = platform::readWholeFile(common::CreateStepTempName(reporter_, Telva27::eUSR, true), kLargestCopy);
            note = platform::readWholeFile(common::CreateStepTempName(reporter_, Telva27::eUSR, false), kLargestCopy);
        }
        if (!s.stepUsr->MakeImages(step, note, position, newFile, s.selectKino->stpout(), s.selectKino->stpinp()))
            return false;
        copies.write(step, note);
        return true;
    });
}

QString fStep::GetSavingFullFname(const QString& current)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("GetSavingFullFname"), [&]() -> QString {
        ProgramState& s = state();
        platform::FileDialogRequest request;
        request.title = s.resource->Res(188);
        request.filter = s.resource->Res(187);
        const QFileInfo info(current);
        const bool inFolder = !current.isEmpty() && info.absoluteDir().exists();
        request.initialFolder = inFolder ? info.absolutePath() : s.InitialPath;
        request.fileName = current.isEmpty() ? QString() : info.fileName();
        request.defaultSuffix = QStringLiteral("stp");
        return platform::ui().saveFileName(request);
    });
}

int32_t fStep::GetStargingPosition(bool newFile, int32_t mode)
{
    return Ostrel7::trapped(
        reporter_, QStringLiteral("GetStargingPosition"),
        [&]() -> int32_t {
            if (newFile)
                return kFirstTable;
            switch (mode) {
            case 0:
            case 1:
                // Only a table of the file is a place to write; never the header.
                return currentStarting_ > kTableSize ? currentStarting_ : -1;
            case 2: return state().selectTable->SelectStartingLocation(false, -1);
            default: return -1;
            }
        },
        int32_t{-1});
}

bool fStep::BeReadyDrive(const QString& target)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("BeReadyDrive"), [&] {
        // The place is ready when the folder the file goes into is there (a
        // removable medium mounted, a network share reachable). A file where
        // that folder belongs is no medium to insert: it is refused, naming it.
        const QString folder = QFileInfo(target).absolutePath();
        if (!platform::folders::fileInTheWay(folder).isEmpty())
            platform::throwErrno(ENOTDIR, target, platform::FileAccess::Write);
        for (;;) {
            if (state().file->IsExistDir(folder))
                return true;
            if (mMOD::ShowMessage(Msg::kInsertFd, MsgKind::kExclamationOkCancel).toInt() != platform::vbOK)
                return false;
        }
    });
}

bool fStep::CopyFiles(const StagedWorkingCopies& copies, const QString& target)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("CopyFiles"), [&] {
        ProgramState& s = state();
        if (platform::Trim(target).isEmpty()) {
            mMOD::ShowMessage(Msg::kFileNameLost, MsgKind::kExclamation);
            return false;
        }
        const QString noteTarget = platform::existingCompanion(s.file->ReplaceExt(target, QStringLiteral("BIN")));
        // Both files are measured before either is replaced.
        if (!s.print->CheckFreeSpace(copies.stepCopy(), target))
            throw platform::noRoomFor(target);
        if (!s.print->CheckFreeSpace(copies.noteCopy(), noteTarget))
            throw platform::noRoomFor(noteTarget);
        // Only the user's pair is replaced durably, all or nothing. The new
        // copies then take the working copies' place, so that a later table
        // switch reads exactly what the file holds; should the pair not be
        // replaced, the working copies of before are put back.
        platform::FileReplacement files;
        files.stage(target, copies.stepImage());
        files.stage(noteTarget, copies.noteImage());
        StagedWorkingCopies::Exchange working(reporter_, Telva27::eUSR, copies.stepCopy(), copies.noteCopy());
        files.commit();
        working.keep();
        return true;
    });
}

} // namespace QelmStp
