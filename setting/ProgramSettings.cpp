/*
 * Builds the setting program's settings table by giving the shared builder the seven per-user
 * settings, each with a default and a type, together with the names of the two published folders.
 */
#include "ProgramSettings.h"

#include "common/ProgramSettings.h"
#include "common/PublishedFolders.h"

namespace QelmSet {

std::unique_ptr<Ostrel7::SettingsTable> makeProgramSettings(const QString& regAppName, const QString& appPath)
{
    using namespace settingkeys;
    using Ostrel7::SettingType;
    // These defaults equal the initial values of the matching ProgramState fields (1, true, 1900).
    // The reading path defaults to the program folder passed in.
    return QelmCommon::makeProgramSettings(regAppName,
                                           {
                                               {kStdReadingPath, appPath, SettingType::Text},
                                               {kPrevStd_ExtFilterIndex, 1, SettingType::Int},
                                               {kPrevUsr_ExtFilterIndex, 1, SettingType::Int},
                                               {kPassWordSpecial, QStringLiteral("4829"), SettingType::Text},
                                               {kDoesNeedPassWord, true, SettingType::Bool},
                                               {kWdt_Custom_StdKino, 1900, SettingType::Int},
                                               {kWdt_Custom_UsrKino, 1900, SettingType::Int},
                                           },
                                           {QelmCommon::kSettingProgramFolder, QelmCommon::kStepEditorFolder});
}

} // namespace QelmSet
