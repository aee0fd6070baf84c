#include "ProcessesAtOnce.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

constexpr auto kChildPatience = std::chrono::seconds(60);

// Waits for the child; answers whether its work returned. A child still
// running at the deadline is killed.
bool ended(pid_t child, std::chrono::steady_clock::time_point deadline)
{
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Ends the child at once (SIGKILL), as a crash would, and waits for it.
void killNow(pid_t& child)
{
    if (child <= 0)
        return;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = -1;
}

// Whether another process holds the lock of the folder, the turn of a process
// waiting for a file in it. The try takes the lock for a moment when it is free.
bool turnTakenIn(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // gives back a lock the try took
    return taken;
}

} // namespace

bool runInProcessesAtOnce(int count, const std::function<void(int child)>& work)
{
    // The children wait on this pipe until its writing end closes.
    int start[2];
    if (::pipe(start) != 0)
        return false;
    // Qt runs some work on its pooled threads; a pool at rest holds no lock a
    // child could wait on for ever.
    QThreadPool::globalInstance()->waitForDone(5000);
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char byte = 0;
            while (::read(start[0], &byte, 1) < 0 && errno == EINTR) {}
            try {
                work(i);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        if (child > 0)
            children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]); // releases them all
    const auto deadline = std::chrono::steady_clock::now() + kChildPatience;
    bool all = static_cast<int>(children.size()) == count;
    for (const pid_t child : children)
        all = ended(child, deadline) && all;
    return all;
}

LockHeldElsewhere::LockHeldElsewhere(const QString& path)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    QThreadPool::globalInstance()->waitForDone(5000);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(ready[0]);
        try {
            const platform::FileLock lock(path);
            const char held = lock.held() ? 1 : 0;
            while (::write(ready[1], &held, 1) < 0 && errno == EINTR) {}
            for (;;)
                ::pause();
        } catch (...) {
            ::_exit(1);
        }
    }
    ::close(ready[1]);
    char held = 0;
    while (pid_ > 0 && ::read(ready[0], &held, 1) < 0 && errno == EINTR) {}
    ::close(ready[0]);
    held_ = held == 1;
}

LockHeldElsewhere::~LockHeldElsewhere() { kill(); }

void LockHeldElsewhere::kill() { killNow(pid_); }

LockAwaitedElsewhere::LockAwaitedElsewhere(const QString& path)
{
    QThreadPool::globalInstance()->waitForDone(5000);
    pid_ = ::fork();
    if (pid_ == 0) {
        try {
            const platform::FileLock lock(path, QDeadlineTimer(kChildPatience));
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // Waiting once it holds the turn; a child that ended instead never waited.
    const QString folder = QFileInfo(path).absolutePath();
    const auto deadline = std::chrono::steady_clock::now() + kChildPatience;
    while (pid_ > 0 && !waiting_ && std::chrono::steady_clock::now() < deadline) {
        waiting_ = turnTakenIn(folder);
        if (!waiting_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_)
            pid_ = -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LockAwaitedElsewhere::~LockAwaitedElsewhere() { killNow(pid_); }

StoppedHolder::StoppedHolder(const QString& path, const QByteArray& added)
{
    QThreadPool::globalInstance()->waitForDone(5000);
    pid_ = ::fork();
    if (pid_ == 0) {
        try {
            const platform::FileLock lock(path);
            if (!lock.held())
                ::_exit(1);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                ::_exit(1);
            const QByteArray was = file.readAll();
            file.close();
            ::raise(SIGSTOP);
            platform::replaceFile(path, was + added);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // Stopped once waitpid tells so; a child that ended instead failed.
    int status = 0;
    while (pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) < 0 && errno == EINTR) {}
    stopped_ = pid_ > 0 && WIFSTOPPED(status);
    if (pid_ > 0 && !stopped_)
        pid_ = -1;
}

StoppedHolder::~StoppedHolder()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

bool StoppedHolder::resume()
{
    if (pid_ <= 0)
        return false;
    ::kill(pid_, SIGCONT);
    const bool done = ended(pid_, std::chrono::steady_clock::now() + kChildPatience);
    pid_ = -1;
    return done;
}

} // namespace testsupport
