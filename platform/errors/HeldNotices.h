#pragma once
// What a run of file work tells the user, held back until all of it is done:
// the notices of the user's surroundings (tellPlainNotice) and the reports of
// faults of the program (reportCurrentError). The program's end writes every
// settings store and error log it kept for later one after another: a box
// between two of them would keep the rest waiting while the user reads it,
// and an end by a signal taken in the box's loop would find the rest still to
// write, with the end's time for other programs' locks spent.
//
// Once a signal has asked the program to end (EndSignals::received()), nobody
// is there to read them, and a box would only let the signal be taken in its
// loop after it showed: the outermost HeldNotices then puts the quiet Ui
// service in place as it goes (platform/ui/Ui.h), as the end by a signal
// does, so that neither what it held nor what the end tells after it shows
// anything. A report of a fault is still logged by the error report.

#include <QList>

#include <functional>

namespace platform {

class HeldNotices {
public:
    // One thing to tell, as it would have been told had nothing held it.
    using Telling = std::function<void()>;

    // What is told on this thread from now on waits here.
    HeldNotices();
    // Tells it, in the order it came: to the HeldNotices this one was made
    // inside, when there is one, else in its boxes, or to nobody once a signal
    // has asked the program to end. A box that can't be shown is passed over:
    // the work it tells of is done.
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

    // Keeps the telling when a HeldNotices lives on this thread; false when
    // none does (or it can't be kept), and the caller tells it now. A telling
    // that runs once it is let go tells afresh: it is held again by an outer
    // HeldNotices.
    static bool hold(Telling telling);

private:
    HeldNotices* outer_;
    QList<Telling> tellings_;
};

} // namespace platform
