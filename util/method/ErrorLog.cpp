#include "ErrorLog.h"

#include "platform/errors/EventGuard.h"
#include "platform/errors/HeldNotices.h"
#include "platform/errors/PlainRefusal.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/Folders.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Counted.h"
#include "platform/text/Cp932.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Ostrel7::errorlog {

namespace {

constexpr int kZoneWidth = 14;

// Pads the line (cursor at column line.size() + 1) to the next zone start.
void moveToNextZone(QString& line)
{
    const int cursor = static_cast<int>(line.size()) + 1;
    const int next = ((cursor - 1) / kZoneWidth + 1) * kZoneWidth + 1; // first 14k+1 beyond the cursor
    line.append(QString(next - cursor, QLatin1Char(' ')));
}

QString numberField(int32_t code)
{
    const qint64 value = code;
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(value < 0 ? -value : value)
        + QLatin1Char(' ');
}

QString timeText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t')); // the time zone is not part of the report
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(when.time(), timeFormat.trimmed());
}

// A log that reaches this size is started anew with its newest part, so that
// years of reports never fill the disk or make a report slow to write.
constexpr int64_t kMaxLogBytes = int64_t(1) << 20;
// How much of a full log is kept: the newest quarter, whole lines only.
constexpr int64_t kKeptBytes = kMaxLogBytes / 4;

QByteArray lineBytes(const QString& line) { return platform::cp932::encode(line + QStringLiteral("\r\n")); }

// The log as it is to go on: empty when there is none yet; when it is full,
// its header and its newest whole lines. Any size is opened (the log is trimmed
// rather than refused), but only a regular file.
QByteArray logToContinue(const QString& path)
{
    QFile file;
    try {
        platform::openRegularFile(file, path, std::numeric_limits<int64_t>::max());
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::errFileNotFound)
            return {};
        throw;
    }
    const qint64 size = file.size();
    if (size < kMaxLogBytes) {
        const QByteArray bytes = file.readAll();
        if (bytes.size() != size)
            throw platform::RuntimeError(platform::errDeviceIO);
        return bytes;
    }
    if (!file.seek(size - kKeptBytes))
        throw platform::RuntimeError(platform::errDeviceIO);
    QByteArray tail = file.read(kKeptBytes);
    if (tail.size() != kKeptBytes)
        throw platform::RuntimeError(platform::errDeviceIO);
    const qsizetype lineEnd = tail.indexOf("\r\n");
    tail.remove(0, lineEnd < 0 ? tail.size() : lineEnd + 2); // the first line is cut: it goes
    return lineBytes(headerLine()) + tail;
}

// The reports of each log that could not be added yet, in the order they came:
// a stuck program kept the log's lock past its patience.
std::mutex keptMutex;
std::map<QString, std::vector<QString>>& keptReports()
{
    static std::map<QString, std::vector<QString>> kept;
    return kept;
}

std::vector<QString> takeKept(const QString& path)
{
    const std::lock_guard lock(keptMutex);
    const auto found = keptReports().find(path);
    if (found == keptReports().end())
        return {};
    std::vector<QString> lines = std::move(found->second);
    keptReports().erase(found);
    return lines;
}

void keep(const QString& path, std::vector<QString> lines)
{
    const std::lock_guard lock(keptMutex);
    std::vector<QString>& kept = keptReports()[path];
    kept.insert(kept.begin(), lines.begin(), lines.end()); // before any kept meanwhile
}

// A report whose box is open, and the log it goes to.
struct Shown {
    QString path;
    QString line;
};

// The reports whose boxes are open, by the number of their ReportInItsBox, in
// the order the boxes opened (a box's loop may report again).
std::map<uint64_t, Shown>& shownReports()
{
    static std::map<uint64_t, Shown> shown;
    return shown;
}

// The logs that reports wait for: kept, or shown in a box still open.
std::vector<QString> logsWaitedFor()
{
    const std::lock_guard lock(keptMutex);
    std::set<QString> logs;
    for (const auto& [path, lines] : keptReports())
        logs.insert(path);
    for (const auto& [number, shown] : shownReports())
        logs.insert(shown.path);
    return {logs.begin(), logs.end()};
}

// Takes the reports of the log whose boxes are still open out of their list:
// their boxes' answers log nothing more.
std::vector<QString> takeShown(const QString& path)
{
    const std::lock_guard lock(keptMutex);
    std::vector<QString> lines;
    std::erase_if(shownReports(), [&](const auto& report) {
        if (report.second.path != path)
            return false;
        lines.push_back(report.second.line);
        return true;
    });
    return lines;
}

// Takes the report out of the list of those shown; nullopt when the end took it already.
std::optional<Shown> takeShownReport(uint64_t number)
{
    const std::lock_guard lock(keptMutex);
    auto report = shownReports().extract(number);
    if (report.empty())
        return std::nullopt;
    return std::move(report.mapped());
}

// The logs whose disk refused them in this run: the user is told once of each.
std::set<QString>& refusedLogs()
{
    static std::set<QString> refused;
    return refused;
}

