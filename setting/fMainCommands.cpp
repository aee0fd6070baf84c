// fMain: what the toolbar buttons, their menus and the parameter and customize
// menus do.

#include "fMain.h"

#include "EditingWindow.h"
#include "MessageNumbers.h"
#include "ProgramState.h"
#include "SettingFiles.h"
#include "fCusData.h"
#include "fHeader.h"
#include "fOkuriParam.h"
#include "fParam.h"
#include "mMOD.h"

#include "common/HiddenMainWindow.h"
#include "common/MdiArrangement.h"
#include "common/ProgramLaunch.h"
#include "common/PublishedFolders.h"
#include "datamodel/common/Enums.h"
#include "dialogs/clsPrint.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RuntimeError.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/clsMethod.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace QelmSet {

using settingfiles::upperExtension;

void fMain::connectCommands()
{
    heldModifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    for (QAction* button : tBar_->actions()) {
        const QString key = button->objectName();
        connect(button, &QAction::triggered, this,
                [this, key] { platform::guarded(QStringLiteral("tBar_ButtonClick"), [&] { tBar_ButtonClick(key); }); });
        if (QMenu* menu = button->menu()) {
            connect(menu, &QMenu::aboutToShow, this, [this, key] {
                platform::guarded(QStringLiteral("tBar_ButtonDropDown"), [&] { tBar_ButtonDropDown(key); });
            });
            connect(menu, &QMenu::triggered, this, [this](QAction* item) {
                const QString itemKey = item->objectName();
                platform::guarded(QStringLiteral("tBar_ButtonMenuClick"), [&] { tBar_ButtonMenuClick(itemKey); });
            });
        }
    }
    for (QAction* button : tBar2_->actions()) {
        const QString key = button->objectName();
        connect(button, &QAction::triggered, this, [this, key] {
            platform::guarded(QStringLiteral("tBar2_ButtonClick"), [&] { tBar2_ButtonClick(key); });
        });
    }
    connect(mnuParam_, &QMenu::triggered, this, [this](QAction* item) {
        const auto index = static_cast<int32_t>(mnuParamContent_.indexOf(item));
        platform::guarded(QStringLiteral("mnuParamContent_Click"), [&] { mnuParamContent_Click(index); });
    });
    connect(mnuCustomize_, &QMenu::triggered, this, [this](QAction* item) {
        const auto index = static_cast<int32_t>(
            std::find(mnuCustomizeContent_.begin(), mnuCustomizeContent_.end(), item) - mnuCustomizeContent_.begin());
        platform::guarded(QStringLiteral("mnuCustomizeContent_Click"), [&] { mnuCustomizeContent_Click(index); });
    });
}

void fMain::tBar_ButtonClick(const QString& key)
{
    if (key == QLatin1String("keyCLOSE"))
        close();
    else if (key == QLatin1String("keyOPEN"))
        tBar_ButtonMenuClick(QStringLiteral("keyREAD_STD_USER"));
    else if (key == QLatin1String("keySAVE"))
        tBar_ButtonMenuClick(QStringLiteral("keyOVERWRITE"));
    else if (key == QLatin1String("DataCopy"))
        DataCopy();
    else if (key == QLatin1String("keySTD") || key == QLatin1String("keyUSR"))
        DispFileInfo(toolKey(key)->data().toString());
}

void fMain::tBar_ButtonDropDown(const QString& /*key*/)
{
    toolKey(QStringLiteral("keySAVEASOTHERTB"))->setEnabled(upperExtension(usrFilePath_) == QLatin1String("STG"));
}

void fMain::tBar_ButtonMenuClick(const QString& key)
{
    if (key == QLatin1String("keyREADINITIALPATH")) {
        SetReadingPath(this, state_->StdReadingPath);
        return;
    }
    if (key == QLatin1String("keyOVERWRITE") || key == QLatin1String("keySAVEAS")
        || key == QLatin1String("keySAVEASOTHERTB")) {
        if (SaveAllFiles(key))
            CancelAllUpdate();
        return;
    }
    const bool std = key == QLatin1String("keyREAD_STD_USER") || key == QLatin1String("keyREAD_STD");
    const bool usr = key == QLatin1String("keyREAD_STD_USER") || key == QLatin1String("keyREAD_USER");
    if (!(std || usr) || !OpenSequence())
        return;
    // Each reading stands alone: the USR dialog follows a cancelled STD one.
    if (std)
        ReadQELMData(Telva27::eSTD, QString());
    if (usr)
        ReadQELMData(Telva27::eUSR, QString());
}

bool fMain::OpenSequence()
{
    if (IsExistChanged()) {
        switch (mMOD::ShowMessage(Msg::kSaveUnsaved, MsgKind::kYesNoCancel).toInt()) {
        case platform::vbYes:
            // Nothing is closed or read when the changes could not be saved.
            if (!SaveAllFiles(QStringLiteral("keyOVERWRITE")))
                return false;
            CancelAllUpdate();
            break;
        case platform::vbNo: CancelAllUpdate(); break;
        default: return false;
        }
    }
    return CloseAllForm();
}

void fMain::SetReadingPath(QWidget* owner, const QString& folder)
{
    const QString chosen = state_->file->OpenFolder(owner, state_->resource->Res(69), Ostrel7::eCSIDL_DESKTOP, folder);
    if (chosen.isEmpty())
        return;
    state_->StdReadingPath = chosen;
    mMOD::SaveRegSettings(*state_);
}

