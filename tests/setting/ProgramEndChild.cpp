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
// - "read failure": Save > "Overwrite" once another program removed the table
//   file: the save cannot read the tables it keeps and tells so in its box,
//   while the files it writes are staged.
// The export scenarios print the parameter window (its Print, the question
// about its unsaved changes answered No), and the export dialog's "Create
// Excel file" opens the file dialog, shown on the user's folder
// (QEL_END_USER_FOLDER), where
// - "delete file" and "delete folder": the file dialog's own Delete asks
//   about the file "Old report.xlsx" or the folder "Earlier reports": its
//   question tells "question";
// - "rename": the file dialog's own Rename edits the name of
//   "Old report.xlsx", "Renamed report.xlsx" typed and not confirmed, and
//   tells "renaming";
// - "gathering": "New report.xlsx" is chosen, and the report, at its first
//   step, tells "gathering" and lets events in until the signal came.

#include "RealProgramEnd.h"

#include "setting/EditingWindow.h"
#include "setting/ProgramState.h"
#include "setting/fMain.h"
#include "setting/mMOD.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include <functional>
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

// What an export scenario does in the file dialog, on which entry of the
// user's folder.
enum class InFileDialog { Delete, Rename, Choose };
struct ExportScenario {
    const char* scenario;
    InFileDialog act;
    const char* entry;
};
const ExportScenario kExports[] = {
    {"delete file", InFileDialog::Delete, "Old report.xlsx"},
    {"delete folder", InFileDialog::Delete, "Earlier reports"},
    {"rename", InFileDialog::Rename, "Old report.xlsx"},
    {"gathering", InFileDialog::Choose, "New report.xlsx"},
};

// Save > "Overwrite" of a table file another program removed after the open
// (the command line names it): the save's read of the tables it keeps fails.
void saveOverRemovedFile(QelmSet::fMain& window)
{
    QFile::remove(QCoreApplication::arguments().value(1));
    window.tBar_ButtonMenuClick(QStringLiteral("keyOVERWRITE"));
}

const ExportScenario* exportScenario(const QString& scenario)
{
    for (const ExportScenario& exported : kExports)
        if (scenario == QLatin1String(exported.scenario))
            return &exported;
    return nullptr;
}

// The file dialog's folder made `folder`; once its entries are read, `act`.
void onceFolderRead(QFileDialog& dialog, const QString& folder, const std::function<void()>& act)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return;
    auto read = std::make_shared<QMetaObject::Connection>();
    *read =
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [read, folder, act](const QString& path) {
            if (QFileInfo(path) != QFileInfo(folder))
                return;
            QObject::disconnect(*read);
            act();
        });
    dialog.setDirectory(folder);
}

// The entry at `path` made the file dialog's current one, as a right click on
// it makes it; answers its index.
QModelIndex pointAt(QFileDialog& dialog, const QString& path)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!model || !view)
        return {};
    const QModelIndex entry = model->index(path);
    view->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return entry;
}

// One of the file dialog's own commands of its context menu, enabled as the
// menu enables it on an entry of a folder the user may write.
void triggerOwn(QFileDialog& dialog, const char* action)
{
    if (auto* own = dialog.findChild<QAction*>(QLatin1String(action))) {
        own->setEnabled(true);
        own->trigger();
    }
}

// The editor of the entry's name that the file dialog's Rename opened.
QLineEdit* nameEditor(QFileDialog& dialog, const QModelIndex& entry)
{
    const QString shown =
        dialog.viewMode() == QFileDialog::List ? QStringLiteral("listView") : QStringLiteral("treeView");
    auto* view = dialog.findChild<QAbstractItemView*>(shown);
    return view ? qobject_cast<QLineEdit*>(view->indexWidget(entry)) : nullptr;
}

