/*
 * Checks a file the user names and turns file refusals into program messages; both paths lay out
 * their text through fileAndProblem as path, blank line, problem.
 */
#include "UserFile.h"

#include "platform/errors/RuntimeError.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/RegularFile.h"

#include <QFileInfo>

namespace QelmCommon {

QString fileAndProblem(const QString& path, const QString& problem)
{
    return path + QStringLiteral("\r\n\r\n") + problem;
}

QString commandLineFile(const QString& commandLine)
{
    const QFileInfo file(commandLine);
    // A name that does not exist is kept as given, so a relative "a.stp" stays relative while an
    // existing one becomes absolute.
    return !commandLine.isEmpty() && file.exists() ? file.absoluteFilePath() : commandLine;
}

QString UserFile::namedProblem() const { return fileAndProblem(path, problem); }

platform::RefusalTeller TellRefusals(const ShowFileMessage& show, FileMessage noRoom, FileMessage failed)
{
    return platform::RefusalTeller([show, noRoom, failed](const platform::FileRefusal& refusal) {
        // Only errDiskFull picks noRoom; every other refusal number picks failed.
        const FileMessage& told = refusal.number() == platform::errDiskFull ? noRoom : failed;
        show(told.number, told.kind, fileAndProblem(refusal.path(), refusal.reasonWithOutcome()));
    });
}

UserFile examineUserFile(const QString& path, int64_t maxBytes)
{
    UserFile file;
    file.path = path;
    try {
        // On either failure size keeps its -1 and problem receives the text.
        file.size = platform::readableFileSize(path, maxBytes);
    } catch (const platform::FileRefusal& refusal) {
        // missing is set only for a file-not-found or path-not-found refusal; other refusals leave
        // it false.
        file.missing = refusal.number() == platform::errFileNotFound || refusal.number() == platform::errPathNotFound;
        file.problem = refusal.reason();
    } catch (const platform::RuntimeError& failure) {
        // Any other runtime error is worded through its standard text.
        file.problem =
            QStringLiteral("It cannot be read (%1).").arg(platform::RuntimeError::standardText(failure.number()));
    }
    return file;
}

} // namespace QelmCommon
