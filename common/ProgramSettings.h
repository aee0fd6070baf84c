#pragma once
// What the two programs do alike with their per-user settings: the table of a
// program's own settings followed by the folders the programs publish for each
// other, and the reading at start (missing defaults written, the program's
// folder published, the values read, a failure told once).

#include "util/property/SettingsTable.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

namespace QelmCommon {

struct SharedObjects;

// The settings of the application appName: the program's own (`own`, in the
// order they are checked), then the published folders it writes or reads
// (common/PublishedFolders.h), which have no default.
std::unique_ptr<Ostrel7::SettingsTable> makeProgramSettings(const QString& appName, QList<Ostrel7::SettingDecl> own,
                                                            std::initializer_list<Ostrel7::SettingName> published);

// Writes the default of every missing or empty setting of the program's own,
// all in one change of the store, with the values of `alongside` that belong
// to it (SettingsTable::writeMissingDefaults); False (after the report) when
// they could not be written.
bool CheckRegData(const SharedObjects& objects, const Ostrel7::SettingsTable& settings,
                  const QList<Ostrel7::SettingValue>& alongside = {});

// Publishes the program folder as the system gives it (no trailing separator
// but for the root) under `myPath`, for the other program. Written only when
// it changed: it is the same at every start from one folder, and CheckRegData
// has written it where it is the program's own store.
void writeMyPath(const Ostrel7::SettingsTable& settings, const Ostrel7::SettingName& myPath);

// The start-up reading of a program's settings: CheckRegData (with the
// program folder where it goes in the same store), the program folder
// published under `myPath`, then `readValues`, which reads the program's
// values and answers False when they did not all read as stored (a failure it
// reports itself). `tellUnread` tells the user once, as soon as either step
// failed; the start goes on with the defaults in place of what was not read.
void LoadProgramSettings(const SharedObjects& objects, const Ostrel7::SettingsTable& settings,
                         const Ostrel7::SettingName& myPath, const std::function<bool()>& readValues,
                         const std::function<void()>& tellUnread);

} // namespace QelmCommon
