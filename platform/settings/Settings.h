#pragma once
// Per-user text settings addressed by application, section and key, kept in one
// INI file per application in the user's configuration folder:
// <XDG config folder>/QELM/<application>.ini, in the layout earlier versions
// wrote through QSettings (UTF-8, names and values escaped as it did), so the
// files users have still read.
//
// Every operation reads the file afresh (a value another process wrote is seen
// at once; an unchanged file is not parsed again) and every change replaces
// the file whole through the file layer, forced to the disk. Both programs and
// the dialog library change their stores at once, so a change holds the
// store's lock (see FileLock.h) from reading the file to replacing it: a change
// of one key never loses another process's change.
//
// A damaged file (a byte no text file holds, a line of no INI shape such as a
// half-written one, larger than maxFileSize) is renamed aside to
// "<application>.ini.damaged-<date>-<time>", the user is told once which file
// it was and where it went, and the store starts empty, so the defaults apply.
//
// What keeps a store from being used is the user's surroundings, not a fault
// of the program, and the program goes on; the user is told once a run for
// each store, in a message of its own:
// - anything but a regular file in the file's place (a folder, a pipe, a link
//   to a device) is never opened nor moved: every read finds the value
//   missing, so the defaults apply, and every change is skipped;
// - a file that can't be written (a read-only or full disk, a folder without
//   permission): the program runs on the values it read and the changes it
//   made, kept in memory; each later change tries the file again.
//
// No change is dropped for another process: a change waits for the lock while
// the holder makes its change, however slow its disk, in turn with every
// other waiter (FileLock.h). A holder that keeps it past FileLock::kPatience
// is stuck (stopped, its disk hung): the change is kept in memory, seen by
// this process's reads, brought along by the next change that gets the lock,
// and written at the latest at the program's end (writeKeptChanges). Later
// changes of the run only try the lock until it is had again. The user is
// told only when the end could not write them either.
//
// What is kept is one change per value (KeptChanges.h), the last of the run,
// so that a run on a store that refuses its changes costs each change and
// read the same however long it goes on. A kept change is written only where
// the file still holds what this process saw there when it made it: a value
// another program stored since is the newer one and stays, without a word.

#include "platform/files/FileLock.h"

#include <QDeadlineTimer>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform::settings {

// The largest settings file read; the suite's stores hold a few dozen values.
constexpr int64_t maxFileSize = 256 * 1024;

// The file that holds the application's settings.
QString filePath(const QString& app);

// The stored text; nullopt when the value is missing or empty, which the suite
// treats alike. Throws RuntimeError when the store cannot be read (a file that
// may not be read, a failing disk).
std::optional<QString> read(const QString& app, const QString& section, const QString& key);

// Stores the text and flushes it to disk. A file that can't be written is
// left unchanged and the value kept in memory (see above); throws
// RuntimeError only for a fault of the program.
void write(const QString& app, const QString& section, const QString& key, const QString& value);

// A value to store: its section, key and text.
struct Value {
    QString section;
    QString key;
    QString text;
};

// The values a start stores, all in one change under the lock: each of
// `defaults` where its value is missing or empty, as read judges it (a value
// another process stores meanwhile is kept), and each of `current` whatever
// is stored (the folder a program publishes). A store that holds them all
// already is only read. Throws as write does.
void writeDefaults(const QString& app, const std::vector<Value>& defaults, const std::vector<Value>& current = {});

// Removes a value (a missing value reads as its default again).
void remove(const QString& app, const QString& section, const QString& key);

// Removes every value of the application.
void clear(const QString& app);

// Writes every change kept in memory (see above), waiting for the stores'
// locks until `deadline` at most, all of them together: a store whose turn
// comes after it is tried once. The programs call it as they end, while they
// can still tell the user of a store that never took its changes; what is not
// written then is given up. The user is told once every store is written.
void writeKeptChanges(QDeadlineTimer deadline = QDeadlineTimer(FileLock::kPatienceAtEnd));

// Forgets which stores the user was told about, and the changes kept, so that each test starts as a run does.
void forgetTroublesForTesting();

// Booleans and numbers as the store keeps them: "True"/"False", invariant decimals.
QString boolText(bool value);

} // namespace platform::settings
