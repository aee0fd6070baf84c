#pragma once
// The user of the benchmarks that drive a program's windows: Yes to every
// question, OK to every warning, and the password given to every input box.

#include "platform/ui/Ui.h"

#include <QString>

namespace benchsupport {

class AgreeingUi final : public platform::Ui {
public:
    QString password;
    int32_t messageBox(const QString&, int32_t style, const QString&) override
    {
        return platform::msgButtons(style) == platform::vbYesNo ? platform::vbYes : platform::vbOK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return password; }
    QString openFileName(const platform::FileDialogRequest&) override { return {}; }
    QString saveFileName(const platform::FileDialogRequest&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool openDocument(const QString&) override { return false; }
    int runDialog(QDialog&) override { return 0; }
    QAction* popupMenu(QMenu&, const QPoint&) override { return nullptr; }
    platform::ColorDialogAnswer colorDialog(const platform::ColorDialogRequest&) override { return {}; }
};

} // namespace benchsupport
