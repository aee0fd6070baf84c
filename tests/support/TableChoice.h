#pragma once
// Plays the table-choice dialog both programs show when a file of several
// tables is opened or saved into: the tables as option buttons op1 to op7,
// OK and Cancel.

#include "ScriptedUi.h"
#include "WindowDriver.h"

#include <QCheckBox>
#include <QDialog>

#include <vector>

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

// Answers the next dialog as a user answers the several-tables choice of a
// save into further tables: the preselected table (the one last chosen) is
// unticked, then exactly these are ticked (chk1 to chk7; table 0 is shown
// first, with Alt+0, when it is one of them), and OK.
inline void chooseTables(std::vector<int> tables)
{
    scriptedUi().answerDialog([tables](QDialog& d) {
        const WindowDriver w(d);
        for (int t = 1; t < 8; ++t)
            if (w.child<QCheckBox>(QStringLiteral("chk%1").arg(t))->isChecked())
                w.click(QStringLiteral("chk%1").arg(t));
        for (const int t : tables) {
            if (t == 0)
                w.press(Qt::Key_0, Qt::AltModifier);
            w.click(QStringLiteral("chk%1").arg(t));
        }
        w.ok();
    });
}

} // namespace testsupport
