#pragma once
// The one check of a file the user names to either program (on the command
// line, in an open dialog, or as the companion found beside such a file)
// before anything is copied or read from it. A file that can't be read is the
// user's to mend, not a fault of the program: what keeps it from being read
// is told in the user's words, to be shown in a message naming the file
// rather than in an error report.

#include <QString>
#include <cstdint>

namespace QelmCommon {

struct UserFile {
    QString path;
    int64_t size = -1;    // its size, when it can be read
    bool missing = false; // nothing is there, or a link leads to nothing
    QString problem;      // what keeps it from being read; "" when it can be

    bool readable() const { return problem.isEmpty(); }
    QString namedProblem() const;
};

// A file and, after a blank line, what is wrong with it: what a program's
// message that it failed to read the file is followed by.
QString fileAndProblem(const QString& path, const QString& problem);

// Asks platform::readableFileSize, the judge of a file to be read, without
// opening anything that could block or act on a device; explains a refusal.
UserFile examineUserFile(const QString& path);

} // namespace QelmCommon
