// fMain: reading the setting tables at start, and opening STD and USR table
// files into the data model through private working copies.

#include "fMain.h"

#include "MessageNumbers.h"
#include "ModelSnapshot.h"
#include "ProgramState.h"
#include "SettingFiles.h"
#include "mMOD.h"

#include "common/UserFile.h"
#include "common/mMODCOMMON.h"
#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/io/FileLimits.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/colclsFunction.h"
#include "dialogs/clsSelectKino.h"
#include "dialogs/clsSelectTable.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/CompanionFile.h"
#include "platform/files/Folders.h"
#include "platform/files/WorkingCopiesOf.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace QelmSet {

namespace {

namespace common = QelmCommon::mMODCOMMON;
using namespace settingfiles;

// An error of `number` whose text names the file it concerns.
platform::RuntimeError fileError(int32_t number, const QString& path)
{
    return platform::RuntimeError(number, platform::RuntimeError::standardText(number) + QStringLiteral(": ") + path);
}

// Tells the user why a file they named can't be read: one that is not there
// with the message `notFound` naming it, anything else as data that failed to
// read, naming it and saying what it is.
void refuseUnreadable(const QelmCommon::UserFile& file, int16_t notFound)
{
    if (file.missing)
        mMOD::ShowMessage(notFound, MsgKind::kExclamation, file.path);
    else
        mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation, file.namedProblem());
}

} // namespace

// Runs at start. When DoneMelt fails, False is answered and no message is shown here. Otherwise
// the eight readers run in order and stop at the first failure. The custom selection is read and
// the setting files deleted last, so the deletion happens only after every table was read.
bool fMain::ReadSettingTables()
{
    ProgramState& s = *state_;
    if (!s.selectKino->DoneMelt())
        return false;
    struct Reader {
        const char* file;
        std::function<bool()> read;
    };
    // Set04.e and Set05.e appear twice: first for the USR custom table, then for the STD one. A
    // failure message names the same file for either kind.
    const Reader readers[] = {
        {"Set01.e", [&] { return s.functions->ReadSet01e(); }}, {"Set02.e", [&] { return s.functions->ReadSet02e(); }},
        {"Set03.e", [&] { return s.functions->ReadSet03e(); }}, {"Set10.e", [&] { return s.functions->ReadSet10e(); }},
        {"Set04.e", [&] { return s.customUsr->ReadSet04e(); }}, {"Set05.e", [&] { return s.customUsr->ReadSet05e(); }},
        {"Set04.e", [&] { return s.customStd->ReadSet04e(); }}, {"Set05.e", [&] { return s.customStd->ReadSet05e(); }},
    };
    for (const Reader& reader : readers) {
        if (!reader.read()) {
            mMOD::ShowMessage(Msg::kAddressInitFailed, MsgKind::kCritical, QString::fromLatin1(reader.file));
            return false;
        }
    }
    // The && short-circuits, so DeleteSettingFiles runs only when ReadCustomSelection succeeded.
    return s.selectKino->ReadCustomSelection() && s.selectKino->DeleteSettingFiles();
}

