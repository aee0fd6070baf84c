/*
 * Joins a count to its noun, using the singular only for a count of exactly one.
 */
#include "Counted.h"

namespace platform {

QString counted(qint64 count, QStringView noun, QStringView plural)
{
    QString text = QString::number(count) + u' ';
    if (count == 1) {
        text += noun;
    } else if (plural.isEmpty()) {
        // With no plural given, an "s" is added, so 0 and "file" give "0 files".
        text += noun;
        text += u's';
    } else {
        text += plural;
    }
    return text;
}

} // namespace platform
