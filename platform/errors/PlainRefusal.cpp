/*
 * Builds the words of a file refusal and shows them in one exclamation box, or leaves them with
 * the HeldNotices alive on this thread to show later.
 */
#include "PlainRefusal.h"

#include "HeldNotices.h"

#include "platform/files/FileRefusal.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString plainWordsOf(const FileRefusal& refusal)
{
    // The doubled CRLF leaves one blank line between the path and the reason.
    return QDir::toNativeSeparators(refusal.path()) + QStringLiteral("\r\n\r\n") + refusal.reasonWithOutcome();
}

void tellPlainly(const FileRefusal& refusal) { tellPlainNotice(plainWordsOf(refusal)); }

void tellPlainNotice(const QString& text)
{
    if (HeldNotices::hold([text] { tellPlainNotice(text); }))
        return;
    ui().messageBox(text, vbExclamation | vbOKOnly, QCoreApplication::applicationName());
}

} // namespace platform
