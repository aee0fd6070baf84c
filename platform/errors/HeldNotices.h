#pragma once
// The notices of the user's surroundings (tellPlainNotice) that a run of file
// work tells, held back until all of it is done. The program's end writes
// every settings store and error log it kept for later one after another: a
// box between two of them would keep the rest waiting while the user reads
// it, and an end by a signal taken in the box's loop would find the rest
// still to write, with the end's time for other programs' locks spent.

#include <QStringList>

namespace platform {

class HeldNotices {
public:
    // The notices told on this thread from now on wait here.
    HeldNotices();
    // Tells them, in the order they came: to the HeldNotices this one was
    // made inside, when there is one, else in their boxes. A box that can't
    // be shown is passed over: the work it tells of is done.
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

    // Keeps the notice when a HeldNotices lives on this thread; false when
    // none does, and the caller shows it.
    static bool hold(const QString& notice);

private:
    HeldNotices* outer_;
    QStringList notices_;
};

} // namespace platform
