/*
 * Finds a file by name regardless of letter case, keeping the given path when it exists or nothing
 * matches.
 */
#include "CompanionFile.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString existingCompanion(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Of several matches, the first in name order is taken.
    for (const QString& name : names)
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return path;
}

} // namespace platform
