// The step editor as ProgramEndTest runs it (RealProgramEnd.h), started on
// the step file of its command line, whose table's password it is given
// (QEL_END_PASSWORD). Once started, it does what a user did before the end
// came: turns the option "Replace function when insert, remove rows" off (the
// test has stopped a holder of the store, so the change is kept for later)
// and leaves the step program changed, not saved. A scenario of its own then
// opens a dialog on the way to a save:
// - "save as other table": the table choice of Save > "Save as other table",
//   table 5 clicked, not OKed;
// - "save as": the file dialog of Save > "Save as";
// - "replace": the same dialog OKed on the step file itself, whose question
//   about replacing the file opens;
// - "password": the password and author dialog.
// Two scenarios save instead, by Save > "Overwrite", the program edited (a
// delay in the step file, a remark in the note file), on a slow disk: at the
// save's first rename in the user's folder (QEL_END_USER_FOLDER) it tells
// "writing" and is held there until the test has sent its signal,
// - "slowed save": asleep;
// - "save letting events in": letting events in, which nothing of the
//   program does while files are replaced, so that the end is taken with the
//   replacement under way.

#include "RealProgramEnd.h"

#include "stepeditor/ProgramState.h"
#include "stepeditor/fMain.h"
#include "stepeditor/fStep.h"

#include "platform/files/FileOps.h"
#include "platform/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace {

// The command of the step window each scenario opens its dialog with.
struct OpenedBy {
    const char* scenario;
    const char* command;
};
const OpenedBy kOpenedBy[] = {
    {"save as other table", "keySAVEANOTHERTABLE"},
    {"save as", "keySAVEAS"},
    {"replace", "keySAVEAS"},
    {"password", "keyPASS"},
    {"slowed save", "keyOVERWRITE"},
    {"save letting events in", "keyOVERWRITE"},
};

bool savingScenario(const QString& scenario)
{
    return scenario == QLatin1String("slowed save") || scenario == QLatin1String("save letting events in");
}

// The save's first rename in the user's folder tells "writing" and waits for
// the signal, letting events in or not.
void slowTheSave(bool lettingEventsIn)
{
    const QString folder = QDir(qEnvironmentVariable("QEL_END_USER_FOLDER")).absolutePath() + QLatin1Char('/');
    platform::fileops::setFaultHook([folder, lettingEventsIn](platform::fileops::Op op, const QString& path) {
        static bool slowed = false;
        if (op != platform::fileops::Op::Rename || slowed || !QFileInfo(path).absoluteFilePath().startsWith(folder))
            return 0;
        slowed = true;
        testsupport::endscript::announce(QStringLiteral("writing"));
        testsupport::endscript::holdUntilSignalled(lettingEventsIn);
        return 0;
    });
}

// The real dialogs, but the password of the step file's table is typed at once.
class PasswordTyped final : public testsupport::endscript::RealUi {
public:
    QString inputBox(const QString&, const QString&, const QString&) override
    {
        return qEnvironmentVariable("QEL_END_PASSWORD");
    }
};

class EndTestEditor final : public testsupport::endscript::RealProgramEnd<QelmStp::fMain> {
protected:
    void beforeStart() override
    {
        // Alive to the process's end: a box of it may be open when the end comes.
        static const auto ui = std::make_shared<PasswordTyped>();
        platform::installUi(ui);
    }

    bool actAsTheUser() override
    {
        if (!state().frmUsr)
            return false;
        mnuOptionContent_Click(1);
        if (savingScenario(testsupport::endscript::scenario())) {
            platform::grid::GridData& grid = state().frmUsr->fg().data();
            grid.setTextMatrix(6, 4, QStringLiteral("900"));
            grid.setTextMatrix(1, 1, QStringLiteral("Kept by the save"));
            slowTheSave(testsupport::endscript::scenario() == QLatin1String("save letting events in"));
        }
        state().frmUsr->ControlChange(true);
        return true;
    }

    void openDialog(const QString& scenario) override
    {
        for (const OpenedBy& opened : kOpenedBy)
            if (scenario == QLatin1String(opened.scenario) && state().frmUsr)
                state().frmUsr->tBar_ButtonMenuClick(QLatin1String(opened.command));
    }

    void actInDialog(const QString& scenario, QDialog& dialog) override
    {
        if (scenario == QLatin1String("save as other table")) {
            if (auto* table5 = dialog.findChild<QAbstractButton*>(QStringLiteral("op5")))
                table5->click();
        } else if (scenario == QLatin1String("replace") && qobject_cast<QFileDialog*>(&dialog)) {
            // Accepted once "dialog" is told: its question about replacing the file opens then.
            QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    return testsupport::endscript::runRealProgram<EndTestEditor>(argc, argv, QStringLiteral("QELM_STP"));
}
