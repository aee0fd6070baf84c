/*
 * Declares the step editor's eight stored options with their defaults and types, and hands them
 * with the published folder to the common settings factory.
 */
#include "ProgramSettings.h"

#include "common/ProgramSettings.h"
#include "common/PublishedFolders.h"

namespace QelmStp {

std::unique_ptr<Ostrel7::SettingsTable> makeProgramSettings(const QString& appName, const QString& appPath)
{
    using namespace settingkeys;
    using Ostrel7::SettingType;
    // Each entry is a stored name, its default and its type; the initial path defaults to appPath,
    // and the remark column's width to 1200 twips.
    return QelmCommon::makeProgramSettings(appName,
                                           {
                                               {kInitialPath, appPath, SettingType::Text},
                                               {kDoesViewRemarkColumn, true, SettingType::Bool},
                                               {kDoesViewButtonCaption, true, SettingType::Bool},
                                               {kDoesViewInputMethod, true, SettingType::Bool},
                                               {kDoesReplaceFunction, true, SettingType::Bool},
                                               {kDoesAskInReplacing, true, SettingType::Bool},
                                               {kDoesAskInEditingMode, true, SettingType::Bool},
                                               {kRemarkColumnWidth, 1200, SettingType::Int},
                                           },
                                           {QelmCommon::kStepEditorFolder});
}

} // namespace QelmStp
