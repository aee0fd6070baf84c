#pragma once
// The library's own words for a refusal by the user's surroundings
// (platform::FileRefusal) that no operation words its own way: when no
// platform::RefusalTeller is alive, a trap that meets a refusal tells it in a
// plain message box titled with the program's name, never as a fault of the
// program. The box names the file, says what is wrong and what the user can
// do, and what became of the files.

#include <QString>

namespace platform {

class FileRefusal;

// The text of that box: the file (native separators), then the refusal's
// reason. A refusal that does not say what became of the files left them as
// they were (the file layer replaces a file whole or not at all), and the text
// says so.
QString plainWordsOf(const FileRefusal& refusal);

// Shows plainWordsOf(refusal) in an exclamation box titled with the program's name.
void tellPlainly(const FileRefusal& refusal);

// Shows a notice of the user's surroundings in words of its own (a settings
// store or the error log the program goes on without) in the same box: the
// user knows the program, not the name of the file it keeps for itself.
// While a HeldNotices lives, it waits there instead (HeldNotices.h).
void tellPlainNotice(const QString& text);

} // namespace platform
