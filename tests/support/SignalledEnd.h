#pragma once
// A real program (RealProgramEnd.h) ended by a signal (a logout's SIGTERM,
// SIGHUP, SIGINT) while another process keeps its settings store, stopped in
// the middle of a change: while it waits in its main loop, while the question
// of a Close about unsaved work is open, or while a dialog of its own on the
// way to a save is open. Nobody answers; the program ends by itself once the
// holder goes on, its change still in the store beside what the program
// kept, and leaves neither its working folder nor its one-running-copy lock,
// nor a report of an error. What the program kept and did not save is each
// test's own to check (userFilesIn), and so is what a save under way wrote.
// Beside those, the real program closed by its user while every rename into
// the settings folder fails (runRefusedClose).

#include "ProcessesAtOnce.h"
#include "RunningProgram.h"
#include "TestFiles.h"

#include "platform/settings/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>

namespace testsupport {

// When the signal comes, and every line the program tells.
struct SignalledEnd {
    const char* scenario; // QEL_END_SCENARIO
    const char* sentAt;   // the signal is sent once the program told this line
    QStringList told;
    int signal = SIGTERM;
};

inline const SignalledEnd kSignalledEnds[] = {
    {"idle", "ready", {"ready"}},
    {"close", "box", {"ready", "box"}},
};

// The real program as its end test builds it (ProgramEndChild.cpp), the name
// its settings store goes by, the test's program folder, and what more it is
// given in its environment.
struct EndTestProgram {
    QString child;
    QString app;
    QString programFolder;
    QProcessEnvironment variables = {};
};

// The program's settings store, removed so that the run starts it afresh,
// in a folder that exists.
inline QString freshStoreOf(const EndTestProgram& program)
{
    const QString store = platform::settings::filePath(program.app);
    QFile::remove(store);
    QDir().mkpath(QFileInfo(store).path());
    return store;
}

// The environment of the program's run in `scenario`, with its program folder
// and the library folder (where its error log goes) of the test.
inline QProcessEnvironment endVariables(const EndTestProgram& program, const QString& scenario,
                                        const QTemporaryDir& library)
{
    QProcessEnvironment variables = program.variables;
    variables.insert(QStringLiteral("QEL_END_SCENARIO"), scenario);
    variables.insert(QStringLiteral("QEL_END_PROGRAM_FOLDER"), program.programFolder);
    variables.insert(QStringLiteral("QEL_END_LIBRARY"), library.path());
    return variables;
}

// Runs the program on `arguments` to the end, with a fresh store held as
// above and a library folder of its own, and checks how it ended. Fatal
// failures end the caller's checks too under ASSERT_NO_FATAL_FAILURE.
inline void runSignalledEnd(const EndTestProgram& program, const QStringList& arguments, const SignalledEnd& end)
{
    const QTemporaryDir library;
    StoppedHolder holder(freshStoreOf(program), "[Holder]\r\nKey=1\r\n");
    ASSERT_TRUE(holder.stopped());
    QProcessEnvironment variables = endVariables(program, QLatin1String(end.scenario), library);
    const QString sent = QDir(library.path()).filePath(QStringLiteral("signal sent"));
    variables.insert(QStringLiteral("QEL_END_SIGNALLED"), sent);
    RunningProgram running(program.child, arguments, variables);

    ASSERT_TRUE(running.waitForLine(QLatin1String(end.sentAt))) << running.lines().join(" | ").toStdString();
    EXPECT_EQ(running.workingFolders().size(), 1);
    running.signal(end.signal);
    // A program held in the middle of what it does until the signal came
    // (holdUntilSignalled, EndScript.h) goes on.
    QFile word(sent);
    EXPECT_TRUE(word.open(QIODevice::WriteOnly));
    EXPECT_TRUE(holder.resume());

    ASSERT_TRUE(running.endedCleanly()) << running.lines().join(" | ").toStdString();
    EXPECT_EQ(running.lines(), end.told);
    EXPECT_EQ(platform::settings::read(program.app, QStringLiteral("Holder"), QStringLiteral("Key")),
              QStringLiteral("1"));
    EXPECT_TRUE(running.workingFolders().isEmpty()) << running.workingFolders().join(' ').toStdString();
    EXPECT_TRUE(QDir(running.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
    EXPECT_FALSE(QFileInfo::exists(QDir(library.path()).filePath(QStringLiteral("Err.log"))))
        << "an error was reported";
}

// Runs the program on `arguments`, with a fresh store held as above, and
// closes it; from the end of its start every rename into the settings folder
// fails with EBADF, an error of the system that is a fault of the program.
// The holder goes on once the window is gone, as the end of the Close begins
// to wait for it: what the Close's windows changed is kept too. Every box is
// read and answered (No to the question about unsaved work): the Close and
// its end meet the fault, tell it in a box and log it, and the program exits
// with 0, leaving neither its working folder nor its one-running-copy lock.
inline void runRefusedClose(const EndTestProgram& program, const QStringList& arguments)
{
    const QTemporaryDir library;
    StoppedHolder holder(freshStoreOf(program), "[Holder]\r\nKey=1\r\n");
    ASSERT_TRUE(holder.stopped());
    QProcessEnvironment variables = endVariables(program, QStringLiteral("close refused"), library);
    variables.insert(QStringLiteral("QEL_END_REFUSED_ERRNO"), QString::number(EBADF));
    RunningProgram running(program.child, arguments, variables);

    ASSERT_TRUE(running.waitForLine(QStringLiteral("gone"))) << running.lines().join(" | ").toStdString();
    EXPECT_TRUE(holder.resume());

    ASSERT_TRUE(running.endedCleanly()) << running.lines().join(" | ").toStdString();
    const QStringList lines = running.lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("refused %1.ini").arg(program.app))) << lines.join(" | ").toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^told .*writeKeptChanges"))).isEmpty())
        << lines.join(" | ").toStdString();
    EXPECT_EQ(platform::settings::read(program.app, QStringLiteral("Holder"), QStringLiteral("Key")),
              QStringLiteral("1"));
    EXPECT_TRUE(running.workingFolders().isEmpty()) << running.workingFolders().join(' ').toStdString();
    EXPECT_TRUE(QDir(running.runtimeFolder()).isEmpty()) << "the one-running-copy lock was left";
    const QByteArray logged = readFile(QDir(library.path()).filePath(QStringLiteral("Err.log")));
    EXPECT_TRUE(logged.contains("writeKeptChanges")) << logged.toStdString();
}

// Every entry of a folder and of its subfolders, hidden ones too, with its
// file's identity and a digest of its bytes: the same after a run that wrote
// nothing there (a save replaces a file by a new one, even of the same bytes).
// One line each, named from the folder.
inline void listUserFiles(const QString& folder, const QString& prefix, QStringList& files)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString path = dir.filePath(name);
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QFile file(path);
        const QByteArray bytes = S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        files << QStringLiteral("%1 inode %2 md5 %3")
                     .arg(prefix + name)
                     .arg(st.st_ino)
                     .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        if (S_ISDIR(st.st_mode))
            listUserFiles(path, prefix + name + QLatin1Char('/'), files);
    }
}

inline std::string userFilesIn(const QString& folder)
{
    QStringList files;
    listUserFiles(folder, QString(), files);
    return files.join(QLatin1Char('\n')).toStdString();
}

} // namespace testsupport
