#pragma once
// The one check of a file the user names to either program (on the command
// line, in an open dialog, or as the companion found beside such a file)
// before anything is copied or read from it, and the one way both programs
// tell a file their surroundings refuse while they save or read. A file that
// can't be read or written is the user's to mend, not a fault of the program:
// what is wrong is told in the user's words, in a message naming the file
// rather than in an error report.

#include "platform/errors/RefusalTeller.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <limits>

namespace QelmCommon {

struct UserFile {
    QString path;
    int64_t size = -1;    // its size, when it can be read
    bool missing = false; // nothing is there, or a link leads to nothing
    QString problem;      // what keeps it from being read; "" when it can be

    bool readable() const { return problem.isEmpty(); }
    QString namedProblem() const;
};

// The file a program's command line names, as the program keeps it: the
// whole path of a file that exists, so that the title and a later save name
// the same file wherever the working folder is; anything else as it stands,
// for the open to tell what it refuses.
QString commandLineFile(const QString& commandLine);

// A file and, after a blank line, what is wrong with it: what a program's
// message that it failed to read the file is followed by.
QString fileAndProblem(const QString& path, const QString& problem);

// A program's message showing a text: (message number, kind, the text it is
// followed by); the program's mMOD::ShowMessage.
using ShowFileMessage = std::function<void(int16_t number, int16_t kind, const QString& text)>;

// A program's message and the kind (icon and buttons) its catalogue shows it with.
struct FileMessage {
    int16_t number = 0;
    int16_t kind = 0;
};

// While alive, a refusal by the user's surroundings that the program meets
// (platform::RefusalTeller) is told in its own words: a full disk with its
// message `noRoom` ("This space is not enough."), anything else with
// `failed` (that the save or the read failed), each with the kind its
// catalogue gives it and followed by the file, what is wrong with it and what
// became of the files, in the same words whichever step was refused.
platform::RefusalTeller TellRefusals(const ShowFileMessage& show, FileMessage noRoom, FileMessage failed);

// Asks platform::readableFileSize, the judge of a file to be read, without
// opening anything that could block or act on a device; explains a refusal,
// a file larger than maxBytes (what its kind holds) among them.
UserFile examineUserFile(const QString& path, int64_t maxBytes = std::numeric_limits<int64_t>::max());

} // namespace QelmCommon
