#include "Settings.h"

#include "IniLines.h"
#include "SettingsFormat.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileOps.h"
#include "platform/files/RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform::settings {

namespace {

QString decodeUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
QByteArray encodeUtf8(const QString& text) { return text.toUtf8(); }

const ini::Codec utf8{decodeUtf8, encodeUtf8};

using Lines = std::vector<ini::Line>;

// The store's content as read: its lines, which a write changes and puts back
// byte for byte, and what each line means, which the reads look up.
struct Snapshot {
    Lines lines;
    std::vector<ini::Entry> entries;
};
using SnapshotPtr = std::shared_ptr<const Snapshot>;

SnapshotPtr emptySnapshot()
{
    static const SnapshotPtr empty = std::make_shared<const Snapshot>();
    return empty;
}

// The content of a file as last read, kept while its identity, size and times
// stay the same, so that a start-up reading some forty values parses the file once.
struct Parsed {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    SnapshotPtr snapshot;

    bool describes(const struct stat& status) const
    {
        return device == status.st_dev && inode == status.st_ino && size == status.st_size
            && modified.tv_sec == status.st_mtim.tv_sec && modified.tv_nsec == status.st_mtim.tv_nsec
            && changed.tv_sec == status.st_ctim.tv_sec && changed.tv_nsec == status.st_ctim.tv_nsec;
    }
};

std::mutex cacheMutex;
std::map<QString, Parsed>& cache()
{
    static std::map<QString, Parsed> parsed;
    return parsed;
}

void forget(const QString& path)
{
    const std::lock_guard lock(cacheMutex);
    cache().erase(path);
}

// What makes the content no settings file: a byte no text holds, or a line of
// no INI shape (a header or key cut off when the file was half written).
QString damageIn(const QByteArray& content, const Snapshot& snapshot)
{
    for (const char byte : content) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F)
            return QStringLiteral("it holds binary data");
    }
    for (size_t i = 0; i < snapshot.lines.size(); ++i)
        if (snapshot.entries[i].kind == ini::Kind::Other && !snapshot.lines[i].text.trimmed().startsWith('#'))
            return QStringLiteral("line %1 is incomplete").arg(i + 1);
    return {};
}

// A name beside the file that says what it is and is not taken yet.
QString asideName(const QString& path)
{
    const QString base =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

// What a file holds: its content, or why it is damaged.
struct Inspected {
    SnapshotPtr snapshot; // null when damaged
    QString damage;
};

// Whether the content as last read may answer for the file. It may for a
// read; a change reads the file afresh under the lock, since a file replaced
// twice within the clock's tick could look unchanged, and a change made on
// old content would undo the other process's change.
enum class Cached { Allowed, Refused };

// The store's content as the file holds it now (empty when it is missing), or
// the damage found in it. Changes nothing.
Inspected inspect(const QString& path, Cached cached)
{
    struct stat status {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > maxFileSize)
            return {nullptr, QStringLiteral("it is %1 bytes, more than a settings file holds").arg(status.st_size)};
        const std::lock_guard lock(cacheMutex);
        const auto parsed = cache().find(path);
        if (cached == Cached::Allowed && parsed != cache().end() && parsed->second.describes(status))
            return {parsed->second.snapshot, {}};
    }
    const std::optional<QByteArray> content = readWholeFileIfAny(path, maxFileSize);
    if (!content)
        return {emptySnapshot(), {}};
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->lines = ini::splitLines(*content);
    snapshot->entries = ini::classifyAll(snapshot->lines, utf8);
    if (QString why = damageIn(*content, *snapshot); !why.isEmpty())
        return {nullptr, why};
    // The status of what was read: a file replaced in the meantime is read again next time.
    if (::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == content->size()) {
        const std::lock_guard lock(cacheMutex);
        cache()[path] = {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, snapshot};
    }
    return {snapshot, {}};
}

// Renames the damaged file aside; answers what the user is to be told, naming
// both files. The store then starts empty, so every default applies.
QString setAside(const QString& path, const QString& why)
{
    forget(path);
    const QString aside = asideName(path);
    if (!fileops::rename(path, aside)) {
        const int error = errno;
        throw RuntimeError(fileops::errorNumberFor(error, path),
                           QStringLiteral("The settings file %1 is damaged (%2) and could not be set aside")
                               .arg(QDir::toNativeSeparators(path), why));
    }
    return QStringLiteral("The settings file %1 was damaged (%2).\r\nIt was kept as %3 and the default "
                          "settings are used.")
        .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(aside));
}

// Shows what setAside answered, once the store's lock is given back: the box
// waits for the user, and no other process must wait that long.
void tell(const QString& path, const QString& notice)
{
    if (!notice.isEmpty())
        ui().messageBox(notice, vbExclamation | vbOKOnly, QFileInfo(path).completeBaseName());
}

