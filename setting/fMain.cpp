#include "fMain.h"

#include "ConnectorTables.h"
#include "EditingWindow.h"
#include "MessageNumbers.h"
#include "ProgramSettings.h"
#include "ProgramState.h"
#include "mFormTiledBitmap.h"
#include "mMOD.h"

#include "common/MainWindowStart.h"
#include "common/ProgramSettings.h"
#include "common/PublishedFolders.h"
#include "common/SharedObjects.h"
#include "common/UserFile.h"
#include "common/mMODCOMMON.h"
#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsCustom.h"
#include "datamodel/customize/colclsStyle.h"
#include "datamodel/okuri/colclsOkuri.h"
#include "datamodel/parameters/colclsFunction.h"
#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectKino.h"
#include "dialogs/clsSelectTable.h"
#include "platform/SingleInstance.h"
#include "platform/errors/EventGuard.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramStart.h"
#include "platform/ui/SystemColors.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/property/SettingsTable.h"
#include "util/property/clsProperty.h"
#include "util/string/clsString.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace QelmSet {

namespace {

// Catalogue texts of the customize menu items 1 and 3 to 7.
constexpr int32_t kCustomizeCaptions[] = {310, 0, 311, 312, 313, 314, 315};

} // namespace

fMain::fMain() : state_(std::make_unique<ProgramState>()), mdi_(new QMdiArea(this))
{
    QelmCommon::SetUpMdiArea(*this, *mdi_);
    // The hosts of the two toolbars.
    // Two bands, one below the other, each spanning the window: tBar2 above tBar.
    pictBar2_ = addToolBar(QString());
    pictBar2_->setObjectName(QStringLiteral("pictBar2"));
    addToolBarBreak();
    pictBar_ = addToolBar(QString());
    pictBar_->setObjectName(QStringLiteral("pictBar"));
    for (QToolBar* band : {pictBar_, pictBar2_}) {
        band->setMovable(false);
        band->setFloatable(false);
    }
    // The status bar, one panel wide; the editing windows fit between it and the toolbars.
    sBar_ = new QStatusBar(this);
    sBar_->setObjectName(QStringLiteral("sBar"));
    auto* message = new QLabel(sBar_);
    message->setObjectName(QStringLiteral("keyMSG"));
    sBar_->addWidget(message, 1);
    setStatusBar(sBar_);
    buildCustomizeMenu();
}

// A window whose run never reached its end (a start that failed) unloads
// here; what that meets is reported, and the program's end goes on.
fMain::~fMain()
{
    platform::guarded(QStringLiteral("MDIForm_Unload"), [this] { MDIForm_Unload(); });
}

bool fMain::MDIForm_Initialize(const platform::SingleInstance& instance)
{
    return QelmCommon::IsOnlyRunningCopy(instance,
                                         [] { mMOD::ShowMessage(Msg::kAlreadyRunning, MsgKind::kExclamation); });
}

// ---- start-up ------------------------------------------------------------

bool fMain::MDIForm_Load(const QString& commandLine)
{
    const platform::ProgramStart start;
    if (!CreateActiveX())
        return false;
    InitGlobals();
    if (!QelmCommon::mMODCOMMON::CheckNeedFiles(state_->AppPath))
        return false;
    LoadRegSettings();
    if (!ReadSettingTables()) {
        // A temporary folder that refused the setting files was told, with
        // its remedy: the files themselves are whole.
        if (!start.temporaryFolderRefused())
            mMOD::ShowMessage(Msg::kSettingFilesReadFailed, MsgKind::kCritical);
        return false;
    }
    QelmCommon::mMODCOMMON::FitToWorkArea(*this);
    SetImageList();
    CreateToolBars();
    SetCoolBarBandWidth();
    EnableToolButtons();
    Create_mnuParam();
    SetCustomizeMenuTags();
    SetCaption();
    CreateConStyles();
    if (const auto background = state_->resource->PicRes(110))
        mFormTiledBitmap::SetTiledBackground(*background, *mdi_);
    OpenCommandLineFile(commandLine);
    return true;
}

