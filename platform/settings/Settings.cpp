#include "Settings.h"

#include "IniLines.h"
#include "KeptChanges.h"
#include "SettingsFormat.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/HeldNotices.h"
#include "platform/errors/PlainRefusal.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileRefusal.h"
#include "platform/files/Folders.h"
#include "platform/files/RegularFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform::settings {

namespace {

using SnapshotPtr = std::shared_ptr<const Snapshot>;

SnapshotPtr emptySnapshot()
{
    static const SnapshotPtr empty = std::make_shared<const Snapshot>();
    return empty;
}

// The ending of a store's file name, after the application's name.
constexpr QLatin1String kStoreSuffix(".ini");

// A store's file: its path, the same as the system calls take it, and its folder.
struct StoreFile {
    QString path;
    QByteArray native;
    QString folder;
};

// The content of a file as last read or written, kept while its identity,
// size and times stay the same, so that a start-up reading some forty values
// parses the file once; and its bytes, so that the same content read again
// (after a change of this process, or under the lock) is not parsed again.
struct Parsed {
    dev_t device = 0;
    ino_t inode = 0; // 0, which no file has, until the file is seen
    off_t size = 0;
    struct timespec modified {};
    struct timespec changed {};
    SnapshotPtr snapshot;
    QByteArray content;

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

// The content as parsed before when the file holds the same bytes again; null when it does not.
SnapshotPtr parsedBefore(const QString& path, const QByteArray& content)
{
    const std::lock_guard lock(cacheMutex);
    const auto parsed = cache().find(path);
    return parsed != cache().end() && parsed->second.content == content ? parsed->second.snapshot : nullptr;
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

// What stands where a file belongs, by its kind.
QString kindName(mode_t mode)
{
    const QString kind = kindOfNonFile(mode);
    return kind.isEmpty() ? QStringLiteral("no file") : kind;
}

// What stands at path in the store's place when it is no file: "a folder",
// "a link to a device" ...; empty for a regular file or none. `found` tells
// whether the stat of path (links followed) gave status, else it failed with `error`.
QString standing(const QString& path, bool found, const struct stat& status, int error)
{
    if (!found) // only a link that leads back to itself is something in the way
        return error == ELOOP ? QStringLiteral("a link that never reaches a file") : QString();
    if (S_ISREG(status.st_mode))
        return {};
    struct stat own {};
    const bool link = ::lstat(QFile::encodeName(path).constData(), &own) == 0 && S_ISLNK(own.st_mode);
    return link ? QStringLiteral("a link to ") + kindName(status.st_mode) : kindName(status.st_mode);
}

// What a file holds: its content, why it is damaged, or what stands in its
// place when it is not a file at all.
struct Inspected {
    SnapshotPtr snapshot; // null when damaged or not a file
    QString damage;
    QString notAFile;
};

// Whether the content as last read may answer for the file. It may for a
// read; a change reads the file afresh under the lock, since a file replaced
// twice within the clock's tick could look unchanged, and a change made on
// old content would undo the other process's change.
enum class Cached { Allowed, Refused };

// The store's content as the file holds it now (empty when it is missing), or
// the damage found in it, or what stands in its place. Changes nothing, and
// opens nothing but a regular file.
Inspected inspect(const StoreFile& file, Cached cached)
{
    const QString& path = file.path;
    const QByteArray& native = file.native;
    struct stat status {};
    const bool found = ::stat(native.constData(), &status) == 0;
    const int error = errno;
    if (QString what = standing(path, found, status, error); !what.isEmpty())
        return {nullptr, {}, what};
    // Nothing to read: no file yet (a first start) or an empty one.
    if ((!found && error == ENOENT) || (found && status.st_size == 0))
        return {emptySnapshot(), {}, {}};
    if (found) {
        if (status.st_size > maxFileSize)
            return {nullptr, QStringLiteral("it is %1 bytes, more than a settings file holds").arg(status.st_size), {}};
        const std::lock_guard lock(cacheMutex);
        const auto parsed = cache().find(path);
        if (cached == Cached::Allowed && parsed != cache().end() && parsed->second.describes(status))
            return {parsed->second.snapshot, {}, {}};
    }
    const std::optional<QByteArray> content = readWholeFileIfAny(path, maxFileSize);
    if (!content)
        return {emptySnapshot(), {}, {}};
    SnapshotPtr snapshot = parsedBefore(path, *content);
    if (!snapshot) {
        auto parsed = std::make_shared<Snapshot>();
        parsed->lines = ini::splitLines(*content);
        parsed->entries = ini::classifyAll(parsed->lines, fileCodec());
        if (QString why = damageIn(*content, *parsed); !why.isEmpty())
            return {nullptr, why, {}};
        snapshot = std::move(parsed);
    }
    // The status of what was read: a file replaced in the meantime is read again next time.
    if (::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == content->size()) {
        const std::lock_guard lock(cacheMutex);
        cache()[path] = {status.st_dev,  status.st_ino, status.st_size, status.st_mtim,
                         status.st_ctim, snapshot,      *content};
    }
    return {snapshot, {}, {}};
}

// Keeps what this process wrote to the file, so that reading it back costs no
// parsing. Its status is not taken: another process may replace the file as
// soon as it is renamed into place.
void remember(const QString& path, const QByteArray& content, Snapshot written)
{
    auto snapshot = std::make_shared<const Snapshot>(std::move(written));
    const std::lock_guard lock(cacheMutex);
    Parsed& parsed = cache()[path];
    parsed = {};
    parsed.snapshot = std::move(snapshot);
    parsed.content = content;
}

// What stands in the store's place when it is not a file; empty when it is a
// file or missing.
QString notAFile(const StoreFile& file)
{
    struct stat status {};
    const bool found = ::stat(file.native.constData(), &status) == 0;
    return standing(file.path, found, status, errno);
}

// Renames the damaged file aside; answers what the user is to be told, naming
// both files. The store then starts empty, so every default applies.
QString setAside(const QString& path, const QString& why)
{
    forget(path);
    const QString aside = asideName(path);
    if (!fileops::rename(path, aside)) {
        const int error = errno;
        throwFileError(fileops::errorNumberFor(error, path),
                       QStringLiteral("The settings file %1 is damaged (%2) and could not be set aside")
                           .arg(QDir::toNativeSeparators(path), why),
                       path, reasonOfErrno(error, path, FileAccess::Write), error);
    }
    return QStringLiteral("The settings file %1 was damaged (%2).\r\nIt was kept as %3 and the default "
                          "settings are used.")
        .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(aside));
}

// What keeps a store from being used as it should, noted once a run for each
// store: the program goes on without it, and a message for each value would
// only repeat itself.
enum class Trouble {
    NotAFile, // something else stands where the file belongs: every read gives the defaults, changes are skipped
    // The folder's files can't be written (a read-only or full disk, no permission): changes are kept in
    // memory. Noted for the folder, not each store in it: the program's stores and the dialog library's
    // share it, and the user can mend it only as a whole.
    Unwritable,
    Held,       // another process keeps its lock: changes are kept in memory, not waited for again
    NeverSaved, // the run ended with changes the store never took
};

std::mutex troubleMutex;
std::set<std::pair<QString, Trouble>>& troublesTold()
{
    static std::set<std::pair<QString, Trouble>> told;
    return told;
}

// Notes the trouble; answers whether the user is still to be told of it.
bool firstTimeOf(const QString& path, Trouble trouble)
{
    const std::lock_guard lock(troubleMutex);
    return troublesTold().insert({path, trouble}).second;
}

bool toldOf(const QString& path, Trouble trouble)
{
    const std::lock_guard lock(troubleMutex);
    return troublesTold().count({path, trouble}) != 0;
}

// The folder itself, or the nearest one it is in, at whose name something
// exists: where a folder that does not exist yet is to be made.
QString nearestExisting(const QString& folder)
{
    QString existing = QDir::cleanPath(folder);
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QString outer = QFileInfo(existing).absolutePath();
        if (outer == existing)
            break;
        existing = outer;
    }
    return existing;
}

// What the user is told of the settings folder refused for `why`: it names
// the folder the remedy is to be followed in. A folder that does not exist
// yet was to be made in the nearest one that does, which refused it; unless
// what is wrong is that a folder is missing, or that a file stands where a
// folder belongs (the words name that file).
QString settingsFolderRefusal(const QString& folder, const RefusalReason& why)
{
    const QString madeIn = nearestExisting(folder);
    if (madeIn == folder || why.remedy == Remedy::MakeFolder || why.remedy == Remedy::MoveFileInTheWay)
        return QStringLiteral("The settings folder %1 cannot be written. %2")
            .arg(QDir::toNativeSeparators(folder), why.words(FileOwner::Program));
    return QStringLiteral("The settings folder %1 cannot be made in the folder %2. %3")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(madeIn), why.words(FileOwner::Program));
}

