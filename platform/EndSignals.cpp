#include "EndSignals.h"

#include "errors/EventGuard.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 3> kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// All of the state below is constant-initialized: a program catches the
// signals before the constructors of this library have run (catchFromNow).

// What the handler may touch: lock-free atomics only.
constinit std::atomic<int> signalPipe{-1};
constinit std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Whether each signal is caught, and what it did before: the way the process
// was started with, when they were caught from its start.
constinit std::array<bool, kEndSignals.size()> caught{};
constinit std::array<struct sigaction, kEndSignals.size()> before{};

// Wakes the event loop that runs next; safe in a signal handler.
void wakeUp(int pipeEnd)
{
    const char byte = 1;
    // A full pipe already holds a wake-up: the byte is not needed.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnd, &byte, 1);
}

extern "C" void noteEndSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    receivedSignal.compare_exchange_strong(none, signal);
    if (const int fd = signalPipe.load(); fd >= 0)
        wakeUp(fd);
    errno = savedErrno;
}

// Each signal takes up the way given, or the way it had before it was caught
// when none is.
void uncatch(const struct sigaction* instead)
{
    for (size_t i = 0; i < kEndSignals.size(); ++i)
        if (caught[i])
            ::sigaction(kEndSignals[i], instead ? instead : &before[i], nullptr);
    caught = {};
}

} // namespace

void EndSignals::catchFromNow()
{
    struct sigaction action {};
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals)
        sigaddset(&action.sa_mask, signal);
    // A system call the signal interrupts goes on (a file being written, a wait).
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        if (caught[i] || ::sigaction(kEndSignals[i], nullptr, &before[i]) != 0 || before[i].sa_handler == SIG_IGN)
            continue;
        caught[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
}

EndSignals::EndSignals(std::function<void(int signal)> onEnd, Afterwards afterwards)
    : onEnd_(std::move(onEnd)), afterwards_(afterwards)
{
    Q_ASSERT(signalPipe.load() < 0);
    // Without a pipe nothing could take the signals: they end the process at
    // once, as before they were caught.
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipe_[0] = pipe_[1] = -1;
        uncatch(nullptr);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readSignals(); });
    signalPipe = pipe_[1];
    // One noted before the pipe was there wakes the next event loop too.
    if (received())
        wakeUp(pipe_[1]);
    catchFromNow();
}

EndSignals::~EndSignals()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    uncatch(afterwards_ == Afterwards::Ignored ? &ignore : nullptr);
    signalPipe = -1;
    receivedSignal = 0;
    notifier_.reset();
    for (const int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

bool EndSignals::received() { return receivedSignal.load() != 0; }

void EndSignals::readSignals()
{
    char bytes[64];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {}
    if (ended_ || !received())
        return;
    ended_ = true;
    guarded(QStringLiteral("EndSignal"), [&] { onEnd_(receivedSignal.load()); });
}

} // namespace platform
