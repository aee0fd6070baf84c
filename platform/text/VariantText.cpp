/*
 * Renders a variant as text: null or invalid raises an error, booleans read True or False, dates
 * use the system short format, and other types need a string conversion or raise a type mismatch.
 */
#include "VariantText.h"

#include "platform/errors/RuntimeError.h"

#include <QDateTime>
#include <QLocale>

namespace platform {

QString variantText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw RuntimeError(errInvalidUseOfNull);
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
    // Fifteen significant digits, so 0.1 held as a double prints as 0.1 rather than its binary
    // tail.
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate: return QLocale::system().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: return QLocale::system().toString(value.toDateTime(), QLocale::ShortFormat);
    default: break;
    }
    if (!value.canConvert<QString>())
        throw RuntimeError(errTypeMismatch);
    return value.toString();
}

} // namespace platform
