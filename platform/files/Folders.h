#pragma once
// Where the suite finds and keeps its files.

#include <QString>

#include <cerrno>
#include <cstdint>

namespace platform::folders {

// The running executable's folder: the program checks for the setting archive
// QEL.e there, and the dialog library extracts it from there (all deliverables
// are installed in one folder).
QString programFolder();

// The folder of the suite's installed libraries.
QString installFolder();

// Where Err.log and the default workbook live: the install folder when it is
// writable, else the per-user data folder.
QString libraryFolder();

// Where a start takes the setting archive's SetNN.e files out to and reads
// them from: this process's private working folder (workingFolder), so that
// copies of the suite started side by side never write, read or delete one
// another's files in the shared library folder. A test that points the library
// folder at a folder of its own (setLibraryFolderForTesting) finds them there.
QString settingFilesFolder();

// Whether this process may create files in the folder, as the system decides
// (root may write into a folder without write bits; nobody into a read-only
// mount); when not, errno says why (EROFS, EACCES, ENOENT, ENOTDIR for a
// file at its name ...).
bool isWritableFolder(const QString& folder);

// Makes the folder and those it is in that are missing; answers 0, or the
// errno of the first that could not be made (EROFS on a read-only disk,
// EACCES in a folder the user may not write, ENOTDIR where a file stands at
// its name or at the name of a folder on its way), which is the real cause
// of any later failure to write in it.
int makeFolderPath(const QString& folder);

// The file that stands where a folder belongs on the way to `folder`: at the
// folder's own name, or at the name of a folder it is in. Found walking up
// from the folder to the nearest name at which something exists, which is
// that file when it is no folder (links followed); "" when it is a folder,
// and so no file is in the way. The one judge of every refusal that names
// such a file (a save's folder, the temporary folder, the settings folder).
QString fileInTheWay(const QString& folder);

// The user's documents folder, or the home folder when there is none.
QString documentsFolder();

// A private folder of this process (mode 0700) under the temporary folder, for
// the working copies; created on first use, removed with its contents at the
// program's end (removeWorkingFolder), else at exit.
// A temporary folder the process cannot write (TMPDIR pointing at a read-only,
// full or missing folder) is refused with a FileRefusal naming it, in the
// words of a refusal at the start (it is first asked for as the program
// starts), and the start under way is noted refused (platform::ProgramStart).
QString workingFolder();

// Removes this run's working folder with the working copies in it: done by
// the program's end itself, not left to the process's exit, which an end by a
// signal skips (it leaves by _exit, past every destructor). After a Close it
// is done while the signals that ask the program to end are still caught
// (platform/EndSignals.h): one coming then cannot kill the process half way
// and leave working copies in the temporary folder. A folder a test named is
// the test's own and stays.
void removeWorkingFolder();

// Whether this run has its working folder: made by workingFolder (or named
// by a test). A run that never had one has no working copies to remove, and
// asking for it again would only tell the user once more why it can't be made.
bool hasWorkingFolder();

// Whether path lies in this run's working folder: a working copy, a copy
// staged or kept aside beside one, a draft. The user never chose such a file
// and never sees it, so a refusal of one is told as one of the temporary
// folder (WorkingCopiesOf.h).
bool isInWorkingFolder(const QString& path);

// The temporary folder that holds this run's working folder, as the user
// names it (TMPDIR, else /tmp); a working folder a test named counts as its
// own temporary folder.
QString temporaryFolderOfWorkingCopies();

// What the user is told when the temporary folder `temporaryFolder` refuses
// the working copies with the errno `cause`, after the message names the
// folder: that the program keeps them there and cannot write there, why, and
// what the user can do, in whole sentences: mend the folder for that cause or
// set TMPDIR, then, `atStart` (the start ends: platform::ProgramStart), start
// the program again; else try again, or start the program again under
// another TMPDIR. A write of `roomNeeded` bytes refused for room on a disk
// too small for the working copies (its whole size, as the system tells it or
// a test set it, less than the program's own working files there and that
// write) is told so, and only another TMPDIR is advised: no room freed there
// can help.
QString temporaryFolderRefusal(const QString& temporaryFolder, int cause, bool atStart, int64_t roomNeeded = 0);

// The same of the working copy of a file the user named (an open, a save),
// after the message names that file; the folder is named in the text.
QString workingCopyRefusal(const QString& temporaryFolder, int cause, int64_t roomNeeded = 0);

// Removes the private folders (and the working copies in them) of earlier runs
// that were killed before they could remove their own; done before the first
// working folder of a run is made.
void removeDeadWorkingFolders();

// Tests point the library folder at a folder of their own, which then also
// holds the setting files (settingFilesFolder); "" restores the default.
void setLibraryFolderForTesting(const QString& folder);

// Tests name one folder that counts as not writable whatever its bits say (a
// test running as root can write anywhere), refused with the errno `cause`
// (a read-only disk: EROFS); "" restores the default.
void setUnwritableFolderForTesting(const QString& folder, int cause = EACCES);

// Tests make the disk of one folder (of everything in it) count as holding
// `bytes` in all, whatever its real size; 0 restores the default.
void setDiskSizeForTesting(const QString& folder, int64_t bytes);

// Tests point the program folder at a folder of their own (with or without a
// QEL.e); "" restores the default.
void setProgramFolderForTesting(const QString& folder);

// Tests point the working folder at a folder of their own (a child process
// a test forks to kill it makes its own, as a run of the program has); ""
// restores the default.
void setWorkingFolderForTesting(const QString& folder);

} // namespace platform::folders
