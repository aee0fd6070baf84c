// fMain: the toolbar commands, the Option pop-up menu with its View submenu,
// and the arrangement of the step windows.

#include "fMain.h"

#include "ProgramState.h"
#include "fStep.h"

#include "common/HiddenMainWindow.h"
#include "common/MdiArrangement.h"
#include "dialogs/clsPrint.h"
#include "dialogs/clsSelectKino.h"
#include "platform/errors/EventGuard.h"
#include "platform/ui/Ui.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>

namespace QelmStp {

void fMain::buildMenus()
{
    // Builds the Option pop-up with its View submenu as its first entry, then the three option
    // items below it. Each item is checkable and gets its text elsewhere, since every one is added
    // with an empty string.
    mnuOption_ = new QMenu(this);
    mnuOption_->setObjectName(QStringLiteral("mnuOption"));
    mnuView_ = mnuOption_->addMenu(QString());
    mnuView_->setObjectName(QStringLiteral("mnuView"));
    mnuView_->menuAction()->setObjectName(QStringLiteral("mnuViewItem"));
    // The item arrays are used 1-based: slot 0 stays nullptr, so an index from a click handler or
    // accessor is the slot itself. For example, View item 2 is mnuViewContent_[2].
    for (int32_t i = 1; i <= 3; ++i) {
        QAction* view = mnuView_->addAction(QString());
        view->setObjectName(QStringLiteral("mnuViewContent%1").arg(i));
        view->setCheckable(true);
        mnuViewContent_[static_cast<size_t>(i)] = view;
    }
    for (int32_t i = 1; i <= 3; ++i) {
        QAction* option = mnuOption_->addAction(QString());
        option->setObjectName(QStringLiteral("mnuOptionContent%1").arg(i));
        option->setCheckable(true);
        mnuOptionContent_[static_cast<size_t>(i)] = option;
    }
    for (int32_t i = 1; i <= 3; ++i) {
        // `i` is captured by value, so each item always passes its own index. The guarded wrapper
        // runs the handler under the name given.
        connect(mnuViewContent_[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] {
            platform::guarded(QStringLiteral("mnuViewContent_Click"), [&] { mnuViewContent_Click(i); });
        });
        connect(mnuOptionContent_[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] {
            platform::guarded(QStringLiteral("mnuOptionContent_Click"), [&] { mnuOptionContent_Click(i); });
        });
    }
}

QAction* fMain::mnuViewContent(int32_t index) const
{
    // Any index outside 1 to 3, including the unused slot 0, yields nullptr rather than reading
    // the array.
    return index >= 1 && index <= 3 ? mnuViewContent_[static_cast<size_t>(index)] : nullptr;
}

QAction* fMain::mnuOptionContent(int32_t index) const
{
    return index >= 1 && index <= 3 ? mnuOptionContent_[static_cast<size_t>(index)] : nullptr;
}

void fMain::connectCommands()
{
    // The action's object name is the key tBar_ButtonClick compares against. The toolbar's buttons
    // must therefore exist before this runs: an action added later gets no connection.
    for (QAction* button : tBar_->actions()) {
        const QString key = button->objectName();
        connect(button, &QAction::triggered, this,
                [this, key] { platform::guarded(QStringLiteral("tBar_ButtonClick"), [&] { tBar_ButtonClick(key); }); });
    }
}

void fMain::tBar_ButtonClick(const QString& key)
{
    Ostrel7::trapped(*state_->method, QStringLiteral("tBar_ButtonClick"), [&] {
        // A key matching none of the four names does nothing.
        if (key == QLatin1String("keyCLOSE")) {
            close();
        } else if (key == QLatin1String("keyOption")) {
            // The check marks are refreshed from the current options just before the menu opens,
            // so the menu shows their present values.
            CheckOptionMenu();
            PopupOptionMenu();
        } else if (key == QLatin1String("DataCopy")) {
            DataCopy();
        } else if (key == QLatin1String("keyWARRANGE")) {
            ArrangeTiled();
        }
    });
}

void fMain::PopupOptionMenu()
{
    // The menu opens at the lower-left corner of the button.
    QWidget* button = tBar_->widgetForAction(toolKey(QStringLiteral("keyOption")));
    // If the Option button has no widget of its own, the menu opens at the main window's top-left
    // corner instead.
    const QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : mapToGlobal(QPoint());
    platform::ui().popupMenu(*mnuOption_, corner);
}

void fMain::DataCopy()
{
    const QelmCommon::HiddenMainWindow hidden(*this);
    const QString& user = state_->UsrFullFname;
    // Only a user file with suffix STP, in any letter case, becomes the copy's source. "a.stp"
    // passes; "a.txt" or no file gives an empty source.
    const QString source = QFileInfo(user).suffix().toUpper() == QLatin1String("STP") ? user : QString();
    // Counts as changed only while a user window exists and reports unsaved edits.
    const bool changed = state_->frmUsr && state_->frmUsr->IsChanged();
    // Without a source the copy's file dialogs start beside the step files open here.
    const QString& openFile = user.isEmpty() ? state_->StdFullFname : user;
    state_->print->CopyData(Sorvi27::eCOPY_STP, source, changed, openFile);
}

void fMain::ArrangeTiled() { QelmCommon::TileHorizontally(*mdi_); }

void fMain::CheckOptionMenu()
{
    Ostrel7::trapped(*state_->method, QStringLiteral("CheckOptionMenu"), [&] {
        const ProgramState& s = *state_;
        // The six check marks map View 1 to 3 to remark column, button captions and input-method
        // hint. Option 1 to 3 map to replace function, ask in replacing and ask in editing mode.
        mnuViewContent_[1]->setChecked(s.DoesViewRemarkColumn);
        mnuViewContent_[2]->setChecked(s.DoesViewButtonCaption);
        mnuViewContent_[3]->setChecked(s.DoesViewInputMethod);
        mnuOptionContent_[1]->setChecked(s.DoesReplaceFunction);
        mnuOptionContent_[2]->setChecked(s.DoesAskInReplacing);
        mnuOptionContent_[3]->setChecked(s.selectKino->DoesAskInEditingMode());
    });
}

void fMain::mnuViewContent_Click(int32_t index)
{
    Ostrel7::trapped(*state_->method, QStringLiteral("mnuViewContent_Click"), [&] {
        ProgramState& s = *state_;
        // The reference window is updated only while it is loaded. Otherwise only the user window
        // follows the toggled option.
        fStep* reference = s.frmStd && s.frmStd->IsLoaded() ? s.frmStd.data() : nullptr;
        switch (index) {
        case 1:
            s.DoesViewRemarkColumn = !s.DoesViewRemarkColumn;
            s.frmUsr->ControlRemarkColumn(s.DoesViewRemarkColumn);
            if (reference)
                reference->ControlRemarkColumn(s.DoesViewRemarkColumn);
            break;
        case 2:
            s.DoesViewButtonCaption = !s.DoesViewButtonCaption;
            UpdateButtonDisplay(*s.frmUsr);
            if (reference)
                UpdateButtonDisplay(*reference);
            break;
        case 3:
            s.DoesViewInputMethod = !s.DoesViewInputMethod;
            // Only the user window is told, since the reference window never shows the hint band.
            s.frmUsr->SetHintBandVisible(s.DoesViewInputMethod);
            break;
        default: break;
        }
        // Settings are saved after every call, even for an index outside 1 to 3 that changed
        // nothing.
        SaveSettings();
    });
}

void fMain::mnuOptionContent_Click(int32_t index)
{
    Ostrel7::trapped(*state_->method, QStringLiteral("mnuOptionContent_Click"), [&] {
        ProgramState& s = *state_;
        switch (index) {
        case 1: s.DoesReplaceFunction = !s.DoesReplaceFunction; break;
        case 2: s.DoesAskInReplacing = !s.DoesAskInReplacing; break;
        // This option is held by selectKino, not by ProgramState, so it is toggled through its
        // getter and setter.
        case 3: s.selectKino->setDoesAskInEditingMode(!s.selectKino->DoesAskInEditingMode()); break;
        default: break;
        }
        SaveSettings();
    });
}

void fMain::UpdateButtonDisplay(fStep& window)
{
    Ostrel7::trapped(*state_->method, QStringLiteral("UpdateButtonDisplay"), [&] {
        window.ShowButtonCaption(state_->DoesViewButtonCaption);
        // The toolbar band follows the height of the user window's toolbar.
        window.band(QStringLiteral("keyTOOLBAR")).setMinimumHeight(state_->frmUsr->tBar().sizeHint().height());
        // Lays the window out again so the grid moves to fit the band's new height and the changed
        // button texts.
        window.Form_Resize();
    });
}

} // namespace QelmStp
