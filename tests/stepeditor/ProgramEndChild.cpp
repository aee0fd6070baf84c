// The step editor as ProgramEndTest runs it (RealProgramEnd.h), started on
// the step file of its command line, whose table's password it is given
// (QEL_END_PASSWORD). Once started, it does what a user did before the end
// came: turns the option "Replace function when insert, remove rows" off (the
// test has stopped a holder of the store, so the change is kept for later)
// and leaves the step program changed, not saved.

#include "RealProgramEnd.h"

#include "platform/ui/QtUi.h"
#include "stepeditor/ProgramState.h"
#include "stepeditor/fMain.h"
#include "stepeditor/fStep.h"

#include <memory>

namespace {

// The real dialogs, but the password of the step file's table is typed at once.
class PasswordTyped final : public platform::Ui {
public:
    int32_t messageBox(const QString& text, int32_t style, const QString& title) override
    {
        return real_.messageBox(text, style, title);
    }
    QString inputBox(const QString&, const QString&, const QString&) override
    {
        return qEnvironmentVariable("QEL_END_PASSWORD");
    }
    QString openFileName(const platform::FileDialogRequest& request) override { return real_.openFileName(request); }
    QString saveFileName(const platform::FileDialogRequest& request) override { return real_.saveFileName(request); }
    QString folderName(const QString& title, const QString& start) override { return real_.folderName(title, start); }
    bool startProgram(const QString& program, const QStringList& arguments, bool minimized) override
    {
        return real_.startProgram(program, arguments, minimized);
    }
    bool openDocument(const QString& path) override { return real_.openDocument(path); }
    int runDialog(QDialog& dialog) override { return real_.runDialog(dialog); }
    QAction* popupMenu(QMenu& menu, const QPoint& at) override { return real_.popupMenu(menu, at); }
    platform::ColorDialogAnswer colorDialog(const platform::ColorDialogRequest& request) override
    {
        return real_.colorDialog(request);
    }

private:
    platform::QtUi real_;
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
        state().frmUsr->ControlChange(true);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    return testsupport::endscript::runRealProgram<EndTestEditor>(argc, argv, QStringLiteral("QELM_STP"));
}