bool fMain::CreateActiveX()
{
    ProgramState& s = *state_;
    return QelmCommon::CreateActiveX(s, [&] {
        s.functions = std::make_unique<Telva27::colclsFunction>();
        s.customUsr = std::make_unique<Telva27::colclsCustom>();
        s.customUsr->setUsrOrStd(Telva27::eUSR);
        s.customStd = std::make_unique<Telva27::colclsCustom>();
        s.customStd->setUsrOrStd(Telva27::eSTD);
        conStyles_ = std::make_unique<ConnectorTables>();
        for (auto& table : s.okuri)
            table = std::make_unique<Telva27::colclsOkuri>();
    });
}

void fMain::ReleaseActiveX()
{
    ProgramState& s = *state_;
    QelmCommon::ReleaseActiveX(s, [&] {
        s.functions.reset();
        s.customUsr.reset();
        s.customStd.reset();
        conStyles_.reset();
        for (auto& table : s.okuri)
            table.reset();
    });
}

void fMain::InitGlobals()
{
    ProgramState& s = *state_;
    s.AppPath = s.file->YenCheck(Ostrel7::eAddYen, platform::folders::programFolder());
    s.RegAppName = mMOD::ProgramName();
    s.EtbFileSize = kEtbFileSize;
    s.StgFileSize = kStgFileSize;
    for (QToolBar* bar : {pictBar_, pictBar2_}) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, platform::oleColor(0x8000000F)); // button face
        bar->setPalette(palette);
    }
    s.IsSmallScreen = s.property->CrtResolution() < 1024;
    for (int i = 1; i <= 7; ++i)
        if (kCustomizeCaptions[i - 1] != 0)
            mnuCustomizeContent_[i]->setText(s.resource->Res(kCustomizeCaptions[i - 1]));
    s.settings = makeProgramSettings(s.RegAppName, s.AppPath);
}

bool fMain::LoadRegSettings()
{
    // A default that could not be written and a value that no longer converts
    // are told once.
    QelmCommon::LoadProgramSettings(
        *state_, *state_->settings, QelmCommon::kSettingProgramFolder, [&] { return ReadRegValues(); },
        [] { mMOD::ShowMessage(Msg::kRegistryReadFailed, MsgKind::kCritical); });
    return true;
}

bool fMain::ReadRegValues()
{
    // A store that cannot be read (a folder or a pipe where its file belongs)
    // leaves the values the program starts with and is told once; start-up
    // goes on.
    return Ostrel7::trapped(*state_->method, QStringLiteral("ReadRegValues"), [&] {
        using namespace settingkeys;
        ProgramState& s = *state_;
        const Ostrel7::SettingsTable& table = *s.settings;
        // A value that no longer converts reads as its default.
        const bool allConverted = table.everyStoredValueConverts();
        s.StdReadingPath = table.readText(kStdReadingPath);
        s.PrevStd_ExtFilterIndex = table.readInt(kPrevStd_ExtFilterIndex);
        s.PrevUsr_ExtFilterIndex = table.readInt(kPrevUsr_ExtFilterIndex);
        s.PassWordSpecial = table.readText(kPassWordSpecial);
        s.DoesNeedPassWord = table.readBool(kDoesNeedPassWord);
        s.wdt_Custom_StdKino = table.readInt(kWdt_Custom_StdKino);
        s.wdt_Custom_UsrKino = table.readInt(kWdt_Custom_UsrKino);
        return allConverted;
    });
}

void fMain::OpenCommandLineFile(const QString& commandLine)
{
    // The same checks as a file chosen in the dialog, which tell the user what
    // they refuse: the file is read twice, so a wrong one is refused once,
    // before either reading.
    const QString file = QelmCommon::commandLineFile(commandLine);
    if (file.isEmpty() || !ExactFile(file))
        return;
    ReadQELMData(Telva27::eSTD, file);
    ReadQELMData(Telva27::eUSR, file);
}

