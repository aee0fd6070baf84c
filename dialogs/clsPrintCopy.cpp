// clsPrint: the table copy between files and the free-space check made before
// a saved file is copied over its target.

#include "clsPrint.h"

#include "LibraryState.h"
#include "MessageNumbers.h"
#include "fCopyData.h"
#include "mMOD.h"

#include "platform/errors/RuntimeError.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <limits>

namespace Sorvi27 {

namespace {

using platform::RuntimeError;

RuntimeError pathError(int32_t number, const QString& path)
{
    return RuntimeError(
        number, QStringLiteral("%1: %2").arg(RuntimeError::standardText(number), QDir::toNativeSeparators(path)));
}

// A path of another machine's share, which is not measured.
bool isNetworkPath(const QString& path)
{
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

} // namespace

int64_t clsPrint::bytesFreeIn(const QString& folder) const
{
    if (freeSpaceOf)
        return freeSpaceOf(folder);
    // Linux has no drive letters: the file system is the one the folder lies on.
    // A folder that is not there (gone since it was chosen, or a file in its
    // place) has no room to measure, and asks none: what is written there is
    // refused by the file layer, in one box naming the cause.
    if (!QFileInfo(folder).isDir())
        return std::numeric_limits<int64_t>::max();
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        throw pathError(platform::errDiskNotReady, folder);
    return storage.bytesAvailable();
}

bool clsPrint::CheckFreeSpace(const QString& sSrcFullFname, const QString& sDestFullFname)
{
    const QString label = QStringLiteral("CheckFreeSpace sScrFullFname=") + sSrcFullFname
        + QStringLiteral(" sDestFullFname=") + sDestFullFname;
    return Ostrel7::trapped(state_->reporter(), label, [&] {
        // Replacing a file needs no more room than it takes already.
        if (QFileInfo(sDestFullFname).isFile() || isNetworkPath(sDestFullFname))
            return true;
        const QFileInfo source(sSrcFullFname);
        if (!source.isFile())
            throw pathError(platform::errFileNotFound, sSrcFullFname);
        return bytesFreeIn(QFileInfo(sDestFullFname).absolutePath()) >= source.size();
    });
}

void clsPrint::CopyData(ENUM_STGorSTP eSTGorSTP, const QString& sSrcFileFullFname, bool IsChangedSrc,
                        const QString& sProgramFile)
{
    // The copy reads the files as saved on disk, not the caller's edits.
    if (IsChangedSrc && mMOD::ShowMessage(Msg::kSourceChanged, MsgKind::kYesNoDefaultNo).toInt() != platform::vbYes)
        return;
    fCopyData dialog;
    dialog.setFreeSpace([this](const QString& folder) { return bytesFreeIn(folder); });
    dialog.setLastSaveFolder(copyFolder_);
    dialog.setSrcFileFullFname(sSrcFileFullFname);
    dialog.setProgramFile(sProgramFile);
    dialog.setSTGorSTP(eSTGorSTP);
    dialog.Form_Load();
    platform::ui().runDialog(dialog);
    copyFolder_ = dialog.lastSaveFolder();
}

} // namespace Sorvi27
