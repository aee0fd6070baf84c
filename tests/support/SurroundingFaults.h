#pragma once
// The four refusals of the user's surroundings a writer meets, laid out for
// real where this process can: a full disk and a read-only disk are a small
// file system of the test's own (a tmpfs mounted in a mount namespace private
// to the test's thread, which root may make), a read-only file and a folder
// without permission are modes that the test's thread obeys even as root
// (WithoutReadOverride). Where a disk can't be mounted, the file layer's
// fault hook stands in for it (the writes through platform::fileops fail
// with ENOSPC or EROFS) and the case says so; where root's override can't be
// set aside, a case of a mode is skipped, saying why.
//
// A case lays out its files in folder(), lays the fault, runs the operation,
// checks what the user was told and that nothing changed, mends the fault and
// runs the operation again, which must then succeed.

#include "FileFaults.h"
#include "ScriptedUi.h"
#include "UnusableFiles.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

enum class Surrounding { FullDisk, ReadOnlyDisk, ReadOnlyFile, FolderWithoutPermission };

inline constexpr Surrounding kSurroundings[] = {Surrounding::FullDisk, Surrounding::ReadOnlyDisk,
                                                Surrounding::ReadOnlyFile, Surrounding::FolderWithoutPermission};

// The fault's name in a case's name ("FullDisk").
std::string nameOf(Surrounding fault);

// Words of which the user's message of the fault holds one, saying what is wrong.
QStringList causesOf(Surrounding fault);

class SurroundingFault {
public:
    // A fresh, empty folder for the case's files: the root of a small disk
    // of its own where one can be mounted.
    explicit SurroundingFault(Surrounding fault);
    ~SurroundingFault();
    SurroundingFault(const SurroundingFault&) = delete;
    SurroundingFault& operator=(const SurroundingFault&) = delete;

    Surrounding fault() const { return fault_; }
    const QString& folder() const { return folder_; }
    // Whether the folder is a small disk of the case's own, whose full or
    // read-only state every call of the system meets, not only the file layer's.
    bool onItsOwnDisk() const { return mounted_; }
    QString path(const QString& name) const;

    // Lays the fault on the folder: its disk is full or read-only, `file` is
    // made read-only, or the folder that holds `file` (or `file` itself when
    // it is a folder; the case's folder when none is given) may not be changed. Answers false,
    // having printed "[ SKIPPED  ] <why>", when it can't be laid here; a
    // disk that can't be mounted is stood in for by the fault hook.
    bool lay(const QString& file = {});
    // Takes the fault away: the disk has room and takes writes, the file and
    // the folder may be changed.
    void mend();

private:
    void fill();
    void useHook(int errnoValue);

    Surrounding fault_;
    QTemporaryDir base_;
    QString folder_;
    bool mounted_ = false;
    bool hooked_ = false;
    QString readOnlyFile_;
    QString lockedFolder_;
    std::unique_ptr<WithoutReadOverride> modes_;
};

// A case of a sweep of every writer of a program: its fault, and the
// program's own files (the settings store, Err.log, the working copies) it
// moves onto the faulty disk, each put back where it was when the case ends.
class SweptSurroundings {
public:
    // app: the program's settings application; saveSettings writes its
    // store; reportFault reports a fault of the program under a module name,
    // as its error report does.
    SweptSurroundings(Surrounding fault, QString app, std::function<void()> saveSettings,
                      std::function<void(const QString& module)> reportFault);
    ~SweptSurroundings();
    SweptSurroundings(const SweptSurroundings&) = delete;
    SweptSurroundings& operator=(const SweptSurroundings&) = delete;

    SurroundingFault& fault() { return fault_; }
    QString faulty(const char* name) const { return fault_.path(QLatin1String(name)); }

    // Moves the settings store into the faulty folder, where the program
    // writes it once; answers the store's file and its folder: a refusal of
    // the folder (its disk, its permission) is told naming the folder.
    QStringList useFaultyStore();
    // Moves Err.log into the faulty folder and reports a fault there once;
    // answers the log.
    QString useFaultyErrorLog();
    void reportFault(const char* module) { reportFault_(QLatin1String(module)); }
    // Moves the working copies into a working folder of their own on the
    // faulty disk, as a run keeps them in a folder of its own in the
    // temporary folder (whatever else fills that disk lies outside it);
    // answers that working folder.
    QString useFaultyWorkingFolder();

    // Lays the fault on the first of files (the files the operation writes),
    // runs the operation and expects the refusal told, besides the error
    // report of ownReport it shows on purpose, and the faulty folder as it
    // was. Answers false when the fault can't be laid here: the case is
    // skipped.
    bool refused(const QStringList& files, const std::function<void()>& run, const QString& ownReport);
    // Mends the fault and runs the operation again (or the user's next try),
    // which is now refused nothing.
    void mendAndRun(const std::function<void()>& run, const QString& ownReport);

private:
    SurroundingFault fault_;
    QString app_;
    std::function<void()> saveSettings_;
    std::function<void(const QString&)> reportFault_;
    QString libraryFolder_;                // the folder of Err.log the case moved away from
    bool workingFolder_ = false;           // whether the case moved the working folder
    std::optional<QByteArray> configHome_; // the store's folder the case moved away from
};

// The boxes a refused operation showed: none is the error report of a fault
// of the program, and one names one of its files and, after it, says what
// is wrong.
void expectToldRefusal(const std::vector<UiCall>& boxes, const QStringList& files, Surrounding fault);

// A box names none of the program's own files, which the user never chose:
// nothing in the working folder, no copy staged or kept aside beside a file
// (a name ending in ".new", ".old" or ".tmp"). expectToldRefusal and
// expectNoRefusal check it of every box.
void expectNoWorkingCopyNamed(const std::vector<UiCall>& boxes);

// The boxes of an operation on the user's file `file` whose working copies
// the temporary folder `folder` refused for `fault`: one box, naming the
// file, then the folder, why it refuses and what the user can do, and that no
// file was changed, in the same words in both programs.
void expectToldWorkingCopyRefusal(const std::vector<UiCall>& boxes, const QString& file, const QString& folder,
                                  Surrounding fault);

// The boxes but the error report of the fault named `label` (ErrReg's
// module name): what an operation that reports a fault on purpose showed
// besides; all of them when label is "".
std::vector<UiCall> besidesTheReportOf(const std::vector<UiCall>& boxes, const QString& label);

// The boxes of an operation that succeeded: no error report and no refusal.
void expectNoRefusal(const std::vector<UiCall>& boxes);

// A program's message of a refusal and the icon its box shows, whoever shows
// it: the program itself or a teller of refusals on its behalf.
struct MessageIcon {
    QString text; // the message's own text, which its box's text begins with
    int32_t icon; // platform::vbCritical, vbExclamation ...
};

// Every box that shows one of the messages shows its icon.
void expectIcons(const std::vector<UiCall>& boxes, const std::vector<MessageIcon>& icons);

} // namespace testsupport
