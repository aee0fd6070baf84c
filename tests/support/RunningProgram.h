#pragma once
// A program run as a child process by a test of how it ends (its end by Close
// or by a signal): offscreen, in temporary and runtime folders of its own,
// with the test's settings folder, telling the test how far it got in lines
// on its standard output (EndScript.h). The test waits for a line, signals the
// program, and waits for its end; a program still running when the test is
// done is killed, so that none outlives its test.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <vector>

namespace testsupport {

class RunningProgram {
public:
    // How long a step of the program may take on a busy machine, under the sanitizers.
    static constexpr std::chrono::minutes kPatience{2};

    // Starts the program with the arguments; `variables` are added to the
    // test's environment (the scenario, folders of the test's). The signals
    // `ignored` are ignored from its start, as for a program started by nohup
    // or as a background job.
    RunningProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& variables = {},
                   const std::vector<int>& ignored = {})
    {
        ::chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TMPDIR"), temporary_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        for (const QString& name : variables.keys())
            environment.insert(name, variables.value(name));
        process_.setProcessEnvironment(environment);
        // The signals end it as they end a program started from a desktop,
        // whatever the test's runner ignores or blocks.
        process_.setChildProcessModifier([ignored] {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int signal : {SIGTERM, SIGHUP, SIGINT})
                ::signal(signal, SIG_DFL);
            for (const int signal : ignored)
                ::signal(signal, SIG_IGN);
        });
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, arguments);
    }

    ~RunningProgram()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(-1);
    }

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits until the program has told the line; false when it ended or the
    // patience ran out first.
    bool waitForLine(const QString& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            while (process_.canReadLine())
                lines_ << QString::fromUtf8(process_.readLine()).trimmed();
            if (lines_.contains(line))
                return true;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !process_.waitForReadyRead(static_cast<int>(left.count())))
                return false;
        }
    }

    // Signals the program while it runs (never the test's own process group,
    // which a process id of 0 would name).
    void signal(int signal) const
    {
        if (const auto id = static_cast<pid_t>(process_.processId()); id > 0)
            ::kill(id, signal);
    }

    // Waits for the program's end; true when it ended by itself (not by a
    // signal) with exit code 0.
    bool endedCleanly()
    {
        const bool finished = process_.waitForFinished(
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count()));
        lines_ << QString::fromUtf8(process_.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& line : lines_)
            line = line.trimmed();
        return finished && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    // Every line the program told so far.
    const QStringList& lines() const { return lines_; }

    // The program's runtime folder, where its one-running-copy lock is.
    QString runtimeFolder() const { return runtime_.path(); }

    // What the program left in its temporary folder (working folders "qelm-*").
    QStringList workingFolders() const
    {
        return QDir(temporary_.path()).entryList({QStringLiteral("qelm-*")}, QDir::AllEntries | QDir::Hidden);
    }

private:
    QTemporaryDir temporary_;
    QTemporaryDir runtime_;
    QProcess process_;
    QStringList lines_;
};

} // namespace testsupport