// The store's content, with its lock held by the caller: a damaged file is
// set aside (notice says so) and the store is empty.
SnapshotPtr loadLocked(const QString& path, QString& notice)
{
    const Inspected found = inspect(path, Cached::Refused);
    if (found.snapshot)
        return found.snapshot;
    notice = setAside(path, found.damage);
    return emptySnapshot();
}

// The store's content for a read, which needs no lock: the file is only ever
// replaced whole. A damaged file is set aside under the lock, once the lock
// shows it is still damaged: a write of another process may have replaced it.
SnapshotPtr load(const QString& path)
{
    if (const Inspected found = inspect(path, Cached::Allowed); found.snapshot)
        return found.snapshot;
    QString notice;
    SnapshotPtr snapshot;
    {
        const FileLock lock(path);
        snapshot = loadLocked(path, notice);
    }
    tell(path, notice);
    return snapshot;
}

// The one way the store is changed: with its lock held across reading the
// file, changing its lines and replacing it, so that a change of another
// process made meanwhile is never overwritten. change answers whether it
// changed the lines; unchanged lines cost no replacement.
void update(const QString& path, const std::function<bool(const Snapshot& now, Lines& lines)>& change)
{
    // The folder is made on the first change, as it always was; the lock lives in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString notice;
    try {
        const FileLock lock(path);
        const SnapshotPtr now = loadLocked(path, notice);
        Lines lines = now->lines;
        if (change(*now, lines)) {
            forget(path);
            replaceFile(path, ini::joinLines(lines));
        }
    } catch (...) {
        tell(path, notice);
        throw;
    }
    tell(path, notice);
}

// The stored text of a value; nullopt when it is missing or empty, which the
// suite treats alike.
std::optional<QString> storedValue(const Snapshot& snapshot, const QString& section, const QString& key)
{
    const ini::Position pos = ini::locate(snapshot.entries, escapedSection(section), escapedKey(key));
    if (!pos.key)
        return std::nullopt;
    QString value = unescapedValue(pos.value);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

bool setValue(Lines& lines, const QString& section, const QString& key, const QString& value)
{
    const Lines before = lines;
    ini::setKey(lines, escapedSection(section), escapedKey(key), escapedValue(value), utf8);
    return lines != before;
}

// What the stores' folder is made of: the variables QStandardPaths reads it
// from (XDG_CONFIG_HOME, else the home folder) and Qt's test mode.
struct StoreFolderSource {
    std::string configHome;
    std::string home;
    bool testMode = false;

    static StoreFolderSource now()
    {
        const auto variable = [](const char* name) {
            const char* value = std::getenv(name);
            return std::string(value ? value : "");
        };
        return {variable("XDG_CONFIG_HOME"), variable("HOME"), QStandardPaths::isTestModeEnabled()};
    }
    bool operator==(const StoreFolderSource&) const = default;
};

// The path of each program's store, as found from that source.
struct StorePaths {
    StoreFolderSource source;
    std::vector<std::pair<QString, QString>> byApp;
};

} // namespace

QString filePath(const QString& app)
{
    // Every read of a value needs the path, and QStandardPaths answers the
    // folder at more cost than the look-up of the value itself: the paths are
    // kept while what the folder is made of stays as it was.
    static std::mutex mutex;
    static StorePaths paths;
    StoreFolderSource source = StoreFolderSource::now();
    const std::lock_guard lock(mutex);
    if (source != paths.source)
        paths = {std::move(source), {}};
    for (const auto& [name, path] : paths.byApp)
        if (name == app)
            return path;
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/QELM/") + app + QStringLiteral(".ini");
    paths.byApp.emplace_back(app, path);
    return path;
}

std::optional<QString> read(const QString& app, const QString& section, const QString& key)
{
    return storedValue(*load(filePath(app)), section, key);
}

void write(const QString& app, const QString& section, const QString& key, const QString& value)
{
    // A value written as it stands costs no replacement of the file: the
    // programs write their whole settings whenever one of them changes.
    update(filePath(app), [&](const Snapshot&, Lines& lines) { return setValue(lines, section, key, value); });
}

void writeIfMissing(const QString& app, const QString& section, const QString& key, const QString& value)
{
    update(filePath(app), [&](const Snapshot& now, Lines& lines) {
        return !storedValue(now, section, key) && setValue(lines, section, key, value);
    });
}

void remove(const QString& app, const QString& section, const QString& key)
{
    update(filePath(app), [&](const Snapshot&, Lines& lines) {
        return ini::removeKey(lines, escapedSection(section), escapedKey(key), utf8);
    });
}

void clear(const QString& app)
{
    // A folder or pipe in the file's place is refused, not replaced.
    update(filePath(app), [](const Snapshot&, Lines& lines) {
        lines.clear();
        return true;
    });
}

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace platform::settings
