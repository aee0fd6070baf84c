/*
 * Implements the settings table. The constructor rejects duplicate names and turns each default
 * into its type. Reads find the declaration, fetch the stored text through platform::settings,
 * convert it and fall back to the default. Writes convert the value before storing its text, and
 * writeMissingDefaults hands the table's own defaults, plus the alongside values kept under the
 * same application, to clsProperty::RegDefaultKeys as one change.
 */
#include "SettingsTable.h"

#include "clsProperty.h"
#include "platform/errors/RuntimeError.h"
#include "platform/settings/Settings.h"
#include "platform/text/Trim.h"
#include "platform/text/Val.h"
#include "platform/text/VariantText.h"

#include <algorithm>
#include <cmath>

namespace Ostrel7 {

namespace {

// The text-to-Boolean conversion of stored values: "True" and "False" in any
// letter case, or a number, which is True unless it is 0.
bool booleanOf(const QString& text)
{
    const QString word = platform::Trim(text);
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other word goes through NumberOf, so "0" reads false and "2" reads true.
    return platform::NumberOf(word) != 0;
}

// A number given as a number, a Boolean (True is -1) or a text.
double numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    // True becomes -1, so reading a Boolean as Int gives -1.
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: return platform::NumberOf(value.toString());
    default: break;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that has no number, such as an invalid variant, or that gives infinity or NaN is a
    // type mismatch.
    if (!ok || !std::isfinite(number))
        throw platform::RuntimeError(platform::errTypeMismatch);
    return number;
}

// The value as the type holds it. Throws RuntimeError(13) when it does not
// convert, RuntimeError(6) for a whole number beyond 32 bits.
QVariant converted(const QVariant& value, SettingType type)
{
    switch (type) {
    case SettingType::Text: return platform::variantText(value);
    case SettingType::Bool:
        // A value that is not already a Boolean is judged by its text through booleanOf.
        return value.typeId() == QMetaType::Bool ? value.toBool() : booleanOf(platform::variantText(value));
    case SettingType::Int: return platform::toWhole<int32_t>(numberOf(value));
    case SettingType::Double: return numberOf(value);
    }
    // Reached only for a SettingType value outside the four listed enumerators.
    throw platform::RuntimeError(platform::errTypeMismatch);
}

QLatin1String latin1(const char* name) { return name ? QLatin1String(name) : QLatin1String(); }

// A null name compares as empty, and letter case is ignored, so "Main" and "MAIN" are the same
// name.
bool sameName(const char* a, const char* b) { return latin1(a).compare(latin1(b), Qt::CaseInsensitive) == 0; }

// The same application (none meaning the table's), section and key.
bool sameSetting(const SettingName& a, const SettingName& b)
{
    return sameName(a.app, b.app) && sameName(a.section, b.section) && sameName(a.key, b.key);
}

} // namespace

SettingsTable::SettingsTable(QString app, QList<SettingDecl> settings)
    : app_(std::move(app)), settings_(std::move(settings))
{
    // Compares each declaration with every earlier one, then replaces its default with the
    // converted value, so settings() hands out typed defaults. A failing conversion throws out of
    // the constructor.
    for (qsizetype i = 0; i < settings_.size(); ++i) {
        SettingDecl& decl = settings_[i];
        for (qsizetype j = 0; j < i; ++j)
            if (sameSetting(settings_[j].name, decl.name))
                throw platform::RuntimeError(platform::errInvalidCall);
        decl.defaultValue = converted(decl.defaultValue, decl.type);
    }
}

bool SettingsTable::writeMissingDefaults(clsProperty& property, const QList<SettingValue>& alongside) const
{
    std::vector<platform::settings::Value> current;
    for (const SettingValue& v : alongside) {
        // Throws for a name that the table does not declare.
        const SettingDecl& decl = declaration(v.name, std::nullopt);
        // Compares application names exactly, letter case included, so only values kept in this
        // table's own store join the change.
        if (appOf(decl) == app_)
            current.push_back({latin1(decl.name.section), latin1(decl.name.key), storedText(decl, v.value)});
    }
    return property.RegDefaultKeys(app_, ownDefaults(), current);
}