// What the user is told of the store `path` refused for itself, not for its
// folder: the file, what is wrong and what to do. One marked read-only names
// the other stores of its folder marked so too, which the program would refuse
// in turn, so that the one box of the run tells every file to mend.
QString settingsFileRefusal(const QString& path, const FileRefusal& refusal)
{
    QString told = QStringLiteral("The settings file %1 cannot be written. %2")
                       .arg(QDir::toNativeSeparators(path), refusal.problem(FileOwner::Program));
    if (!isMarkedReadOnly(path))
        return told;
    const QFileInfo refused(path);
    const QFileInfoList stores =
        QDir(refused.absolutePath()).entryInfoList({QStringLiteral("*") + kStoreSuffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& store : stores)
        if (store.fileName() != refused.fileName() && isMarkedReadOnly(store.filePath()))
            told += QStringLiteral("\r\nThe settings file %1 is marked read-only too. %2.")
                        .arg(QDir::toNativeSeparators(store.filePath()),
                             remedyWords(Remedy::AllowChanges, FileOwner::Program));
    return told;
}

// The messages to tell, once the store's lock is given back: a box waits for
// the user, and no other process must wait that long. Each is titled with the
// program's name: the user knows the program, not the name of a store.
class Notices {
public:
    explicit Notices(QString path) : path_(std::move(path)) {}
    ~Notices()
    {
        try {
            for (const QString& notice : notices_)
                tellPlainNotice(notice);
        } catch (...) {
            // A box that can't be shown must not end the program; the store's own work is done.
        }
    }
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;

    void add(const QString& notice) { notices_.append(notice); }
    void notAFile(const QString& what)
    {
        if (firstTimeOf(path_, Trouble::NotAFile))
            add(QStringLiteral("The settings file %1 is not a file but %2.\r\nIt is left as it is: the default "
                               "settings are used, and changed settings are not saved while it is there.")
                    .arg(QDir::toNativeSeparators(path_), what));
    }
    // Told once a run for the settings folder, whichever of its stores met it
    // first. A refusal of the folder (its disk, its permission) names the
    // folder and why, or, when it does not exist yet, the folder it was to be
    // made in; one of the file itself (marked read-only) names the file, and
    // every other store of the folder marked read-only.
    // Either way the remedy of that cause follows the problem, and mends it
    // where it is (the user chooses neither its name nor its place); then
    // what the program does meanwhile.
    void unwritable(const FileRefusal& refusal)
    {
        const QString folder = QFileInfo(path_).absolutePath();
        if (!firstTimeOf(folder, Trouble::Unwritable))
            return;
        const RefusalReason ofFolder = folderRefusal(refusal.cause(), folder);
        const QString what =
            ofFolder.problem.isEmpty() ? settingsFileRefusal(path_, refusal) : settingsFolderRefusal(folder, ofFolder);
        add(what
            + QStringLiteral("\r\nThis program goes on with the settings held for this run: what you change holds "
                             "until it ends, and is saved once the settings can be written."));
    }
    void neverSaved()
    {
        if (firstTimeOf(path_, Trouble::NeverSaved))
            add(QStringLiteral("Another program keeps the settings file %1 busy and does not let it go.\r\nThe "
                               "settings changed in this run could not be saved.")
                    .arg(QDir::toNativeSeparators(path_)));
    }

private:
    QString path_;
    QStringList notices_;
};

// How long a change waits for the store's lock: once a holder kept it past
// the patience, later changes of the run only try it, and are kept while it
// is held, so that a stuck holder costs the run one wait, not one for each change.
std::chrono::milliseconds patienceFor(const QString& path)
{
    return toldOf(path, Trouble::Held) ? std::chrono::milliseconds(0) : FileLock::kPatience;
}

// The lock of the store is had again: a later holder that keeps it is waited for.
void lockedAgain(const QString& path)
{
    const std::lock_guard lock(troubleMutex);
    troublesTold().erase({path, Trouble::Held});
}

// A change of the store, made on the changes kept for it (none when the
// store took every change so far) as this process sees the store holding
// `stored`: the file's content under the lock, or as read when the lock
// can't be had.
using Change = std::function<void(const Snapshot& stored, KeptChanges& changes)>;

// The changes the stores could not take yet: their lock was held by a stuck
// process, or their file can't be written. They are never dropped for that:
// each later change of the store brings them along, the program's end writes
// them (writeKeptChanges), and until then this process's reads see them.
struct Kept {
    StoreFile file;
    KeptChanges changes;
};

std::mutex keptMutex;
std::map<QString, Kept>& keptChanges()
{
    static std::map<QString, Kept> kept;
    return kept;
}

// The files of the stores that keep changes, in the order of their paths.
std::vector<StoreFile> keptStores()
{
    const std::lock_guard lock(keptMutex);
    std::vector<StoreFile> files;
    files.reserve(keptChanges().size());
    for (const auto& [path, kept] : keptChanges())
        files.push_back(kept.file);
    return files;
}

// Takes the changes kept for the store out of the list (none when there are none).
KeptChanges takeKept(const QString& path)
{
    const std::lock_guard lock(keptMutex);
    const auto found = keptChanges().find(path);
    if (found == keptChanges().end())
        return {};
    KeptChanges changes = std::move(found->second.changes);
    keptChanges().erase(found);
    return changes;
}

void keep(const StoreFile& file, KeptChanges changes)
{
    if (changes.empty())
        return;
    const std::lock_guard lock(keptMutex);
    keptChanges()[file.path] = {file, std::move(changes)};
}

// The text this process sees at section and key (named as the suite names
// them) of the store holding `stored`: the file's, or a change kept for it.
std::optional<QString> seenValue(const QString& path, const Snapshot& stored, const QString& section,
                                 const QString& key)
{
    const QString storedSection = escapedSection(section);
    const QString storedKey = escapedKey(key);
    const std::lock_guard lock(keptMutex);
    const auto found = keptChanges().find(path);
    if (found == keptChanges().end())
        return storedText(stored, storedSection, storedKey);
    return found->second.changes.seen(stored, storedSection, storedKey);
}

// Changes of one process are made one after another (a box shown by one must
// not let another in); reads of the kept changes take keptMutex alone.
std::mutex changeMutex;

// The store's content for a read, which needs no lock: the file is only ever
// replaced whole. A damaged file is set aside under the lock, once the lock
// shows it is still damaged: a write of another process may have replaced it.
// What is not a file reads as an empty store.
SnapshotPtr load(const StoreFile& file)
{
    const QString& path = file.path;
    Inspected found = inspect(file, Cached::Allowed);
    if (found.snapshot)
        return found.snapshot;
    Notices notices(path);
    if (found.notAFile.isEmpty()) {
        // A damaged file its surroundings keep from being set aside (a
        // read-only disk) is told as a store that can't be written: it reads
        // as empty until they let it be set aside.
        try {
            const FileLock lock(path, patienceFor(path));
            if (!lock.held()) {
                firstTimeOf(path, Trouble::Held);
                return emptySnapshot();
            }
            lockedAgain(path);
            found = inspect(file, Cached::Refused);
            if (found.snapshot)
                return found.snapshot;
            if (found.notAFile.isEmpty())
                notices.add(setAside(path, found.damage)); // the lock's last act: it renames the file
        } catch (const FileRefusal& refusal) {
            notices.unwritable(refusal);
            return emptySnapshot();
        }
    }
    if (!found.notAFile.isEmpty())
        notices.notAFile(found.notAFile);
    return emptySnapshot();
}

// What became of changes the store was to take.
enum class Outcome {
    Written, // in the file (or nothing to change)
    Skipped, // something else stands where the file belongs: the changes go
    Held,    // another process kept the lock past the patience: the changes wait
    Refused, // the file can't be written: the changes wait
};

// The store's content as read now, without the lock, for a change the lock
// can't be had for: a damaged file or what is not a file reads as empty.
SnapshotPtr readWithoutLock(const StoreFile& file)
{
    const Inspected found = inspect(file, Cached::Allowed);
    return found.snapshot ? found.snapshot : emptySnapshot();
}

// The one way the store is changed: with its lock held across reading the
// file, changing its content and replacing it, so that a change of another
// process made meanwhile is never overwritten. The change is made, once, on
// the changes kept before, as the file holds the store under the lock, or as
// it reads without it when the lock can't be had. Unchanged lines cost no
// replacement. A refusal of the user's surroundings is told once; the caller
// keeps the changes.
Outcome writeChanges(const StoreFile& file, const Change& change, KeptChanges& changes, QDeadlineTimer deadline,
                     Notices& notices)
{
    const QString& path = file.path;
    bool made = false;
    const auto makeOn = [&](const Snapshot& stored) {
        if (!std::exchange(made, true))
            change(stored, changes);
    };
    try {
        // The folder is made on the first change, as it always was.
        if (const int error = folders::makeFolderPath(file.folder))
            throwErrno(error, path, FileAccess::Write);
        for (;;) {
            // Checked before the lock, which opens the file: a device is not opened.
            if (const QString what = notAFile(file); !what.isEmpty()) {
                notices.notAFile(what);
                return Outcome::Skipped;
            }
            const FileLock lock(path, deadline);
            if (!lock.held()) {
                firstTimeOf(path, Trouble::Held);
                makeOn(*readWithoutLock(file));
                return Outcome::Held;
            }
            lockedAgain(path);
            const Inspected now = inspect(file, Cached::Refused);
            if (!now.notAFile.isEmpty()) {
                notices.notAFile(now.notAFile);
                return Outcome::Skipped;
            }
            if (!now.snapshot) {
                // Renaming the file ends what this lock may do; the change starts
                // again on the store made anew.
                notices.add(setAside(path, now.damage));
                continue;
            }
            makeOn(*now.snapshot);
            Snapshot next = *now.snapshot;
            if (changes.writeInto(next)) {
                forget(path);
                const QByteArray content = ini::joinLines(next.lines);
                replaceFile(path, content);
                remember(path, content, std::move(next));
            }
            return Outcome::Written;
        }
    } catch (const FileRefusal& refusal) {
        makeOn(*readWithoutLock(file));
        notices.unwritable(refusal);
        return Outcome::Refused;
    }
}

// A change of the store, with the changes kept from before. What the store
// can't take now (its lock held by a stuck process, a file that can't be
// written) is kept; what is not a file is skipped, the user told once.
void update(const StoreFile& file, const Change& change)
{
    Notices notices(file.path); // shown when the change is done
    const std::lock_guard changing(changeMutex);
    KeptChanges changes = takeKept(file.path);
    const Outcome outcome = writeChanges(file, change, changes, QDeadlineTimer(patienceFor(file.path)), notices);
    if (outcome == Outcome::Held || outcome == Outcome::Refused)
        keep(file, std::move(changes));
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
    // Whether the variables still say what this source was made of; asked at
    // every read, so nothing is copied.
    bool isCurrent() const
    {
        const auto same = [](const char* name, const std::string& was) {
            const char* value = std::getenv(name);
            return std::string_view(value ? value : "") == was;
        };
        return same("XDG_CONFIG_HOME", configHome) && same("HOME", home)
            && testMode == QStandardPaths::isTestModeEnabled();
    }
};

// The file of each program's store, as found from that source.
struct StorePaths {
    StoreFolderSource source;
    std::vector<std::pair<QString, StoreFile>> byApp;
};

// The file that holds the application's settings. Every read of a value needs
// it, and QStandardPaths answers the folder at more cost than the look-up of
// the value itself: the files are kept while what the folder is made of stays
// as it was.
StoreFile storeFile(const QString& app)
{
    static std::mutex mutex;
    static StorePaths paths;
    const std::lock_guard lock(mutex);
    if (!paths.source.isCurrent())
        paths = {StoreFolderSource::now(), {}};
    for (const auto& [name, file] : paths.byApp)
        if (name == app)
            return file;
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/QELM/") + app + kStoreSuffix;
    const StoreFile file{path, QFile::encodeName(path), QFileInfo(path).absolutePath()};
    paths.byApp.emplace_back(app, file);
    return file;
}

} // namespace

