/*
 * A dialog that exports one kind of data (parameter groups, customize data, pitch data or steps)
 * to an Excel workbook. The caller sets printKind_ and the matching data pointers, then calls
 * Form_Load, which fills the list for that kind and restores the options from ExportSettings. OK
 * runs StartPrinting: it saves the options, settles the workbook path, and calls Export, which
 * dispatches on printKind_ to the collection's PrintToExcel while its Doing messages go to the
 * status panel. While exporting_ is set, closing and rejecting are ignored. excelFullFname_ holds
 * the workbook only when one was created and the user asked to open it; each cancel path clears
 * it.
 */
#include "fPrint.h"

#include "ExportSettings.h"
#include "LibraryState.h"
#include "MessageNumbers.h"
#include "mMOD.h"

#include "datamodel/customize/colclsCustom.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/PlainRefusal.h"
#include "platform/errors/RefusalTeller.h"
#include "platform/errors/RuntimeError.h"
#include "platform/files/Folders.h"
#include "platform/forms/FormBuilder.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

#include <functional>

namespace Sorvi27 {

using platform::forms::Arrange;
using platform::forms::control;
using platform::forms::ControlDesign;
using platform::forms::ControlKind;

namespace {

// The status bar with its one panel, keyMSG.
QWidget* makeStatusBar(QWidget* parent)
{
    // The size grip is off, so the bar only shows text.
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    auto* panel = new QLabel(bar);
    // The panel is named keyMSG so that the constructor can find it through control<QLabel>, as it
    // finds the designed controls.
    panel->setObjectName(QStringLiteral("keyMSG"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The height is the font's plus 6 pixels, so the bar keeps its height while the panel is
    // empty. The stretch factor of 1 lets the panel fill the bar.
    panel->setMinimumHeight(panel->fontMetrics().height() + 6);
    bar->addWidget(panel, 1);
    return bar;
}

// The list and the buttons beside it, the options below, the status bar at the bottom.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Panel, .arrange = Arrange::Horizontal, .name = "panelMain"},
    {.kind = ControlKind::Frame, .name = "framePrint", .caption = 115, .container = "panelMain"},
    {.kind = ControlKind::Panel, .arrange = Arrange::Horizontal, .name = "panelSel", .container = "framePrint"},
    {.kind = ControlKind::CommandButton, .name = "btnSel", .index = 1, .caption = 111, .container = "panelSel"},
    {.kind = ControlKind::CommandButton, .name = "btnSel", .index = 2, .caption = 112, .container = "panelSel"},
    {.kind = ControlKind::ListBox, .name = "lst", .container = "framePrint"},
    {.kind = ControlKind::Panel, .name = "panelBTN", .container = "panelMain"},
    {.kind = ControlKind::CommandButton, .name = "BTN", .index = 1, .caption = 109, .container = "panelBTN"},
    {.kind = ControlKind::CommandButton, .name = "BTN", .index = 2, .caption = 110, .container = "panelBTN"},
    {.kind = ControlKind::CheckBox, .name = "chkDoesPrintOnlyDif", .caption = 113},
    {.kind = ControlKind::CheckBox, .name = "chkDoesOpenSavedFile", .caption = 114},
    {.kind = ControlKind::CheckBox, .name = "chkDoesOverWrite", .caption = 441},
    {.kind = ControlKind::Panel, .arrange = Arrange::Horizontal, .name = "panelVersion"},
    {.kind = ControlKind::Label, .name = "LabelExcelVersion", .caption = 321, .container = "panelVersion"},
    {.kind = ControlKind::ComboBox, .name = "cboExcelVersion", .container = "panelVersion"},
    {.kind = ControlKind::Custom, .name = "sBar", .create = &makeStatusBar},
};

// Room beside a button's caption, in pixels.
constexpr int kButtonPadding = 12;

// Captions of the kinds that offer one item, and of the window.
constexpr int32_t kResCustomize = 96;
constexpr int32_t kResPitch = 97;
constexpr int32_t kResFileDialogTitle = 98;
constexpr int32_t kResPrint = 116;
constexpr int32_t kResStep = 317;

// The parameter window's views that export every group.
const QString kAllFunctions = QStringLiteral("AllFunctions");
// Both of these views preselect every group. ViewDif also ticks the differences-only box in
// LoadOptions.
const QString kViewDif = QStringLiteral("ViewDif");

const QString kWorkbookFilter = QStringLiteral("Excel file (*.xlsx)|*.xlsx");
const QString kWorkbookSuffix = QStringLiteral("xlsx");

QString catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

// The folder part of a path, "" for an empty path.
QString parentFolder(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).path(); }

template <typename T>
T& dataObject(T* object)
{
    // A data pointer the caller has not set throws errObjectNotSet instead of being dereferenced.
    // For example, a pitch export needs both colOkuriX_ and colOkuriY_.
    if (!object)
        throw platform::RuntimeError(platform::errObjectNotSet);
    return *object;
}

// Routes a collection's Doing event to the dialog while a report runs, and
// gives the collection back its own handler afterwards.
class DoingListener {
public:
    // std::exchange keeps the collection's current handler and installs the dialog's. The
    // destructor puts the old one back, even when PrintToExcel throws, and copying is deleted so
    // that this happens only once.
    DoingListener(std::function<void(const QString&)>& event, std::function<void(const QString&)> handler)
        : event_(event), previous_(std::exchange(event, std::move(handler)))
    {}
    ~DoingListener() { event_ = std::move(previous_); }
    DoingListener(const DoingListener&) = delete;
    DoingListener& operator=(const DoingListener&) = delete;

private:
    // A reference into the collection, so the listener must not outlive it.
    std::function<void(const QString&)>& event_;
    std::function<void(const QString&)> previous_;
};

// Whether the folder of this path is there but takes no new file (the library
// folder of an install in a system folder).
bool inClosedFolder(const QString& path)
{
    // An empty path is never closed. A folder that does not exist is not closed either, which is
    // why settlePath tests isDir separately.
    const QString folder = parentFolder(path);
    return !path.isEmpty() && QFileInfo(folder).isDir() && !platform::folders::isWritableFolder(folder);
}

// The path the file dialog proposes: the same name in the user's documents
// folder in place of a folder that would refuse the save.
QString proposedPath(const QString& path)
{
    if (!inClosedFolder(path))
        return path;
    // For example, a last workbook at /sys/lib/out.xlsx in a folder that takes no new file is
    // proposed as out.xlsx in the documents folder.
    return QDir(platform::folders::documentsFolder()).filePath(QFileInfo(path).fileName());
}

} // namespace

// state and settings are held by reference and must outlive the dialog.
fPrint::fPrint(LibraryState& state, ExportSettings& settings) : state_(state), settings_(settings)
{
    setObjectName(QStringLiteral("fPrint"));
    platform::forms::buildControls(*this, kControls);
    lst_ = &control<QListWidget>(*this, QStringLiteral("lst"));
    // With MultiSelection, each click toggles an item without Ctrl, so several groups can be
    // chosen.
    lst_->setSelectionMode(QAbstractItemView::MultiSelection);
    chkDoesPrintOnlyDif_ = &control<QCheckBox>(*this, QStringLiteral("chkDoesPrintOnlyDif"));
    chkDoesOpenSavedFile_ = &control<QCheckBox>(*this, QStringLiteral("chkDoesOpenSavedFile"));
    chkDoesOverWrite_ = &control<QCheckBox>(*this, QStringLiteral("chkDoesOverWrite"));
    cboExcelVersion_ = &control<QComboBox>(*this, QStringLiteral("cboExcelVersion"));
    keyMSG_ = &control<QLabel>(*this, QStringLiteral("keyMSG"));
    // The boxes take the width of their captions, so that a click beside one does not tick it.
    for (QCheckBox* box : {chkDoesPrintOnlyDif_, chkDoesOpenSavedFile_, chkDoesOverWrite_})
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The buttons stand at the top beside the list, the version box at the left.
    control<QWidget>(*this, QStringLiteral("panelBTN")).layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QBoxLayout*>(control<QWidget>(*this, QStringLiteral("panelBTN")).layout())->addStretch();
    control<QWidget>(*this, QStringLiteral("panelVersion")).layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QBoxLayout*>(control<QWidget>(*this, QStringLiteral("panelVersion")).layout())->addStretch();
    control<QWidget>(*this, QStringLiteral("panelSel")).layout()->setContentsMargins(0, 0, 0, 0);
    control<QWidget>(*this, QStringLiteral("panelMain")).layout()->setContentsMargins(0, 0, 0, 0);

    for (int i = 1; i <= 2; ++i) {
        connect(&control<QPushButton>(*this, QStringLiteral("btnSel%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { platform::guarded(QStringLiteral("btnSel_Click"), [&] { btnSel_Click(i); }); });
        connect(&control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(i); }); });
    }
}

Ostrel7::clsMethod& fPrint::reporter() const { return state_.reporter(); }

void fPrint::releaseData()
{
    prms_ = nullptr;
    // The pointers are only forgotten. After this, a Form_Load or Export for these kinds throws
    // errObjectNotSet instead of using stale data.
    cusUsr_ = cusStd_ = nullptr;
    cusinp_ = cusout_ = nullptr;
    colOkuriX_ = colOkuriY_ = nullptr;
    step_ = nullptr;
}

void fPrint::Form_Load()
{
    // A reopened dialog does not report the workbook of an earlier showing.
    excelFullFname_.clear();
    keyMSG_->clear();
    SetCaptions();
    // The box is disabled when killDoesPrintOnlyDif_ is set, but LoadOptions still sets whether it
    // is ticked from functionName_.
    chkDoesPrintOnlyDif_->setEnabled(!killDoesPrintOnlyDif_);
    FillExcelVersions();
    lst_->clear();
    // An unknown kind leaves the list empty, so StartPrinting stops with kSelectFunction.
    switch (printKind_) {
    case ePrintParameter: Create_lst_prms(); break;
    case ePrintCustomize: Create_lst_cus(); break;
    case ePrintOkuri: Create_lst_okuri(); break;
    case ePrintStep: Create_lst_step(); break;
    default: break;
    }
    // LoadOptions runs after FillExcelVersions so that the stored version index has items to
    // select.
    LoadOptions();
}

void fPrint::SetCaptions()
{
    setWindowTitle(catalogueText(kResPrint));
    platform::forms::applyCaptions(*this, kControls, &catalogueText);
    // A button's size hint is the style's minimum, not its caption's width.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // The minimum width is the caption's width plus the margin on both sides plus
        // kButtonPadding. For example, a 60 px caption with a 6 px margin gives 60 + 12 + 12 = 84
        // px.
        const int margin = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        button->setMinimumWidth(caption + margin + kButtonPadding);
    }
}

