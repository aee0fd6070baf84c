#pragma once
// A file operation refused by the user's surroundings, not failed by the
// program: a full disk, a file or folder the user may not change, a file
// marked read-only, a link another user made, something that is no regular
// file, a file too large for its kind, a file or folder that is missing, a
// file where a folder belongs, a failing device, a damaged archive, and any
// other errno the system refuses a call with but those only a fault of the
// program gives. The error names the file and says in the user's words what
// is wrong and what can be done, so that a program tells it in a message of
// its own (see platform::RefusalTeller) rather than in the error report of a
// fault of the program.
//
// It is a RuntimeError like every error of the suite: its number and its
// description (the text the error log keeps) are those of the plain error.

#include "FileOwner.h"

#include "platform/errors/RuntimeError.h"

#include <QString>
#include <cstdint>

namespace platform {

// What the user can do about a refused file; its words depend on whose file it is.
enum class Remedy {
    None,                // nothing but what the problem says
    MakeRoom,            // its disk has no room for it
    GetPermission,       // the user may not change it or its folder
    FolderPermission,    // the user may not write in the folder
    WritableDisk,        // its disk can only be read
    MakeFolder,          // the folder, or the file's folder, does not exist
    AllowChanges,        // it is marked read-only
    RemoveLink,          // it is a link another user made
    AnotherName,         // something else is at its name: a folder, its own companion file
    AnotherNameOrFolder, // it is another user's file in a shared folder
    ShorterName,         // its name is longer than its disk allows
    CheckDisk,           // its disk failed, or the system refused it for a reason of its own
    TryAgain,            // the system was busy or short of something for a moment
    AnotherDisk,         // its disk does not take what was asked (a name, a second name, a move across disks)
    MoveFileInTheWay,    // a file stands where a folder on its way belongs
};

// What the user can do about a refused file or folder of `owner`, in the
// user's words, as one clause without its full stop ("Free room on its
// disk"), so that a message may add what else can be done; "" when there is
// nothing more to say than the problem. The one wording of every remedy: a
// user's file may go under another name or onto another disk; one the
// program keeps can only be mended where it is, made writable or given room.
QString remedyWords(Remedy remedy, FileOwner owner);

// Why a file is refused, in the user's words: what is wrong, in whole
// sentences, and what can be done about it.
struct RefusalReason {
    // A problem with its remedy; a text alone is a problem whose words say
    // all there is to say.
    RefusalReason(QString problem = {}, Remedy remedy = Remedy::None);

    // The problem followed by what the user can do about a file of `owner`
    // (remedyWords), as a sentence of its own.
    QString words(FileOwner owner) const;

    QString problem;
    Remedy remedy;
};

class FileRefusal : public RuntimeError {
public:
    // `cause` is the errno of the call the surroundings refused (ENOSPC,
    // EROFS, EACCES ...), 0 when no call failed (a file marked read-only, a
    // link another user made, a damaged archive).
    FileRefusal(int32_t number, const QString& description, const QString& path, const RefusalReason& reason,
                int cause = 0);

    // The file refused, as it was named.
    const QString& path() const { return path_; }
    // What is wrong with it and what the user can do, in whole sentences,
    // followed by the outcome when one is told: for a file of the user's choosing.
    QString reason() const;
    // What is wrong and what the user can do about a file of `owner`, without
    // the outcome: a message of a file the program keeps for itself (its
    // settings, its error log) says in its own words what becomes of that.
    QString problem(FileOwner owner) const { return reason_.words(owner); }
    // What became of the files, as withOutcome told it; "" when not told.
    const QString& outcome() const { return outcome_; }
    // The errno the surroundings refused with; 0 when no call failed.
    int cause() const { return cause_; }
    // The user's file an operation worked on through working copies when the
    // refusal was made (platform::WorkingCopiesOf); "" when none did.
    const QString& workingCopiesOf() const { return workingCopiesOf_; }

