#pragma once
// A user's file is only ever replaced whole: the new content is written to a
// temporary file beside the target, forced to the disk, and renamed over it,
// so a failure at any point (a full disk included) leaves the old file as it
// was and is answered as a failure.
//
// A symbolic link of this user's is written through: the file it points to
// is replaced and the link stays. A link another user made is refused, and so
// is another user's file in a sticky folder (see FileReplacement::stage).

#include "ReplacementJournal.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

// Replaces (or creates) the file with exactly these bytes.
// Throws RuntimeError when any step fails; the target is then unchanged.
void replaceFile(const QString& path, const QByteArray& content);

// As replaceFile, for files the suite makes for itself and makes again at the
// next start (a working copy, the setting files taken from the archive): the
// replacement is just as whole, but nothing is forced to the disk, which a
// crash only costs a file that is rebuilt anyway.
void replaceScratchFile(const QString& path, const QByteArray& content);

// Whether a save writes the file plainly rather than replacing it: a file of
// this process's private working folder (folders::workingFolder) is a scratch
// copy that only this process reads and that every open and save makes again,
// so it is written in place, with no temporary file, no sync and no journal.
// Every other file is a user's and gets the durable replacement. The one
// place that decides it, for every writer of the data model.
bool isScratchCopy(const QString& path);

// Whether the file at path (its links followed) is marked read-only: its
// owner may not write it. A replacement refuses such a file rather than
// rename over it, for every user, root included: the mark must stay.
bool isMarkedReadOnly(const QString& path);

// Whether a replacement forces its files and folders to the disk.
enum class Durability { Synced, Scratch };

// Several files that belong together (a table and its SEK, a step file and its
// note file, the ten setting files of the archive) are replaced all or nothing:
// every new content is written out completely first, the old files are kept
// aside until every new one is in place, and a failure on the way puts back
// the ones already replaced. The error then says what happened.
//
// A set cut off on the way (the process killed, the power lost) is completed
// or undone the next time one of its files is read or replaced, from the
// journal the replacement writes before its first rename (see
// ReplacementJournal.h): the set is then wholly old or wholly new.
//
// An end by a signal (platform/ProgramEnd.h) waits for a commit under way,
// which lets no events in, and for nothing else: one that comes while a
// replacement is staged and not committed (its caller showing a box) comes at
// once, and removes the temporary files it staged.
class FileReplacement {
public:
    explicit FileReplacement(Durability durability = Durability::Synced);
    ~FileReplacement(); // discards what was not committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the content to a temporary file beside the target. Throws
    // RuntimeError, also when the target is already staged (a file can't be
    // two files of one set), when it is a link another user made, another
    // user's file in a sticky folder; nothing of the set is then changed.
    void stage(const QString& path, const QByteArray& content);
    // Puts every staged file in place, in staging order. Throws RuntimeError.
    // Once the first file is set aside, the replacement completes whatever
    // comes; an end by a signal that came meanwhile comes once it is done.
    void commit();

private:
    struct Staged {
        QString target;  // links resolved
        QString written; // the new content, until renamed over the target
        QString kept;    // the old content, until every target is in place
    };

    void discard();        // removes the temporary and kept files still listed
    void leaveToJournal(); // the journal and the files it names stay for the next recovery
    void putInPlace();
    void keepOldFiles();
    void writeJournal();
    void placeNewFiles();
    void syncFolders();
    // Puts back what the first `placed` entries replaced and fails with the cause.
    // The path must not be a staged entry's: the roll-back frees them.
    [[noreturn]] void rollBack(size_t placed, int cause, const QString& failedPath);

    Durability durability_;
    std::vector<Staged> staged_;
    std::unique_ptr<ReplacementJournal> journal_;
    RecoveredFolders recovered_;
};

// The files one save writes: scratch copies (isScratchCopy) are written
// plainly when the save is committed, first; a copy whose write fails is
// removed, and what its owner keeps of the others does not matter, since a
// failed save discards its copies and every open or save makes them again.
// The user's files are then replaced durably, all or nothing, as
// FileReplacement does. Throws RuntimeError.
class SavedFiles {
public:
    void stage(const QString& path, const QByteArray& content);
    void commit();

private:
    struct Scratch {
        QString path;
        QByteArray content;
    };
    std::vector<Scratch> scratch_;
    FileReplacement durable_;
};

// One file of a save, as SavedFiles writes it.
void saveFile(const QString& path, const QByteArray& content);

} // namespace platform