void fPrint::FillExcelVersions()
{
    cboExcelVersion_->clear();
    // The entry's index is what is stored as ExcelVersionIndex and cast to ENUM_EXCELVERSIONINDEX
    // in Export, so this order must match that enum.
    cboExcelVersion_->addItems({QStringLiteral("Excel 2000"), QStringLiteral("Excel 95")});
}

void fPrint::Create_lst_prms()
{
    Ostrel7::trapped(reporter(), QStringLiteral("Create_lst_prms"), [&] {
        Telva27::colclsFunction& prms = dataObject(prms_);
        const bool all = functionName_ == kAllFunctions || functionName_ == kViewDif;
        // A view of one group preselects every item with that group's heading.
        const QString shown = all ? QString() : prms.Item(functionName_)->TOPKMK();
        for (const auto& group : prms) {
            // Special groups are listed only when printTokushu_ is set.
            if (group->isSpecial() && !printTokushu_)
                continue;
            auto* item = new QListWidgetItem(group->TOPKMK(), lst_);
            // The item text is the heading, and Create_dicTOPKMK reads it back, so headings are
            // what identify the groups sent to PrintToExcel.
            item->setSelected(all || group->TOPKMK() == shown);
        }
    });
}

void fPrint::addSelectedItem(int32_t caption)
{
    // The kinds with one item have it preselected, so OK works without the user picking anything.
    auto* item = new QListWidgetItem(catalogueText(caption), lst_);
    item->setSelected(true);
}