    // The reason followed by what became of the files, the same whichever
    // step of an operation was refused: the outcome told, else that no file
    // was changed (the file layer replaces a file whole or not at all, so a
    // refusal that tells no outcome left the files as they were); nothing
    // for an operation that was to change none.
    QString reasonWithOutcome() const;

    // The same refusal followed by what became of the files ("No file was
    // changed"), in its description and its reason.
    FileRefusal withOutcome(const QString& outcome) const;

    // The same refusal of an operation that was to change no file (the
    // making of the program's working folder as it starts): there is no
    // outcome to tell, not even that no file was changed.
    FileRefusal changingNoFile() const;

    // The same refusal under another description.
    FileRefusal describedAs(const QString& description) const;

    // The same refusal of a write of `bytes` bytes, which its disk had no
    // room for: what the refused file needed, beside what its disk held.
    FileRefusal needing(int64_t bytes) const;
    // The bytes the refused write needed; 0 when not known.
    int64_t roomNeeded() const { return roomNeeded_; }

private:
    QString path_;
    RefusalReason reason_;
    QString outcome_;
    int cause_ = 0;
    QString workingCopiesOf_;
    bool changesFiles_ = true;
    int64_t roomNeeded_ = 0;
};

// The outcome of a refused operation that left every file as it was.
QString noFileChanged();

// What stands at a path whose status is `mode` when it is no regular file, in
// the user's words: "a folder", "a pipe", "a device", "a socket"; "" for any
// other kind.
QString kindOfNonFile(uint32_t mode);

// Whether a failed call read or changed the file.
enum class FileAccess { Read, Write };

// What a failed call's errno means to the user: the reason of a refusal by
// the surroundings (no room, no permission, a read-only disk, a missing
// folder, a file where a folder belongs, a failing device), in the words of
// the system's own description for an errno the suite has none of its own
// for (systemsReason); an empty one only for an errno that nothing but a
// fault of the program gives.
RefusalReason reasonOfErrno(int errnoValue, const QString& path, FileAccess access);

// The reason of a refusal whose errno the suite has no words of its own for
// (a busy device, a timed-out network disk, a name a memory stick does not
// take ...): the system's own description of it ("The system reports: Device
// or resource busy.") and the remedy of its kind: try again for what passes,
// another disk for what the disk does not take, else check the disk. An
// empty one for an errno that nothing but a fault of the program gives
// (EBADF, EFAULT, or none), which stays a fault of the program.
RefusalReason systemsReason(int errnoValue, FileAccess access);

// Why a folder the program keeps its own files in (its temporary folder, its
// settings folder) takes no new file, by the errno of the call refused
// there: the problem in one sentence ("Its disk is full.", "Its disk can only
// be read.", "You have no permission to write there.", "It does not exist.",
// or, naming the file that stands on the way to the folder or in its place,
// "<file> is a file, not a folder.") and its remedy, which mends the folder
// where it is, as the user chooses no other; an empty problem for an errno
// that says nothing of the folder (a failing disk, a busy one), whose words
// are those of the file refused there (reasonOfErrno).
RefusalReason folderRefusal(int errnoValue, const QString& folder);

// Throws the error of a call on path that failed with errnoValue: its number
// (fileops::errorNumberFor) and standard text, a FileRefusal saying what is
// wrong when the surroundings are to blame.
[[noreturn]] void throwErrno(int errnoValue, const QString& path, FileAccess access);

// The refusal of a file whose disk has not room enough for it, found before
// anything was written.
FileRefusal noRoomFor(const QString& path);

// Throws the error of a failed file operation: a FileRefusal when reason is
// given (with the errno `cause` of the refused call, 0 for none), else the
// plain RuntimeError of number and description.
[[noreturn]] void throwFileError(int32_t number, const QString& description, const QString& path,
                                 const RefusalReason& reason, int cause = 0);

} // namespace platform
