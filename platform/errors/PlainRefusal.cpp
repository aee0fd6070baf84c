#include "PlainRefusal.h"

#include "platform/files/FileRefusal.h"
#include "platform/ui/Ui.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString plainWordsOf(const FileRefusal& refusal)
{
    QString text = QDir::toNativeSeparators(refusal.path()) + QStringLiteral("\r\n\r\n") + refusal.reason();
    if (refusal.outcome().isEmpty())
        text += QLatin1Char(' ') + noFileChanged() + QLatin1Char('.');
    return text;
}

void tellPlainly(const FileRefusal& refusal)
{
    ui().messageBox(plainWordsOf(refusal), vbExclamation | vbOKOnly, QCoreApplication::applicationName());
}

} // namespace platform
