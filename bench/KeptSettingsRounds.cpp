/*
 * Runs a program's settings against a store whose folder refuses to open files. The constructor
 * empties the folder, makes it the settings home, clears any remembered trouble and installs a
 * file hook that fails opens under it with EROFS. Each round then works on the kept values. The
 * destructor undoes all three, removing the hook first.
 */
#include "KeptSettingsRounds.h"

#include "platform/files/FileOps.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace benchsupport {

namespace {

constexpr int kValues = 40;
const QString kApp = QStringLiteral("KeptRounds");

// The forty keys are spread over four sections.
QString section(int i) { return QStringLiteral("Section%1").arg(i % 4); }
QString key(int i) { return QStringLiteral("Key%1").arg(i); }
// The round number is part of each text, so every round writes values that differ from the last.
QString text(int round, int i) { return QStringLiteral("/some/folder/%1/%2").arg(round).arg(i); }

} // namespace

KeptSettingsRounds::KeptSettingsRounds(const QString& folder) : configHome_(qgetenv("XDG_CONFIG_HOME"))
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    platform::settings::forgetTroublesForTesting();
    const QString prefix = folder + QLatin1Char('/');
    // The trailing slash in the prefix keeps a sibling folder whose name merely starts the same
    // from being refused.
    platform::fileops::setFaultHook([prefix](platform::fileops::Op op, const QString& path) {
        return op == platform::fileops::Op::Open && path.startsWith(prefix) ? EROFS : 0;
    });
}

KeptSettingsRounds::~KeptSettingsRounds()
{
    platform::fileops::setFaultHook({});
    platform::settings::forgetTroublesForTesting();
    qputenv("XDG_CONFIG_HOME", configHome_);
}

bool KeptSettingsRounds::round()
{
    ++rounds_;
    // All writes come before any read, so each read must return the kept value of this round.
    for (int i = 0; i < kValues; ++i)
        platform::settings::write(kApp, section(i), key(i), text(rounds_, i));
    bool same = true;
    for (int i = 0; i < kValues; ++i)
        same = platform::settings::read(kApp, section(i), key(i)) == text(rounds_, i) && same;
    return same;
}

} // namespace benchsupport
