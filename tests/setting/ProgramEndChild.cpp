// The setting program as ProgramEndTest runs it (RealProgramEnd.h), started
// on the table file of its command line (table 1 of an eight-table file: its
// table choice is answered unshown). Once started, it does what a user did
// before the end came: widens a column of the customize windows (the test has
// stopped a holder of the store, so the width is kept for later) and leaves
// the parameter window it opened changed, not saved. A scenario of its own
// then opens a dialog on the way to a save:
// - "save as other tables": the table choice of Save > "Save as other
//   tables", table 5 ticked, not OKed;
// - "save as": the file dialog of Save > "Save as";
// - "default value": the question of Save > "Overwrite" about changing the
//   default value;
// - "copy": the copy dialog, once its question about the unsaved changes is
//   answered Yes;
// - "header": the header dialog, whose Save saves the file.

#include "RealProgramEnd.h"

#include "setting/EditingWindow.h"
#include "setting/ProgramState.h"
#include "setting/fMain.h"
#include "setting/mMOD.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include <memory>

namespace {

// The speed parameters' item of the parameter menu on the demo tables.
constexpr int32_t kSpeedItem = 4;

// The main window's command each scenario opens its dialog with.
struct OpenedBy {
    const char* scenario;
    void (QelmSet::fMain::*click)(const QString& key);
    const char* key;
};
const OpenedBy kOpenedBy[] = {
    {"save as other tables", &QelmSet::fMain::tBar_ButtonMenuClick, "keySAVEASOTHERTB"},
    {"save as", &QelmSet::fMain::tBar_ButtonMenuClick, "keySAVEAS"},
    {"default value", &QelmSet::fMain::tBar_ButtonMenuClick, "keyOVERWRITE"},
    {"copy", &QelmSet::fMain::tBar_ButtonClick, "DataCopy"},
    {"header", &QelmSet::fMain::tBar2_ButtonClick, "keyHEADDER"},
};

// The real dialogs once the program has started; during the start a dialog
// (the table choice of an eight-table file) is OKed unshown on what it
// preselected.
class StartUnshown final : public testsupport::endscript::RealUi {
public:
    int runDialog(QDialog& dialog) override
    {
        if (started)
            return RealUi::runDialog(dialog);
        dialog.accept();
        return QDialog::Accepted;
    }

    bool started = false;
};

class EndTestSetting final : public testsupport::endscript::RealProgramEnd<QelmSet::fMain> {
protected:
    void beforeStart() override { platform::installUi(ui()); }

    bool actAsTheUser() override
    {
        ui()->started = true;
        state().wdt_Custom_StdKino = 1777;
        QelmSet::mMOD::SaveRegSettings(state());
        mnuParamContent(kSpeedItem)->trigger();
        const QList<QMdiSubWindow*> frames = mdiArea().subWindowList();
        auto* window = frames.isEmpty() ? nullptr : qobject_cast<QelmSet::EditingWindow*>(frames.first()->widget());
        if (!window)
            return false;
        window->ControlChange(true);
        return true;
    }

    void openDialog(const QString& scenario) override
    {
        for (const OpenedBy& opened : kOpenedBy)
            if (scenario == QLatin1String(opened.scenario))
                (this->*opened.click)(QLatin1String(opened.key));
    }

    void actInDialog(const QString& scenario, QDialog& dialog) override
    {
        if (scenario == QLatin1String("save as other tables")) {
            if (auto* table5 = dialog.findChild<QAbstractButton*>(QStringLiteral("chk5")))
                table5->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && scenario == QLatin1String("copy")) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
        }
    }

private:
    // Alive to the process's end: a box of it may be open when the end comes.
    static const std::shared_ptr<StartUnshown>& ui()
    {
        static const auto service = std::make_shared<StartUnshown>();
        return service;
    }
};

} // namespace

int main(int argc, char** argv)
{
    return testsupport::endscript::runRealProgram<EndTestSetting>(argc, argv, QStringLiteral("QELM_SET"));
}
