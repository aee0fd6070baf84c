#include "UserFile.h"

#include "platform/RuntimeError.h"
#include "platform/files/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace QelmCommon {

namespace {

// What a path the judge refused is, in the user's words. Only the kind of
// thing at the path is looked at, never its content.
QString whatItIs(const QString& path, const platform::RuntimeError& refusal)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat link {};
    struct stat status {};
    if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(native.constData(), &status) != 0)
        return errno == ELOOP ? QStringLiteral("It is a link that never reaches a file.")
                              : QStringLiteral("It is a link to a file that does not exist.");
    if (::stat(native.constData(), &status) != 0)
        return refusal.number() == platform::errPathNotFound ? QStringLiteral("Its folder does not exist.")
                                                             : QStringLiteral("The file does not exist.");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("It is a folder, not a file.");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("It is a pipe, not a file.");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("It is a device, not a file.");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("It is not a file.");
    if (refusal.number() == platform::errPermissionDenied)
        return QStringLiteral("You have no permission to read it.");
    return QStringLiteral("It cannot be read (%1).").arg(platform::RuntimeError::standardText(refusal.number()));
}

} // namespace

QString fileAndProblem(const QString& path, const QString& problem)
{
    return path + QStringLiteral("\r\n\r\n") + problem;
}

QString UserFile::namedProblem() const { return fileAndProblem(path, problem); }

UserFile examineUserFile(const QString& path)
{
    UserFile file;
    file.path = path;
    try {
        file.size = platform::readableFileSize(path);
    } catch (const platform::RuntimeError& refusal) {
        file.missing = refusal.number() == platform::errFileNotFound || refusal.number() == platform::errPathNotFound;
        file.problem = whatItIs(path, refusal);
    }
    return file;
}

} // namespace QelmCommon
