#pragma once
// A count told with its noun, in the number that agrees with it: "1 byte",
// "0 bytes", "2 error reports". The messages that count something say it
// through this, so that no message tells of "1 bytes".

#include <QString>
#include <QStringView>

namespace platform {

// "<count> <noun>": the noun as given for a count of one, else `plural`, which
// is the noun with an "s" when none is given ("entry" needs "entries").
QString counted(qint64 count, QStringView noun, QStringView plural = {});

} // namespace platform
