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

bool CheckRegData(const SharedObjects& objects, const Ostrel7::SettingsTable& settings)
{
    return Ostrel7::trapped(*objects.method, QStringLiteral("CheckRegData"),
                            [&] { return settings.writeMissingDefaults(*objects.property); });
}

void writeMyPath(const Ostrel7::SettingsTable& settings, const Ostrel7::SettingName& myPath)
{
    const QString folder = QDir::cleanPath(platform::folders::programFolder());
    if (settings.readText(myPath) != folder)
        settings.write(myPath, folder);
}

void LoadProgramSettings(const SharedObjects& objects, const Ostrel7::SettingsTable& settings,
                         const Ostrel7::SettingName& myPath, const std::function<bool()>& readValues,
                         const std::function<void()>& tellUnread)
{
    const bool defaultsWritten = CheckRegData(objects, settings);
    if (!defaultsWritten)
        tellUnread();
    writeMyPath(settings, myPath);
    if (!readValues() && defaultsWritten)
        tellUnread();
}

} // namespace QelmCommon
