#pragma once
// The start of a program, while its main window starts up: the working folder
// is made under the temporary folder and the setting archive is taken out into
// it. A temporary folder that refuses either (it is missing, the user may not
// write there, its disk can only be read or is full) leaves the program
// nothing to work with, so the start ends. That refusal is told once, in the
// same plain box whichever step met it, with the remedy that works from
// there: mend the folder or set TMPDIR, then start the program again. Nothing
// after it tells what the refusal caused (setting files or function lists not
// read): those words would blame files that are whole.

namespace platform {

class ProgramStart {
public:
    // While alive on its thread, a program is starting; the innermost counts.
    ProgramStart();
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // Whether the temporary folder refused this start, which then ends
    // telling nothing more.
    bool temporaryFolderRefused() const { return temporaryFolderRefused_; }

    // Whether a program is starting on this thread.
    static bool underWay();
    // Whether the temporary folder refused the start under way on this thread.
    static bool refusedByTemporaryFolder();
    // Notes, where a refusal of the temporary folder is made, that it refuses
    // the start under way on this thread; nothing when none is.
    static void noteTemporaryFolderRefused();

private:
    ProgramStart* outer_;
    bool temporaryFolderRefused_ = false;
};

} // namespace platform