QString filePath(const QString& app) { return storeFile(app).path; }

std::optional<QString> read(const QString& app, const QString& section, const QString& key)
{
    const StoreFile file = storeFile(app);
    return seenValue(file.path, *load(file), section, key);
}

void write(const QString& app, const QString& section, const QString& key, const QString& value)
{
    // A value written as it stands costs no replacement of the file: the
    // programs write their whole settings whenever one of them changes.
    update(storeFile(app), [&](const Snapshot& stored, KeptChanges& changes) {
        changes.set(stored, escapedSection(section), escapedKey(key), value);
    });
}

void writeDefaults(const QString& app, const std::vector<Value>& defaults, const std::vector<Value>& current)
{
    // A store that holds every value already (at every start but the first)
    // is only read: no lock, no replacement.
    const StoreFile file = storeFile(app);
    const SnapshotPtr stored = load(file);
    const auto seen = [&](const Value& v) { return seenValue(file.path, *stored, v.section, v.key); };
    if (std::all_of(defaults.begin(), defaults.end(), [&](const Value& v) { return seen(v).has_value(); })
        && std::all_of(current.begin(), current.end(),
                       [&](const Value& v) { return seen(v).value_or(QString()) == v.text; }))
        return;
    update(file, [&](const Snapshot& now, KeptChanges& changes) {
        for (const Value& v : defaults) {
            const QString section = escapedSection(v.section);
            const QString key = escapedKey(v.key);
            if (!changes.seen(now, section, key))
                changes.set(now, section, key, v.text);
        }
        for (const Value& v : current)
            changes.set(now, escapedSection(v.section), escapedKey(v.key), v.text);
    });
}