void fMain::ReadQELMData(int32_t kind, const QString& path)
{
    // A refusal by the user's surroundings on the way (no room for a working
    // copy, a file gone meanwhile) is told naming the file, in place of the
    // bare message that the reading failed.
    const platform::RefusalTeller refusals = mMOD::TellRefusals(Msg::kReadFailed);
    Ostrel7::trapped(*state_->method, QStringLiteral("ReadQELMData"), [&] {
        // An empty path opens the file dialog. A cancelled dialog, or a file that ExactFile
        // rejects, gives an empty name and leaves the model and both loaded paths unchanged.
        const QString file = path.isEmpty() ? GetSettingFile(kind) : path;
        if (file.isEmpty())
            return;
        const platform::WorkingCopiesOf workingCopies(file);
        // The position is worked out, possibly asking the user for a table, before the SEK
        // companion is looked for. A missing SEK file therefore ends the reading only after that
        // choice.
        const int32_t position = GetStartingLocationReading(fileTypeOf(file), kind);

        // An eight-table USR file needs its SEK companion; a one-table file has none.
        QString sekPath;
        if (kind == Telva27::eUSR && upperExtension(file) == QLatin1String("STG")) {
            sekPath = MakeSekfile(file);
            if (sekPath.isEmpty()) {
                // MakeSekfile has already told why the SEK file could not be read; this second
                // message follows it.
                mMOD::ShowMessage(Msg::kSekNotRead, MsgKind::kExclamation);
                return;
            }
        }
        // -1 is what trapped answers when GetStartingLocationReading fails. The reading ends with
        // nothing loaded, but the toolbar buttons are still refreshed.
        if (position == -1) {
            EnableToolButtons();
            return;
        }
        // On success the path of that kind is replaced. For an eight-table USR file the table
        // index is (position - 1) / kEtbFileSize: position 1 gives table 0, and position 1 + 3 *
        // kEtbFileSize gives table 3.
        if (ReadModelData(kind, file, position, sekPath)) {
            (kind == Telva27::eSTD ? stdFilePath_ : usrFilePath_) = file;
            // An overwrite goes back into the table the data came from.
            if (kind == Telva27::eUSR && fileTypeOf(file) == Telva27::eSTG)
                usrTableIndex_ = (position - 1) / kEtbFileSize;
            SetCaption();
        } else if (!refusals.told()) {
            mMOD::ShowMessage(Msg::kReadFailed, MsgKind::kExclamation);
        }
        // The buttons are refreshed whether the reading succeeded or failed.
        EnableToolButtons();
    });
}

// The dialog starts in the folder of the file of this kind already loaded, or in StdReadingPath
// when none is loaded. The chosen type is remembered as filter index 1 for ETB and 2 otherwise. It
// is saved only when ExactFile accepts the file, so a rejected or cancelled choice changes no
// setting.
QString fMain::GetSettingFile(int32_t kind)
{
    ProgramState& s = *state_;
    return Ostrel7::trapped(*s.method, QStringLiteral("GetSettingFile"), [&]() -> QString {
        const bool usr = kind == Telva27::eUSR;
        const QString& loaded = usr ? usrFilePath_ : stdFilePath_;
        platform::FileDialogRequest request;
        request.title = s.resource->Res(usr ? 68 : 67);
        request.filter = kSettingFilter;
        request.filterIndex = usr ? s.PrevUsr_ExtFilterIndex : s.PrevStd_ExtFilterIndex;
        request.initialFolder = loaded.isEmpty() ? s.StdReadingPath : parentFolder(loaded);
        const QString chosen = platform::ui().openFileName(request);
        if (chosen.isEmpty() || !ExactFile(chosen))
            return {};
        (usr ? s.PrevUsr_ExtFilterIndex : s.PrevStd_ExtFilterIndex) = fileTypeOf(chosen) == Telva27::eETB ? 1 : 2;
        mMOD::SaveRegSettings(s);
        return chosen;
    });
}

// The checks run in order: extension, then readability, then size. The first failure shows its own
// message and answers False. The size must equal EtbFileSize or StgFileSize exactly, so a file
// even one byte longer is refused.
bool fMain::ExactFile(const QString& path)
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("ExactFile"), [&] {
        if (path.isEmpty())
            return false;
        // Files come from other systems in either letter case.
        const QString extension = upperExtension(path);
        // upperExtension makes "table.etb" pass as "ETB".
        if (extension != QLatin1String("ETB") && extension != QLatin1String("STG")) {
            mMOD::ShowMessage(Msg::kWrongExtension, MsgKind::kExclamation, path);
            return false;
        }
        const QelmCommon::UserFile file = QelmCommon::examineUserFile(path);
        if (!file.readable()) {
            refuseUnreadable(file, Msg::kFileNotFoundCannotLoad);
            return false;
        }
        const bool etb = extension == QLatin1String("ETB");
        if (file.size != (etb ? state_->EtbFileSize : state_->StgFileSize)) {
            mMOD::ShowMessage(etb ? Msg::kWrongEtbSize : Msg::kWrongStgSize, MsgKind::kExclamation, path);
            return false;
        }
        return true;
    });
}

// Positions are 1-based byte offsets of a table in the file. Type 0 always starts at 1. Type 1
// lets SelectStartingLocation choose a table. Any other type gives 0. A failure inside the lambda
// is trapped and answered as -1.
int32_t fMain::GetStartingLocationReading(int32_t fileType, int32_t kind)
{
    return Ostrel7::trapped(
        *state_->method, QStringLiteral("GetStartingLocationReading"),
        [&]() -> int32_t {
            switch (fileType) {
            case 0: return 1;
            case 1: return state_->selectTable->SelectStartingLocation(true, kind);
            default: return 0;
            }
        },
        -1);
}