// What the user did in the file dialog of the workbook, on the user's folder.
void actInFileDialog(const ExportScenario& exported, QFileDialog& dialog)
{
    const QString folder = qEnvironmentVariable("QEL_END_USER_FOLDER");
    const QString entry = QDir(folder).filePath(QLatin1String(exported.entry));
    QFileDialog* const shown = &dialog;
    switch (exported.act) {
    case InFileDialog::Choose:
        dialog.selectFile(entry);
        QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
        break;
    case InFileDialog::Delete:
        // Its question opens from here.
        onceFolderRead(dialog, folder, [shown, entry] {
            pointAt(*shown, entry);
            triggerOwn(*shown, "qt_delete_action");
        });
        break;
    case InFileDialog::Rename:
        onceFolderRead(dialog, folder, [shown, entry] {
            const QModelIndex named = pointAt(*shown, entry);
            triggerOwn(*shown, "qt_rename_action");
            if (QLineEdit* editor = nameEditor(*shown, named)) {
                editor->setText(QStringLiteral("Renamed report.xlsx"));
                testsupport::endscript::announce(QStringLiteral("renaming"));
            }
        });
        break;
    }
}

// Once the report shows its first step in the export dialog's status panel,
// tells "gathering" and lets events in there until the signal came.
void waitInTheReport(QDialog& dialog)
{
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("keyMSG"));
    if (!status)
        return;
    auto* watch = new QTimer(&dialog);
    QObject::connect(watch, &QTimer::timeout, &dialog, [watch, status] {
        if (status->text().isEmpty())
            return;
        watch->stop();
        testsupport::endscript::announce(QStringLiteral("gathering"));
        testsupport::endscript::holdUntilSignalled(true);
    });
    watch->start(10);
}

// In the export dialog: neither the last workbook written over unasked nor
// the new one opened; then "Create Excel file".
void createWorkbook(const ExportScenario& exported, QDialog& dialog)
{
    for (const char* option : {"chkDoesOverWrite", "chkDoesOpenSavedFile"})
        if (auto* box = dialog.findChild<QCheckBox*>(QLatin1String(option)))
            box->setChecked(false);
    if (exported.act == InFileDialog::Choose)
        waitInTheReport(dialog);
    if (auto* create = dialog.findChild<QAbstractButton*>(QStringLiteral("BTN1")))
        QMetaObject::invokeMethod(create, &QAbstractButton::click, Qt::QueuedConnection);
}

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
        if (scenario == QLatin1String("read failure")) {
            saveOverRemovedFile(*this);
            return;
        }
        // An export prints the parameter window.
        if (exportScenario(scenario)) {
            const QList<QMdiSubWindow*> frames = mdiArea().subWindowList();
            if (auto* print =
                    frames.isEmpty() ? nullptr : frames.first()->findChild<QAbstractButton*>(QStringLiteral("BTN2")))
                print->click();
            return;
        }
        for (const OpenedBy& opened : kOpenedBy)
            if (scenario == QLatin1String(opened.scenario))
                (this->*opened.click)(QLatin1String(opened.key));
    }

    void actInDialog(const QString& scenario, QDialog& dialog) override
    {
        if (const ExportScenario* exported = exportScenario(scenario)) {
            actInExport(*exported, dialog);
            return;
        }
        if (scenario == QLatin1String("save as other tables")) {
            if (auto* table5 = dialog.findChild<QAbstractButton*>(QStringLiteral("chk5")))
                table5->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(&dialog); box && scenario == QLatin1String("copy")) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
        }
    }

private:
    static void actInExport(const ExportScenario& exported, QDialog& dialog)
    {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box && qobject_cast<QFileDialog*>(box->parentWidget())) {
            // The file dialog's own question.
            testsupport::endscript::announce(QStringLiteral("question"));
        } else if (box) {
            // About the window's unsaved changes: it is printed as the data holds it.
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            actInFileDialog(exported, *files);
        } else if (dialog.objectName() == QLatin1String("fPrint")) {
            createWorkbook(exported, dialog);
        }
    }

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
