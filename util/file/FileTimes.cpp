/*
 * Turns an automation date into a local moment rounded to whole seconds, and stamps it on a file
 * as its access and modification time.
 */
#include "FileTimes.h"

#include "platform/text/AutomationDate.h"

#include <QFile>
#include <QFileInfo>

namespace Ostrel7::filetimes {

QDateTime localMoment(double date)
{
    QDate day = platform::oadate::toDate(date);
    const int msecs = platform::oadate::toTime(date).msecsSinceStartOfDay();
    int seconds = (msecs + 500) / 1000;
    // Rounding can reach 86400: 23:59:59.600 gives (86399600 + 500) / 1000 = 86400. That moment is
    // midnight of the next day.
    if (seconds == 24 * 60 * 60) {
        day = day.addDays(1);
        seconds = 0;
    }
    return QDateTime(day, QTime(0, 0).addSecs(seconds), Qt::LocalTime);
}

bool setTimes(const QString& path, const QDateTime& moment)
{
    if (!(QFileInfo(path).permissions() & QFileDevice::WriteOwner))
        return false;
    QFile file(path);
    // ExistingOnly keeps a missing file from being created, and Append keeps its content from
    // being truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(moment, QFileDevice::FileAccessTime)
        && file.setFileTime(moment, QFileDevice::FileModificationTime);
}

} // namespace Ostrel7::filetimes