void fPrint::Create_lst_cus()
{
    Ostrel7::trapped(reporter(), QStringLiteral("Create_lst_cus"), [&] { addSelectedItem(kResCustomize); });
}

void fPrint::Create_lst_okuri()
{
    Ostrel7::trapped(reporter(), QStringLiteral("Create_lst_okuri"), [&] { addSelectedItem(kResPitch); });
}

void fPrint::Create_lst_step()
{
    Ostrel7::trapped(reporter(), QStringLiteral("Create_lst_step"), [&] { addSelectedItem(kResStep); });
}

void fPrint::LoadOptions()
{
    chkDoesOpenSavedFile_->setChecked(settings_.DoesOpenSavedFile);
    chkDoesOverWrite_->setChecked(settings_.DoesOverWrite);
    // The differences-only box is not kept in the settings; it follows the view at each load.
    chkDoesPrintOnlyDif_->setChecked(functionName_ == kViewDif);
    cboExcelVersion_->setCurrentIndex(settings_.ExcelVersionIndex);
}

bool fPrint::AnySelected() const { return !lst_->selectedItems().isEmpty(); }

QSet<QString> fPrint::Create_dicTOPKMK() const
{
    // A QSet, so repeated headings collapse into one entry.
    QSet<QString> headings;
    for (int i = 0; i < lst_->count(); ++i)
        if (lst_->item(i)->isSelected())
            headings.insert(lst_->item(i)->text());
    return headings;
}