// Tells the user, the first time in the run, that the log can't be written,
// why, and how to mend it where it is, the only place it has: the user's
// surroundings refused it, so it is no fault of the program to report. The
// reports wait in memory for the log to take them, so the box says that,
// whichever step of the replacement was refused.
void tellRefused(const QString& path, const platform::FileRefusal& refusal)
{
    {
        const std::lock_guard lock(keptMutex);
        if (!refusedLogs().insert(path).second)
            return;
    }
    platform::tellPlainNotice(
        QStringLiteral("The error log %1 cannot be written. %2\r\nThe error reports of this run are kept until "
                       "it ends, and are added to it if it can be written by then.")
            .arg(QDir::toNativeSeparators(path), refusal.problem(platform::FileOwner::Program)));
}

// Adds the lines to the log under its lock; false when another program kept
// the lock past the patience. The log is replaced whole with the reports
// added: a kill leaves the old log or the new one, never half a line. Every
// program of the suite reports into the same log, so the lock is held from
// reading it to replacing it: a report of another program made meanwhile is
// kept. Without the lock nothing is written.
bool appendLines(const QString& path, const std::vector<QString>& lines, QDeadlineTimer deadline)
{
    // A missing folder is made (the per-user data folder of a new account);
    // one that can't be made is refused for its real cause (a read-only disk,
    // no permission), which writing into it would only call a missing folder.
    if (const int error = platform::folders::makeFolderPath(QFileInfo(path).absolutePath()))
        platform::throwErrno(error, path, platform::FileAccess::Write);
    const platform::FileLock lock(path, deadline);
    if (!lock.held())
        return false;
    QByteArray log = logToContinue(path);
    if (log.isEmpty())
        log = lineBytes(headerLine());
    for (const QString& line : lines)
        log += lineBytes(line);
    platform::replaceFile(path, log);
    return true;
}

} // namespace

QString headerLine()
{
    QString line = QStringLiteral("ErrorCode");
    for (const auto& [column, title] : {std::pair{15, "Date/Time"}, {43, "ModuleName"}, {85, "Content"}}) {
        line = line.leftJustified(column - 1, QLatin1Char(' '));
        line += QLatin1String(title);
    }
    return line;
}

QString reportLine(int32_t code, const QDateTime& when, const QString& moduleName, const QString& text)
{
    QString line = numberField(code);
    for (const QString& field : {timeText(when), moduleName, text}) {
        moveToNextZone(line);
        line += field;
    }
    return line;
}

void append(const QString& path, const QString& line)
{
    const std::vector<QString> kept = takeKept(path);
    std::vector<QString> lines = kept;
    lines.push_back(line);
    // A log whose lock a stuck program kept is only tried until it is had again.
    const auto patience = kept.empty() ? platform::FileLock::kPatience : std::chrono::milliseconds(0);
    try {
        if (!appendLines(path, lines, QDeadlineTimer(patience)))
            keep(path, std::move(lines));
    } catch (const platform::FileRefusal& refusal) {
        keep(path, std::move(lines));
        tellRefused(path, refusal);
    } catch (...) {
        // A log that can't be written loses this report, as it always did (the
        // user saw its box); those that wait for the lock still wait.
        keep(path, kept);
        throw;
    }
}

void writeKeptReports(QDeadlineTimer deadline)
{
    // Told once every log is written.
    const platform::HeldNotices told;
    for (const QString& path : logsWaitedFor()) {
        // Each log's reports leave their lists only as they are written: what
        // interrupts the writing finds the rest still kept. A report whose box
        // is open follows those kept before.
        std::vector<QString> lines = takeKept(path);
        const std::vector<QString> shown = takeShown(path);
        lines.insert(lines.end(), shown.begin(), shown.end());
        if (lines.empty())
            continue;
        bool added = false;
        try {
            added = appendLines(path, lines, deadline);
        } catch (const platform::FileRefusal& refusal) {
            // Still refused at the end: the user hears of it once, and the
            // reports are given up (each was seen in its box).
            tellRefused(path, refusal);
            added = true;
        } catch (...) {
            // A fault of the program (an error that is no refusal of the
            // user's surroundings) is reported, and the reports go: the user
            // saw each in its box. The other logs are still written.
            platform::reportCurrentError(QStringLiteral("writeKeptReports"));
            added = true;
        }
        if (!added)
            platform::tellPlainNotice(
                QStringLiteral("Another program keeps the error log %1 busy and does not let it go.\r\n%2 of this "
                               "run could not be added to it.")
                    .arg(QDir::toNativeSeparators(path),
                         platform::counted(static_cast<qint64>(lines.size()), u"error report")));
    }
}

ReportInItsBox::ReportInItsBox(const QString& path, const QString& line)
{
    static uint64_t reports = 0;
    const std::lock_guard lock(keptMutex);
    number_ = ++reports;
    shownReports()[number_] = {path, line};
}

ReportInItsBox::~ReportInItsBox() { takeShownReport(number_); }

void ReportInItsBox::answered()
{
    if (const std::optional<Shown> report = takeShownReport(number_))
        append(report->path, report->line);
}

void forgetForTesting()
{
    const std::lock_guard lock(keptMutex);
    keptReports().clear();
    shownReports().clear();
    refusedLogs().clear();
}

} // namespace Ostrel7::errorlog
