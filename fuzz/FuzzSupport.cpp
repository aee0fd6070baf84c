/*
 * Helpers shared by the fuzz targets: one temporary folder set up as the library folder, writing
 * inputs into it, copying demo files in, and cutting an input at form feeds.
 */
#include "FuzzSupport.h"

#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fuzzsupport {

QString libraryFolder()
{
    static QTemporaryDir folder;
    // The lambda runs once, so the library folder is redirected only on the first call in the
    // process.
    static const bool installed = [] {
        platform::folders::setLibraryFolderForTesting(folder.path());
        return true;
    }();
    (void)installed;
    return folder.path();
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(libraryFolder()).filePath(name);
    QFile file(path);
    // When the open fails nothing is written, but the path is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

void copyDemoFile(const QString& name)
{
    QFile demo(QDir(QStringLiteral(QEL_DEMO_DIR)).filePath(name));
    if (demo.open(QIODevice::ReadOnly))
        writeFile(name, demo.readAll());
}

QList<QByteArray> split(const uint8_t* data, size_t size, int count)
{
    QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\f');
    while (parts.size() > count) {
        // Extra parts are joined back into the last one with their form feeds, so "a\fb\fc" with
        // count 2 gives "a" and "b\fc".
        parts[count - 1] += '\f' + parts.takeLast();
    }
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

} // namespace fuzzsupport
