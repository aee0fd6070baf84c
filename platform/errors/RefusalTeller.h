#pragma once
// How a refusal by the user's surroundings (platform::FileRefusal) reaches the
// user: an operation that can tell one in its program's own words (a save, an
// open, the extraction of the setting archive) holds a teller while it runs.
// A trap that meets a refusal meanwhile (Ostrel7::trapped, platform::guarded)
// hands it to the innermost teller of its thread instead of reporting it as a
// fault of the program, and answers its neutral result as after any error.
// The operation then knows that the user was told (told()), so it adds no
// message of its own that the data was not saved, or that the program must be
// reloaded. With no teller alive the library tells a refusal in its own plain
// words (PlainRefusal.h): it is never reported as a fault of the program.
// Either way a refusal of one of the program's working copies is told as the
// user knows it, naming the user's file or the temporary folder
// (platform/files/WorkingCopiesOf.h), never the working copy. A refusal of the
// temporary folder that ends a program's start (platform/files/ProgramStart.h)
// is told in the library's plain words whatever teller is alive, so that it
// reads the same whichever step of the start met it.

#include <functional>

namespace platform {

class FileRefusal;

class RefusalTeller {
public:
    using Tell = std::function<void(const FileRefusal&)>;

    explicit RefusalTeller(Tell tell);
    ~RefusalTeller();
    RefusalTeller(const RefusalTeller&) = delete;
    RefusalTeller& operator=(const RefusalTeller&) = delete;

    // Whether a refusal was told while this teller was alive, by it or by a
    // teller inside it.
    bool told() const { return told_; }

    // Inside a catch block: tells the exception being handled when it is a
    // refusal, by the innermost teller alive or else in the library's plain
    // words, answering whether it did. Never throws.
    static bool tellCurrent() noexcept;

private:
    Tell tell_;
    RefusalTeller* outer_;
    bool told_ = false;
};

} // namespace platform