QString SettingsTable::readText(const SettingName& name) const { return read(name, SettingType::Text).toString(); }

bool SettingsTable::readBool(const SettingName& name) const { return read(name, SettingType::Bool).toBool(); }

int32_t SettingsTable::readInt(const SettingName& name) const { return read(name, SettingType::Int).toInt(); }

double SettingsTable::readDouble(const SettingName& name) const { return read(name, SettingType::Double).toDouble(); }

void SettingsTable::write(const SettingName& name, const QVariant& value) const
{
    const SettingDecl& decl = declaration(name, std::nullopt);
    // The conversion runs before the store is touched, so a value that fails to convert writes
    // nothing.
    platform::settings::write(appOf(decl), latin1(decl.name.section), latin1(decl.name.key), storedText(decl, value));
}

QString SettingsTable::storedText(const SettingDecl& decl, const QVariant& value)
{
    return platform::variantText(converted(value, decl.type));
}

void SettingsTable::resetToDefaults() const
{
    // Clearing must come first; the reverse order would erase the defaults just written.
    platform::settings::clear(app_);
    platform::settings::writeDefaults(app_, ownDefaults());
}

std::vector<platform::settings::Value> SettingsTable::ownDefaults() const
{
    std::vector<platform::settings::Value> defaults;
    for (const SettingDecl& decl : settings_)
        if (!decl.name.app) // a published setting is written by its program when it starts
            defaults.push_back(
                {latin1(decl.name.section), latin1(decl.name.key), platform::variantText(decl.defaultValue)});
    return defaults;
}

QString SettingsTable::appOf(const SettingDecl& decl) const
{
    return decl.name.app ? QString(latin1(decl.name.app)) : app_;
}

const SettingDecl& SettingsTable::declaration(const SettingName& name, std::optional<SettingType> type) const
{
    // Callers name a setting by the constant it was declared with, found at
    // once by its texts' addresses; another spelling of it by its names.
    const auto byAddress = [&](const SettingDecl& decl) {
        // Matches by pointer identity of the declared constants, which is cheaper than comparing
        // the texts.
        return decl.name.section == name.section && decl.name.key == name.key && decl.name.app == name.app;
    };
    auto found = std::find_if(settings_.begin(), settings_.end(), byAddress);
    // Falls back to comparing the names without regard to letter case, as the constructor's
    // duplicate check does.
    if (found == settings_.end())
        found = std::find_if(settings_.begin(), settings_.end(),
                             [&](const SettingDecl& decl) { return sameSetting(decl.name, name); });
    if (found == settings_.end())
        throw platform::RuntimeError(platform::errInvalidCall);
    // Only the reads pass a type; write and storedValueConverts accept any declared type.
    if (type && found->type != *type)
        throw platform::RuntimeError(platform::errTypeMismatch);
    return *found;
}

QVariant SettingsTable::read(const SettingName& name, SettingType type) const
{
    const SettingDecl& decl = declaration(name, type);
    if (const std::optional<QString> stored =
            platform::settings::read(appOf(decl), latin1(decl.name.section), latin1(decl.name.key)))
        // A value that is no longer of its type reads as the default.
        return convertedStored(*stored, type).value_or(decl.defaultValue);
    return decl.defaultValue;
}

bool SettingsTable::storedValueConverts(const SettingName& name) const
{
    const SettingDecl& decl = declaration(name, std::nullopt);
    const std::optional<QString> stored =
        platform::settings::read(appOf(decl), latin1(decl.name.section), latin1(decl.name.key));
    // A missing value counts as converting, because the default will apply.
    return !stored || convertedStored(*stored, decl.type).has_value();
}

bool SettingsTable::everyStoredValueConverts() const
{
    bool all = true;
    for (const SettingDecl& decl : settings_)
        if (!decl.name.app)
            all = storedValueConverts(decl.name) && all;
    return all;
}

std::optional<QVariant> SettingsTable::convertedStored(const QString& stored, SettingType type)
{
    // Only RuntimeError means the value does not convert; any other exception passes on to the
    // caller.
    try {
        return converted(stored, type);
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace Ostrel7
