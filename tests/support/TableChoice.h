#pragma once
// Plays the table-choice dialog both programs show when a file of several
// tables is opened or saved into: the tables as option buttons op1 to op7,
// OK and Cancel.

#include "ScriptedUi.h"
#include "WindowDriver.h"

#include <QDialog>

namespace testsupport {

// Answers the next dialog the program runs as a user answers the table
// choice: picks table `index` (1 to 7) and OKs it, or cancels it for -1.
inline void chooseTable(int index)
{
    scriptedUi().answerDialog([index](QDialog& d) {
        const WindowDriver w(d);
        if (index < 0) {
            w.cancel();
            return;
        }
        w.click(QStringLiteral("op%1").arg(index));
        w.ok();
    });
}

} // namespace testsupport