QString fPrint::GetExcelFullFname(const QString& sFullFname)
{
    return Ostrel7::trapped(reporter(), QStringLiteral("GetExcelFullFname"), [&] {
        platform::FileDialogRequest request;
        request.title = catalogueText(kResFileDialogTitle);
        request.filter = kWorkbookFilter;
        request.filterIndex = 1;
        // The folder and the name are split from the proposed path; an empty path leaves both
        // empty.
        request.initialFolder = parentFolder(sFullFname);
        request.fileName = QFileInfo(sFullFname).fileName();
        request.defaultSuffix = kWorkbookSuffix;
        return platform::ui().saveFileName(request);
    });
}

bool fPrint::StartPrinting()
{
    return Ostrel7::trapped(reporter(), QStringLiteral("StartPrinting"), [&] {
        // The options are kept even when this export then stops or fails.
        settings_.DoesOpenSavedFile = chkDoesOpenSavedFile_->isChecked();
        settings_.DoesOverWrite = chkDoesOverWrite_->isChecked();
        // With no current item, the index of -1 is stored as 0.
        settings_.ExcelVersionIndex = std::max(0, cboExcelVersion_->currentIndex());
        settings_.writeOptions();
        // This check comes after the options are saved, so they are kept even when nothing is
        // selected.
        if (!AnySelected()) {
            mMOD::ShowMessage(Msg::kSelectFunction, MsgKind::kExclamation);
            return false;
        }
        const QString path = settlePath();
        // An empty path means the save dialog gave no file. The export stops without a message,
        // and the dialog stays open because BTN_Click accepts only on true.
        if (path.isEmpty())
            return false;
        // The path is recorded before the export, so even a failed export's path becomes the next
        // proposal or overwrite target.
        settings_.LatestExcelFullFname = path;
        settings_.writeLatestExcelFullFname();
        // A workbook its surroundings refuse is told in the library's plain
        // words, naming it and the cause: nothing more is said of it.
        const platform::RefusalTeller refusals(platform::tellPlainly);
        if (!Export(path)) {
            // The general failure message appears only when no refusal has already been told, so
            // the user never gets two messages.
            if (!refusals.told())
                mMOD::ShowMessage(Msg::kWorkbookNotCreated, MsgKind::kExclamation);
            return false;
        }
        // When opening is asked for, the path is handed to the caller through excelFullFname_ with
        // no message. Otherwise the user is told the path.
        if (chkDoesOpenSavedFile_->isChecked())
            excelFullFname_ = path;
        else
            mMOD::ShowMessage(Msg::kWorkbookCreated, MsgKind::kInformation, path);
        return true;
    });
}

