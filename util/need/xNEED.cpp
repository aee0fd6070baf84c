/*
 * Helpers the library's classes share: locale answers taken from librarylocale, a critical message
 * box that lays out module, content and error code, and a window list that ChildCallBack fills
 * once per enumerated child window. Callers call resetWindowList before an enumeration so entry 0
 * stays the only empty record.
 */
#include "xNEED.h"

#include "platform/errors/RuntimeError.h"
#include "platform/ui/Ui.h"
#include "util/method/LibraryLocale.h"

#include <QWidget>

namespace Ostrel7::xNEED {

namespace {

QString crlf() { return QStringLiteral("\r\n"); }

} // namespace

QString applicationTitle() { return librarylocale::title(); }

QString Language() { return librarylocale::countryName(); }

bool IsJapan() { return librarylocale::isJapan(); }

void ShowModuleError(const QString& code, const QString& content, const QString& moduleName)
{
    const QString text = QStringLiteral("[ModuleName] ") + crlf() + crlf() + moduleName + crlf() + crlf()
        + QStringLiteral("[Content] ") + crlf() + crlf() + content + crlf() + crlf() + QStringLiteral("[ErrCode] ")
        + crlf() + QLatin1Char('\r') + code + crlf() + crlf();
    platform::ui().messageBox(text, platform::vbCritical | platform::vbOKOnly, applicationTitle());
}

std::vector<WindowEntry>& windowList()
{
    // Starts with one default entry, so the first recorded window lands at index 1.
    static std::vector<WindowEntry> list(1);
    return list;
}

void resetWindowList() { windowList().assign(1, WindowEntry{}); }

bool ChildCallBack(QWidget* hwnd, int32_t /*lParam*/)
{
    try {
        // A null widget is still recorded, with an empty caption.
        QString caption = hwnd ? hwnd->windowTitle().left(254) : QString();
        const qsizetype nul = caption.indexOf(QChar(0));
        if (nul >= 0)
            caption.truncate(nul);
        windowList().push_back({hwnd, caption});
        return true;
    } catch (...) {
        // Any exception is reported in a box, and returning false stops the enumeration.
        const auto error = platform::currentErrorInfo();
        ShowModuleError(QString::number(error.number), error.description, QStringLiteral(" ChildCallBack"));
        return false;
    }
}

} // namespace Ostrel7::xNEED
