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

// What the handler may touch: lock-free atomics only.
std::atomic<int> signalPipe{-1};
std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Whether each signal was caught, and what it did before.
std::array<bool, kEndSignals.size()> caught{};
std::array<struct sigaction, kEndSignals.size()> before{};

extern "C" void noteEndSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    receivedSignal.compare_exchange_strong(none, signal);
    const int fd = signalPipe.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds a wake-up: the byte is not needed.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

EndSignals::EndSignals(std::function<void(int signal)> onEnd, Afterwards afterwards)
    : onEnd_(std::move(onEnd)), afterwards_(afterwards)
{
    Q_ASSERT(signalPipe.load() < 0);
    receivedSignal = 0;
    // Without a pipe the signals keep their way of ending the process.
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readSignals(); });
    signalPipe = pipe_[1];

    struct sigaction action {};
    action.sa_handler = noteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndSignals)
        sigaddset(&action.sa_mask, signal);
    // A system call the signal interrupts goes on (a file being written, a wait).
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        caught[i] = false;
        if (::sigaction(kEndSignals[i], nullptr, &before[i]) != 0 || before[i].sa_handler == SIG_IGN)
            continue;
        caught[i] = ::sigaction(kEndSignals[i], &action, nullptr) == 0;
    }
}

EndSignals::~EndSignals()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < kEndSignals.size(); ++i)
        if (caught[i])
            ::sigaction(kEndSignals[i], afterwards_ == Afterwards::Ignored ? &ignore : &before[i], nullptr);
    caught = {};
    signalPipe = -1;
    notifier_.reset();
    for (const int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

bool EndSignals::received() const { return receivedSignal.load() != 0; }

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
