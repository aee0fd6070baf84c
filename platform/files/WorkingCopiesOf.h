#pragma once
// The programs never work on the user's files themselves: an open reads
// working copies made in the private working folder, a save writes and
// proves copies there before it replaces the user's files, a report is
// drafted there. Those files are the program's own; the user never chose one
// and never sees one. A refusal of one (the temporary folder's disk is full
// or can only be read) is therefore told as what the user knows: the file
// the operation works on, with the temporary folder named, why it refuses and
// what the user can do; with no such file, the temporary folder itself.

#include <QString>

namespace platform {

class FileRefusal;

// While alive on its thread, an operation works on the user's file `file`
// through working copies (an open of it, a save to it): a refusal of a
// working copy made meanwhile keeps that file (FileRefusal::workingCopiesOf),
// to be told naming it wherever it is told. The innermost one alive counts.
class WorkingCopiesOf {
public:
    explicit WorkingCopiesOf(QString file);
    ~WorkingCopiesOf();
    WorkingCopiesOf(const WorkingCopiesOf&) = delete;
    WorkingCopiesOf& operator=(const WorkingCopiesOf&) = delete;

    // The file of the innermost one alive on this thread; "" when none is.
    static QString currentFile();

private:
    QString file_;
    WorkingCopiesOf* outer_;
};

// A refusal as the user is told it (platform::RefusalTeller tells every
// refusal so): one of a file in the working folder names the file whose
// working copies it was made for and says that its working copy could not be
// written in the temporary folder, naming the folder; one made for no such
// file names the temporary folder. Either way it says why and what the user can
// do, with the outcome the refusal told. One made for no such file while the
// program starts refuses the start (platform::ProgramStart), and its remedy
// ends in starting the program again. Any other refusal as it stands.
FileRefusal toldToUser(const FileRefusal& refusal);

} // namespace platform