QString fPrint::settlePath()
{
    const QString& latest = settings_.LatestExcelFullFname;
    // Writing over the last workbook asks nothing while its folder is there and takes it.
    if (settings_.DoesOverWrite && !latest.isEmpty() && QFileInfo(parentFolder(latest)).isDir()
        && !inClosedFolder(latest))
        return latest;
    return GetExcelFullFname(proposedPath(latest));
}

bool fPrint::Export(const QString& path)
{
    const auto version = static_cast<Telva27::ENUM_EXCELVERSIONINDEX>(settings_.ExcelVersionIndex);
    const bool onlyDif = chkDoesPrintOnlyDif_->isChecked();
    const auto handler = [this](const QString& sMSG) { Doing(sMSG); };
    exporting_ = true;
    // Done clears exporting_ on every return and when an export throws, so the dialog can always
    // be closed afterwards.
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{exporting_};
    switch (printKind_) {
    case ePrintParameter: {
        Telva27::colclsFunction& prms = dataObject(prms_);
        const QSet<QString> headings = Create_dicTOPKMK();
        // The listener lives until PrintToExcel returns, so the collection's own handler is back
        // before the result reaches StartPrinting.
        const DoingListener listen(prms.Doing, handler);
        // Only the selected headings are exported.
        return prms.PrintToExcel(version, path, headings, onlyDif);
    }
    case ePrintCustomize: {
        Telva27::colclsCustom& usr = dataObject(cusUsr_);
        const DoingListener listen(usr.Doing, handler);
        return usr.PrintToExcel(version, path, dataObject(cusStd_), dataObject(cusinp_), dataObject(cusout_), onlyDif);
    }
    case ePrintOkuri: {
        Telva27::colclsOkuri& x = dataObject(colOkuriX_);
        const DoingListener listen(x.Doing, handler);
        // The X collection is both the object called and its first data argument.
        return x.PrintToExcel(version, path, x, dataObject(colOkuriY_));
    }
    case ePrintStep: {
        Telva27::colclsStep& step = dataObject(step_);
        const DoingListener listen(step.Doing, handler);
        // The step export also needs stpout and stpinp from the shared state; either one missing
        // throws errObjectNotSet.
        return step.PrintToExcel(version, path, dataObject(state_.stpout.get()), dataObject(state_.stpinp.get()));
    }
    // An unknown kind returns false, which leads to the general not-created message.
    default: return false;
    }
}

void fPrint::btnSel_Click(int index)
{
    // Button 1 selects every item, and button 2 clears the selection.
    for (int i = 0; i < lst_->count(); ++i)
        lst_->item(i)->setSelected(index == 1);
}

void fPrint::BTN_Click(int index)
{
    if (index == 1) {
        if (StartPrinting())
            accept();
        return;
    }
    // Cancelling clears the result, so the caller sees no workbook to open.
    excelFullFname_.clear();
    QDialog::reject();
}

void fPrint::Doing(const QString& sMSG)
{
    keyMSG_->setText(sMSG);
    // The report runs on this thread: let the window paint the new step (and
    // anything uncovered meanwhile); the user's clicks and keys wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void fPrint::closeEvent(QCloseEvent* e)
{
    // A close that arrives while Export runs, during processEvents in Doing, is refused so the
    // export is not cut off.
    if (exporting_) {
        e->ignore();
        return;
    }
    excelFullFname_.clear();
    QDialog::closeEvent(e);
}

void fPrint::reject()
{
    // Rejecting, for example with Esc, is ignored in the same way while an export runs.
    if (exporting_)
        return;
    excelFullFname_.clear();
    QDialog::reject();
}

} // namespace Sorvi27