void fMain::DataCopy()
{
    const QelmCommon::HiddenMainWindow hidden(*this);
    const QString source = upperExtension(usrFilePath_) == QLatin1String("STG") ? usrFilePath_ : QString();
    const bool changed = QueryChanged();
    // Without a source the copy's file dialogs start beside the tables open here.
    const QString& openFile = usrFilePath_.isEmpty() ? stdFilePath_ : usrFilePath_;
    state_->print->CopyData(Sorvi27::eCOPY_STG, source, changed, openFile);
}

void fMain::tBar2_ButtonClick(const QString& key)
{
    if (key == QLatin1String("keyHEADDER")) {
        fHeader dialog(*this, this);
        dialog.Form_Load();
        platform::ui().runDialog(dialog);
    } else if (key == QLatin1String("keyPARAM")) {
        popUnder(*mnuParam_, key);
    } else if (key == QLatin1String("keyOKURIPARAM")) {
        OpenOkuriWindow();
    } else if (key == QLatin1String("keyCUSTOMIZE")) {
        popUnder(*mnuCustomize_, key);
    } else if (key == QLatin1String("keySTEPSEQUENCE")) {
        StartStepEditor();
    } else if (key == QLatin1String("keyWARRANGE")) {
        ArrangeWindows();
    }
}

void fMain::popUnder(QMenu& menu, const QString& buttonKey)
{
    // The menu opens at the lower-left corner of the clicked button.
    QWidget* button = tBar2_->widgetForAction(toolKey(buttonKey));
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint());
    platform::ui().popupMenu(menu, corner);
}

void fMain::mnuParamContent_Click(int32_t index)
{
    QAction* item = mnuParamContent(index);
    if (!item)
        return;
    const QString tag = item->data().toString();
    if (tag.toUpper() == QLatin1String("SPECIAL") && !mMOD::ExactPassWord(*state_)) {
        mMOD::ShowMessage(Msg::kWrongPassword, MsgKind::kExclamation);
        return;
    }
    if (ExistForm(tag))
        SetFocusToForm(tag);
    else
        OpenEditingWindow(fParam::create(*this, tag), item);
    keepCheckMark(*item, tag);
    ArrangeWindows();
}

void fMain::mnuCustomizeContent_Click(int32_t index)
{
    if (index < 1 || index > 7)
        return;
    QAction* item = mnuCustomizeContent_[static_cast<size_t>(index)];
    const QString tag = item->data().toString();
    if (ExistForm(tag)) {
        SetFocusToForm(tag);
    } else if (Telva27::colclsStyle* table = FindColConStyle(tag)) {
        auto* window = new fCusData(*this);
        window->setColConStyle(*table);
        OpenEditingWindow(window, item);
    }
    keepCheckMark(*item, tag);
    ArrangeWindows();
}

void fMain::keepCheckMark(QAction& item, const QString& tag)
{
    // A click toggles a checkable item; its mark says whether its window is open.
    item.setChecked(item.isCheckable() && ExistForm(tag));
}

void fMain::OpenEditingWindow(EditingWindow* window, QAction* item)
{
    if (!window)
        return;
    item->setCheckable(true);
    item->setChecked(true);
    showInArea(*window);
    toolKey(QStringLiteral("keyWARRANGE"))->setEnabled(true);
}

void fMain::showInArea(EditingWindow& window)
{
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!frame)
        frame = mdi_->addSubWindow(&window);
    frame->show();
    // The window opened (or shown again) is the one the user works in next.
    mdi_->setActiveSubWindow(frame);
}

// The editing windows one above the other, each as wide as the area.
void fMain::ArrangeWindows() { QelmCommon::TileHorizontally(*mdi_); }

void fMain::OpenOkuriWindow()
{
    const Qt::KeyboardModifiers held = heldModifiers();
    if (!(held & Qt::ShiftModifier) || !(held & Qt::ControlModifier)) {
        mMOD::ShowMessage(Msg::kNoRightToUse, MsgKind::kExclamation);
        return;
    }
    if (mMOD::ShowMessage(Msg::kRiskyMode, MsgKind::kExclamationYesNo).toInt() == platform::vbNo)
        return;
    // One pitch window at a time: an open one is shown again.
    EditingWindow* window = nullptr;
    for (EditingWindow* open : editingWindows())
        if (open->objectName() == QLatin1String("fOkuriParam"))
            window = open;
    if (!window)
        window = new fOkuriParam(*this);
    showInArea(*window);
    ArrangeWindows(); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the window is the MDI area's
}

namespace {

// The step editor's path in the folder when it is there, else empty.
QString stepEditorIn(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("QELM_STP"));
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

// The step editor is looked for in the folder it published at its last start,
// then in its installation folder, then beside this program, where the build
// and an install of the suite in one folder put it: an editor that never ran
// on this machine is found there too.
void fMain::StartStepEditor()
{
    QString path = stepEditorIn(state_->settings->readText(QelmCommon::kStepEditorFolder));
    if (path.isEmpty()) {
        const QString programs = state_->file->GetSpecialFolder(this, Ostrel7::eCSIDL_PROGRAM_FILES);
        if (!programs.isEmpty())
            path = stepEditorIn(QDir(programs).filePath(QStringLiteral("QELM Software/QELM_STEP")));
    }
    if (path.isEmpty())
        path = stepEditorIn(state_->AppPath);
    if (path.isEmpty()) {
        mMOD::ShowMessage(Msg::kStartStepEditorOnce, MsgKind::kExclamation);
        return;
    }
    // Minimised, with the focus; the setting program does not wait for it.
    if (!QelmCommon::StartProgramMinimized(path))
        throw platform::RuntimeError(platform::errFileNotFound,
                                     QStringLiteral("The step editor could not be started: ") + path);
}

} // namespace QelmSet
