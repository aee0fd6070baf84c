/*
 * Fills the dialog record from OpenDialog's arguments, turns it into a Ui service request, and
 * reads back the chosen path, its file name and the filter entry in force. The caller's
 * NUL-separated filter is joined with '|' and extended with the All Files entry before the request
 * is built. chosenFilterIndex later reads the patterns out of that joined text in description and
 * pattern pairs. Captions and placement are stored in mDialog before request() reads them back
 * from there.
 */
#include "clsDialogOpenSave.h"

#include "mDialog.h"

#include "platform/errors/RuntimeError.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Ostrel7 {

namespace {

// The file buffer the dialog record has always had.
constexpr int kFileBufferBytes = 1024;

bool patternMatches(const QString& patterns, const QString& fileName)
{
    // Patterns are split on ';', trimmed, and empty ones skipped; e.g. "*.txt; *.csv" matches
    // "a.csv".
    for (const QString& raw : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = raw.trimmed();
        // "*.*" has always meant every file, with or without a dot.
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
            return true;
        if (!pattern.isEmpty() && QDir::match(pattern, fileName))
            return true;
    }
    return false;
}

} // namespace

// E.g. "Text\0*.txt" gives "Text|*.txt|All Files|*.*", and an empty filter gives "All Files|*.*"
// alone.
QString clsDialogOpenSave::filterList(const QString& sFilter)
{
    QStringList parts;
    if (!sFilter.isEmpty())
        parts = sFilter.split(QChar(u'\0'));
    parts << QStringLiteral("All Files") << QStringLiteral("*.*");
    return parts.join(QLatin1Char('|'));
}

// The Ui service answers only the path: the entry in force is the one asked
// for when the file fits it, else the first entry the file fits.
int32_t clsDialogOpenSave::chosenFilterIndex(const QString& filter, int32_t requested, const QString& path)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    const QString name = QFileInfo(path).fileName();
    // Counts whole pairs only, so an odd trailing part is ignored.
    const int32_t entries = static_cast<int32_t>(parts.size() / 2);
    if (requested >= 1 && requested <= entries && patternMatches(parts[2 * (requested - 1) + 1], name))
        return requested;
    // E.g. with "Text|*.txt|All Files|*.*", requested 1 and "a.csv": *.txt does not fit, so the
    // loop returns 2.
    for (int32_t i = 1; i <= entries; ++i)
        if (patternMatches(parts[2 * (i - 1) + 1], name))
            return i;
    // When no entry fits, the requested index is kept, even one outside the list.
    return requested;
}

// The dialog the record and the shared captions and placement describe.
platform::FileDialogRequest clsDialogOpenSave::request() const
{
    // Every bit of the flag must be set, so the combined check below needs both the hook bit and
    // the Explorer bit.
    const auto has = [&](int32_t flag) { return (record_.flags & flag) == flag; };
    platform::FileDialogRequest request;
    request.title = record_.title;
    request.filter = record_.filter;
    request.filterIndex = record_.filterIndex;
    request.initialFolder = record_.initialDir;
    request.fileName = record_.file;
    request.defaultSuffix = record_.defExt;
    request.confirmOverwrite = has(kDlgOverwritePrompt);
    request.mustExist = has(kDlgFileMustExist);
    request.resolveLinks = !has(kDlgNoDereferenceLinks);
    request.showHidden = has(kDlgForceShowHidden);
    // Without both bits, the service's own labels and placement are used.
    if (has(kDlgEnableHook | kDlgExplorer)) {
        request.acceptLabel = mDialog::okCaption();
        request.fileNameLabel = mDialog::labelCaption();
        request.placement = static_cast<platform::DialogPlacement>(mDialog::placement());
    }
    return request;
}

QString clsDialogOpenSave::OpenDialog(int32_t eVALUE, QWidget* hwnd, const QString& sDlgTitle, int32_t lFlags,
                                      const QString& sFilter, const QString& sInitialDir, const QString& sInitialFile,
                                      const QString& sDefExt, int32_t lFilterIndex, const QString& sOKCaption,
                                      const QString& sstc3Caption, int32_t eDlgPosition)
{
    record_.owner = hwnd;
    record_.title = sDlgTitle;
    record_.flags = lFlags;
    record_.initialDir = sInitialDir;
    record_.defExt = sDefExt;
    record_.filterIndex = lFilterIndex;
    record_.filter = filterList(sFilter);
    // Measured in CP932 bytes, not characters; the other record fields have already been replaced
    // when this throws.
    if (platform::cp932::byteLength(sInitialFile) > kFileBufferBytes)
        throw platform::RuntimeError(platform::errInvalidCall);
    record_.file = sInitialFile;
    mDialog::setCaptions(sOKCaption, sstc3Caption);
    mDialog::setPlacement(eDlgPosition);

    QString chosen;
    if (eVALUE == eDLG_OPEN)
        chosen = platform::ui().openFileName(request());
    else if (eVALUE == eDLG_SAVE)
        chosen = platform::ui().saveFileName(request());
    else
        return QString();
    if (chosen.isEmpty())
        return QString();

    record_.file = chosen;
    record_.fileTitle = QFileInfo(chosen).fileName();
    record_.filterIndex = chosenFilterIndex(record_.filter, record_.filterIndex, chosen);
    // FilterIndex reports this copy.
    filterIndex_ = record_.filterIndex;
    return chosen;
}

} // namespace Ostrel7
