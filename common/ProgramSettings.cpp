#include "ProgramSettings.h"

#include "SharedObjects.h"

#include "platform/files/Folders.h"
#include "util/method/Trap.h"
#include "util/property/clsProperty.h"

#include <QDir>

namespace QelmCommon {

std::unique_ptr<Ostrel7::SettingsTable> makeProgramSettings(const QString& appName, QList<Ostrel7::SettingDecl> own,
                                                            std::initializer_list<Ostrel7::SettingName> published)
{
    for (const Ostrel7::SettingName& folder : published)
        own.append({folder, QString(), Ostrel7::SettingType::Text});
    return std::make_unique<Ostrel7::SettingsTable>(appName, std::move(own));
}

namespace {

// The program folder as the system gives it (no trailing separator but for the root).
QString publishedFolder() { return QDir::cleanPath(platform::folders::programFolder()); }

} // namespace

bool CheckRegData(const SharedObjects& objects, const Ostrel7::SettingsTable& settings,
                  const QList<Ostrel7::SettingValue>& alongside)
{
    return Ostrel7::trapped(*objects.method, QStringLiteral("CheckRegData"),
                            [&] { return settings.writeMissingDefaults(*objects.property, alongside); });
}

void writeMyPath(const Ostrel7::SettingsTable& settings, const Ostrel7::SettingName& myPath)
{
    const QString folder = publishedFolder();
    if (settings.readText(myPath) != folder)
        settings.write(myPath, folder);
}

void LoadProgramSettings(const SharedObjects& objects, const Ostrel7::SettingsTable& settings,
                         const Ostrel7::SettingName& myPath, const std::function<bool()>& readValues,
                         const std::function<void()>& tellUnread)
{
    // A program running under its own name publishes its folder in its own
    // store: in the same change as the defaults, so that a first start
    // replaces the store once.
    const bool defaultsWritten = CheckRegData(objects, settings, {{myPath, publishedFolder()}});
    if (!defaultsWritten)
        tellUnread();
    writeMyPath(settings, myPath);
    if (!readValues() && defaultsWritten)
        tellUnread();
}

} // namespace QelmCommon
