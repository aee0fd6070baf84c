#pragma once
// The layout of Err.log: a header once, then one line per report with its
// fields in print zones of 14 columns, CR LF line ends, CP932 text.

#include "platform/files/FileLock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <cstdint>

namespace Ostrel7::errorlog {

// "ErrorCode" at column 1, "Date/Time" at 15, "ModuleName" at 43, "Content" at 85.
QString headerLine();

// The code as a number field (" 13 ", "-5 "), the date and time, the module
// name and the text, each field starting at the first zone column (14k+1)
// beyond the column that follows the previous field.
QString reportLine(int32_t code, const QDateTime& when, const QString& moduleName, const QString& text);

// Appends the report to the log at path, creating it with its header when it
// does not exist yet; a log grown to 1 MB is started anew with its header and
// its newest lines. The log is replaced whole, and only a regular file is,
// with its lock held (FileLock.h), since several programs report into it at once.
// A report is never lost to another program: while a stuck one keeps the lock
// past its patience, the report is kept in memory and added with the next
// report that gets the lock, at the latest at the program's end
// (writeKeptReports). A log its surroundings refuse (a full or read-only
// disk, no permission) keeps the report in memory too, and the user is told
// once in the run, in plain words naming the log; the report is added once
// the log can be written. Throws platform::RuntimeError when the log fails
// otherwise; the report is then lost, the reports kept before stay kept.
void append(const QString& path, const QString& line);

// Adds the reports kept in memory to their logs, and those whose boxes are
// still open (ReportInItsBox), waiting for the logs' locks until `deadline` at
// most, all of them together. The programs call it as they end; a log whose
// lock is still kept then is told to the user, once every log is written,
// and its reports are given up.
void writeKeptReports(QDeadlineTimer deadline = QDeadlineTimer(platform::FileLock::kPatienceAtEnd));

// A report shown to the user in its box, for as long as the box is open. The
// user sees the box first, and the report is logged once it is answered
// (answered()); should the program end with the box still open (an end by a
// signal never returns to it), the end logs it (writeKeptReports), as if the
// box had been answered.
class ReportInItsBox {
public:
    // The report `line` (reportLine) of the log at path.
    ReportInItsBox(const QString& path, const QString& line);
    ~ReportInItsBox(); // the box is gone unanswered: the report is not logged
    ReportInItsBox(const ReportInItsBox&) = delete;
    ReportInItsBox& operator=(const ReportInItsBox&) = delete;

    // The box was answered: appends the report (append), unless the end has
    // logged it already.
    void answered();

private:
    uint64_t number_ = 0;
};

// Forgets the reports kept and the logs told of, as a new run starts with none.
void forgetForTesting();

} // namespace Ostrel7::errorlog
