#pragma once
// Plays the user of the workbook export dialog (fPrint) both programs show
// for a report: OK, then the workbook's file chosen in the save dialog.

#include "ScriptedUi.h"
#include "WindowDriver.h"

#include <QDialog>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// Answers the next dialog as the export dialog, saving the workbook to path
// without opening it afterwards.
inline void exportWorkbookTo(const QString& path)
{
    scriptedUi().answerDialog([path](QDialog& d) {
        const WindowDriver w(d);
        if (d.objectName() != QStringLiteral("fPrint")) {
            ADD_FAILURE() << "not the export dialog: " << d.objectName().toStdString();
            return;
        }
        scriptedUi().answerSaveFile(path);
        w.ok();
    });
}

} // namespace testsupport