void remove(const QString& app, const QString& section, const QString& key)
{
    update(storeFile(app), [&](const Snapshot& stored, KeptChanges& changes) {
        changes.set(stored, escapedSection(section), escapedKey(key), std::nullopt);
    });
}

void clear(const QString& app)
{
    // A folder or pipe in the file's place is left alone, not replaced.
    update(storeFile(app), [](const Snapshot& stored, KeptChanges& changes) { changes.clear(stored); });
}

void writeKeptChanges(QDeadlineTimer deadline)
{
    // Told once every store is written, and the stores are free again.
    const HeldNotices told;
    const std::lock_guard changing(changeMutex);
    for (const StoreFile& file : keptStores()) {
        // Each store is tried whatever became of the one before: a fault of
        // the program met in one (an error of the system that is no refusal
        // of the user's surroundings) is reported, and its changes go.
        guarded(QStringLiteral("writeKeptChanges"), [&] {
            Notices notices(file.path);
            // Each store's changes leave the list only as they are written:
            // what interrupts the writing finds the rest still kept.
            KeptChanges changes = takeKept(file.path);
            // A store that can't be written was told of when it refused; one
            // whose lock a stuck process keeps is told of now, as the changes go.
            const auto nothingMore = [](const Snapshot&, KeptChanges&) {};
            if (writeChanges(file, nothingMore, changes, deadline, notices) == Outcome::Held)
                notices.neverSaved();
        });
    }
}

void forgetTroublesForTesting()
{
    {
        const std::lock_guard lock(troubleMutex);
        troublesTold().clear();
    }
    const std::lock_guard lock(keptMutex);
    keptChanges().clear();
}

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace platform::settings
