/*
 * Maps eCSIDL folder codes to writable Qt standard locations. Any code that is not listed gets an
 * empty path.
 */
#include "StandardFolders.h"

#include "FileTypes.h"

#include <QDir>
#include <QStandardPaths>

namespace Ostrel7::specialfolders {

namespace {

QString standard(QStandardPaths::StandardLocation location) { return QStandardPaths::writableLocation(location); }

} // namespace

QString path(int32_t csidl)
{
    switch (csidl) {
    case eCSIDL_DESKTOP:
    // Both desktop codes share one location, and so do the programs and start menu codes.
    case eCSIDL_DESKTOPDIRECTORY: return standard(QStandardPaths::DesktopLocation);
    case eCSIDL_PERSONAL: return standard(QStandardPaths::DocumentsLocation);
    case eCSIDL_APPDATA: return standard(QStandardPaths::GenericDataLocation);
    case eCSIDL_FONTS: return standard(QStandardPaths::FontsLocation);
    case eCSIDL_INTERNET_CACHE: return standard(QStandardPaths::GenericCacheLocation);
    case eCSIDL_PROGRAMS:
    case eCSIDL_STARTMENU: return standard(QStandardPaths::ApplicationsLocation);
    case eCSIDL_STARTUP:
    case eCSIDL_ALTSTARTUP:
        // Both startup codes resolve to "autostart" under the generic config location. The folder
        // is only named here, not created.
        return QDir(standard(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("autostart"));
    // The one fixed path here, not taken from Qt, and not checked for existence.
    case eCSIDL_PROGRAM_FILES: return QStringLiteral("/opt");
    default: return {};
    }
}

} // namespace Ostrel7::specialfolders