// ---- shut-down -----------------------------------------------------------

void fMain::closeEvent(QCloseEvent* event)
{
    // However the window is closed (the Close command, its close box, the
    // desktop), nothing is torn down unless every changed window agreed.
    const bool agreed = platform::guarded(
        QStringLiteral("MDIForm_QueryUnload"), [&] { return MDIForm_QueryUnload(); }, false);
    if (!agreed) {
        event->ignore();
        return;
    }
    platform::guarded(QStringLiteral("MDIForm_Unload"), [&] { EndWithoutAsking(); });
    event->accept();
}

void fMain::EndWithoutAsking()
{
    if (!unloaded_ && state_->method) {
        // The windows' questions were answered, or nobody can answer them:
        // they close without asking (again), and what they kept unsaved is dropped.
        CancelAllUpdate();
        CloseAllForm();
    }
    MDIForm_Unload();
}

bool fMain::MDIForm_QueryUnload()
{
    if (unloaded_)
        return true;
    // A save asked for by a later window writes every window's edits: those of
    // the windows the user answered No are dropped first, as they would be had
    // he closed those windows one by one. Without a save in between, a later
    // Cancel keeps them.
    QList<QPointer<EditingWindow>> declined;
    const auto dropDeclined = [&declined] {
        for (const QPointer<EditingWindow>& window : std::as_const(declined))
            if (window && window->IsChanged())
                window->DiscardEdits();
        declined.clear();
    };
    for (EditingWindow* window : editingWindows()) {
        bool cancel = false;
        const bool changed = window->IsChanged();
        mMOD::Form_Unload(*window, changed, cancel, dropDeclined);
        if (cancel)
            return false;
        if (changed && window->IsChanged())
            declined << window;
    }
    return true;
}

void fMain::MDIForm_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // A run whose temporary folder refused its working folder (told once, as
    // the start ended) has no working copies to remove.
    if (state_->method && platform::folders::hasWorkingFolder())
        DeleteTempFiles();
    ReleaseActiveX();
    mFormTiledBitmap::RemoveTiledBackground();
}

// ---- caption, buttons and menus --------------------------------------------

void fMain::buildCustomizeMenu()
{
    mnuParam_ = new QMenu(this);
    mnuParam_->setObjectName(QStringLiteral("mnuParam"));
    QAction* first = mnuParam_->addAction(QString());
    first->setObjectName(QStringLiteral("mnuParamContent0"));
    first->setVisible(false); // the designed item the loaded ones are copies of
    mnuParamContent_ << first;

    mnuCustomize_ = new QMenu(this);
    mnuCustomize_->setObjectName(QStringLiteral("mnuCustomize"));
    for (int i = 1; i <= 7; ++i) {
        QAction* item = mnuCustomize_->addAction(QString());
        item->setObjectName(QStringLiteral("mnuCustomizeContent%1").arg(i));
        item->setSeparator(i == 2);
        mnuCustomizeContent_[i] = item;
    }
}

void fMain::CreateConStyles() { conStyles_->CreateConStyles(*state_->customUsr); }

void fMain::SetCustomizeMenuTags()
{
    // Each item carries the connector id of its table.
    const std::pair<int, int> tags[] = {{1, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}};
    for (const auto& [item, id] : tags)
        mnuCustomizeContent_[item]->setData(QString::number(id));
}

Telva27::colclsStyle* fMain::FindColConStyle(const QString& tag)
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("FindColConStyle"), [&] { return conStyles_->Find(tag); });
}

Telva27::colclsCustom& fMain::customOf(int32_t kind)
{
    return kind == Telva27::eSTD ? *state_->customStd : *state_->customUsr;
}

} // namespace QelmSet
