#pragma once
// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT) at their
// default ways for one test, whatever the test's runner ignores or blocks, so
// that a signal the test raises reaches what catches it (platform/EndSignals.h).

#include <csignal>
#include <cstddef>
#include <iterator>

namespace testsupport {

// Their former ways come back once it is gone.
class DefaultDispositions {
public:
    DefaultDispositions()
    {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigset_t ours;
        sigemptyset(&ours);
        for (size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], &fallback, &before_[i]);
            sigaddset(&ours, kSignals[i]);
        }
        ::pthread_sigmask(SIG_UNBLOCK, &ours, &maskBefore_);
    }
    ~DefaultDispositions()
    {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &before_[i], nullptr);
        ::pthread_sigmask(SIG_SETMASK, &maskBefore_, nullptr);
    }
    DefaultDispositions(const DefaultDispositions&) = delete;
    DefaultDispositions& operator=(const DefaultDispositions&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction before_[std::size(kSignals)]{};
    sigset_t maskBefore_{};
};

} // namespace testsupport