QString fMain::MakeSekfile(const QString& path)
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("MakeSekfile"), [&]() -> QString {
        // The wanted name is the table file's path with its extension replaced by SEK. The answer
        // is sek.path as examineUserFile reports it, not necessarily the wanted name.
        const QString wanted = state_->file->ReplaceExt(path, QStringLiteral("SEK"));
        const QelmCommon::UserFile sek =
            QelmCommon::examineUserFile(platform::existingCompanion(wanted), Telva27::filelimits::kSekFile);
        if (!sek.readable()) {
            refuseUnreadable(sek, Msg::kFileNotFoundCannotRead);
            return {};
        }
        return sek.path;
    });
}

bool fMain::ReadModelData(int32_t kind, const QString& file, int32_t position, const QString& sekPath)
{
    ProgramState& s = *state_;
    const bool usr = kind == Telva27::eUSR;
    Telva27::colclsOkuri& pitchX = *s.okuri[usr ? eOkuriUsrX : eOkuriStdX];
    Telva27::colclsOkuri& pitchY = *s.okuri[usr ? eOkuriUsrY : eOkuriStdY];

    // The data is read from a working copy on disk, never from the chosen file itself. When no
    // copy could be made, False is answered with nothing in the model touched.
    const QString working = common::CopyFromFDToHD(*s.method, false, kind, file);
    if (working.isEmpty())
        return false;
    // The table must lie whole in the file before anything of it is taken.
    if (int64_t{position} - 1 + kEtbFileSize > QFileInfo(working).size())
        throw fileError(platform::errInputPastEnd, file);

    // A reading that fails part-way puts the earlier table back.
    ModelSnapshot earlier(kind, *s.functions, customOf(kind), pitchX, pitchY);
    // The customize and pitch readers take their data from this kind's parameter temp file, not
    // from the working copy. The two pitch tables sit 512 and 640 bytes after the table's start.
    const QString table = common::CreateParaTempName(*s.method, kind);
    // The && stops at the first reader that fails. restore then puts back all four parts,
    // including those already overwritten, because the snapshot was taken before any of them read.
    const bool read = s.functions->ReadData(static_cast<Telva27::ENUM_USRSTD>(kind), working, position, sekPath)
        && customOf(kind).ReadData(table, position) && pitchX.ReadData(table, position + 512)
        && pitchY.ReadData(table, position + 640);
    if (!read)
        earlier.restore();
    return read;
}

void fMain::DispFileInfo(const QString& path)
{
    ProgramState& s = *state_;
    Ostrel7::trapped(*s.method, QStringLiteral("DispFileInfo"), [&] {
        const QFileInfo info(path);
        // A missing file throws an error whose text names the path; trapped receives it in place
        // of the information box.
        if (!info.exists())
            throw fileError(platform::errFileNotFound, path);
        const QString updated = QLocale::system().toString(info.lastModified(), QLocale::ShortFormat);
        // The text shows a label and the path, a blank line, then a second label and the
        // modification time in the system's short date format.
        const QString text = s.resource->Res(366) + QLatin1Char(' ') + path + QStringLiteral("\r\n\r\n")
            + s.resource->Res(367) + QLatin1Char(' ') + updated;
        platform::ui().messageBox(text, platform::vbInformation | platform::vbOKOnly, mMOD::ProgramName());
    });
}

void fMain::DeleteTempFiles()
{
    ProgramState& s = *state_;
    Ostrel7::trapped(*s.method, QStringLiteral("DeleteTempFiles"), [&] {
        // The files deleted are the USR and STD parameter temp files and the SEK working copy.
        // Empty or absent paths are skipped.
        const QString files[] = {common::CreateParaTempName(*s.method, Telva27::eUSR),
                                 common::CreateParaTempName(*s.method, Telva27::eSTD), sekWorkingCopy()};
        for (const QString& path : files) {
            if (path.isEmpty() || !QFileInfo::exists(path))
                continue;
            // A file that cannot be removed throws, naming it, and the files after it in the list
            // are not tried.
            if (!QFile::remove(path))
                throw fileError(platform::errPathFileAccess, path);
        }
    });
}

} // namespace QelmSet
