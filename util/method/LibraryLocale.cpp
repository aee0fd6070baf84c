#include "LibraryLocale.h"

#include "platform/Clock.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

namespace Ostrel7::librarylocale {

namespace {

// True while a country that can't be read is reported: the report asks
// isJapan, which must not read the country again and report again without end.
bool reportingFailure = false;

} // namespace

QString countryName()
{
    if (reportingFailure)
        return {};
    try {
        const QString name = platform::countryName();
        const qsizetype nul = name.indexOf(QChar(0));
        return nul < 0 ? name : name.left(nul);
    } catch (...) {
        reportingFailure = true;
        clsMethod reporter;
        reportTrapped(reporter, QStringLiteral("Language"));
        reportingFailure = false;
        return {};
    }
}

bool isJapan() { return countryName().toUpper() == QLatin1String("JAPAN"); }

QString title() { return QStringLiteral("Ostrel7"); }

} // namespace Ostrel7::librarylocale
