/*
 * Shows the model's messages in a box titled by libraryTitle: plain ones with only OK, critical
 * ones with the critical icon too.
 */
#include "ModelMessages.h"

#include "platform/ui/Ui.h"

namespace Telva27 {

QString libraryTitle() { return QStringLiteral("Telva27"); }

void showModelMessage(const QString& text) { platform::ui().messageBox(text, platform::vbOKOnly, libraryTitle()); }

void showModelCritical(const QString& text)
{
    platform::ui().messageBox(text, platform::vbCritical | platform::vbOKOnly, libraryTitle());
}

} // namespace Telva27
