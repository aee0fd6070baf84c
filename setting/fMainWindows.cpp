// fMain: finding, questioning, resetting and closing the editing windows among
// the MDI children, and growing the parameter menu.

#include "fMain.h"

#include "EditingWindow.h"
#include "ProgramState.h"

#include "dialogs/clsSelectKino.h"

#include "platform/errors/RuntimeError.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <cstdint>
#include <limits>

namespace QelmSet {

// The widgets inside the MDI sub-windows, in subWindowList's default creation order; a frame
// without a widget is skipped.
QList<QWidget*> fMain::loadedForms() const
{
    QList<QWidget*> forms;
    for (QMdiSubWindow* frame : mdi_->subWindowList())
        if (frame->widget())
            forms << frame->widget();
    return forms;
}

// Only the three input forms count, by object name; other MDI children are left out even when they
// are EditingWindows. This list is what the save, the change questions, the reset and the closing
// all walk.
QList<EditingWindow*> fMain::editingWindows() const
{
    QList<EditingWindow*> windows;
    for (QWidget* form : loadedForms())
        if (auto* window = qobject_cast<EditingWindow*>(form); window && IsInputForm(window->objectName()))
            windows << window;
    return windows;
}

bool fMain::IsInputForm(const QString& formName)
{
    return formName == QLatin1String("fCusData") || formName == QLatin1String("fParam")
        || formName == QLatin1String("fOkuriParam");
}

// Matches on Tag, not on object name, so two windows of one form with different tags are told
// apart.
bool fMain::ExistForm(const QString& tag)
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("ExistForm"), [&] {
        for (EditingWindow* window : editingWindows())
            if (window->Tag() == tag)
                return true;
        return false;
    });
}

// Only the first window with the tag is activated, and no match does nothing. A hidden or disabled
// frame raises an invalid-call error inside the trap instead of being activated.
void fMain::SetFocusToForm(const QString& tag)
{
    Ostrel7::trapped(*state_->method, QStringLiteral("SetFocusToForm"), [&] {
        for (EditingWindow* window : editingWindows()) {
            if (window->Tag() != tag)
                continue;
            auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            if (frame && (frame->isHidden() || !frame->isEnabled()))
                throw platform::RuntimeError(
                    platform::errInvalidCall,
                    QStringLiteral("Invalid procedure call: the window cannot take the focus"));
            if (frame)
                mdi_->setActiveSubWindow(frame);
            window->setFocus();
            return;
        }
    });
}

// label only names the caller to the trap. The answer is true at the first changed window and
// false when there are no editing windows.
bool fMain::anyChanged(const QString& label)
{
    return Ostrel7::trapped(*state_->method, label, [&] {
        for (EditingWindow* window : editingWindows())
            if (window->IsChanged())
                return true;
        return false;
    });
}

bool fMain::IsExistChanged() { return anyChanged(QStringLiteral("IsExistChanged")); }

// Asked before the data copy; the same question under its own label.
bool fMain::QueryChanged() { return anyChanged(QStringLiteral("QueryChanged")); }

// Marks every editing window unchanged without touching its grid contents.
void fMain::CancelAllUpdate()
{
    Ostrel7::trapped(*state_->method, QStringLiteral("CancelAllUpdate"), [&] {
        for (EditingWindow* window : editingWindows())
            window->ControlChange(false);
    });
}

// Closing goes through the MDI frame when there is one, so the sub-window goes too. The close
// comes before "&& allClosed", so a refused close makes the result false yet every remaining
// window is still tried.
bool fMain::CloseAllForm()
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("CloseAllForm"), [&] {
        // Each window asks its own question about unsaved edits as it closes.
        bool allClosed = true;
        for (EditingWindow* window : editingWindows()) {
            auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            allClosed = (frame ? frame->close() : window->close()) && allClosed;
        }
        // The customize selection dialogs hold the lists of the closed windows' pins.
        state_->selectKino->UnloadCustomForms();
        return allClosed;
    });
}

// Only fParam windows are matched, so the tag of another form's window gives nullptr.
EditingWindow* fMain::IsLoadedFormByTag(const QString& tag)
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("IsLoadedFormByTag"), [&]() -> EditingWindow* {
        for (EditingWindow* window : editingWindows())
            if (window->objectName() == QLatin1String("fParam") && window->Tag() == tag)
                return window;
        return nullptr;
    });
}

// Appends an empty action to mnuParam_ and returns its index, the count before appending, so the
// first call gives 0. Past 32767 it throws an overflow error instead of adding.
int32_t fMain::Load_mnuParamCotentn()
{
    return Ostrel7::trapped(*state_->method, QStringLiteral("Load_mnuParamCotentn"), [&]() -> int32_t {
        const qsizetype index = mnuParamContent_.size();
        // The menu array is indexed by a 16-bit number.
        if (index > std::numeric_limits<int16_t>::max())
            throw platform::RuntimeError(platform::errOverflow);
        QAction* item = mnuParam_->addAction(QString());
        item->setObjectName(QStringLiteral("mnuParamContent%1").arg(index));
        mnuParamContent_ << item;
        return static_cast<int32_t>(index);
    });
}

// An index outside the list gives nullptr instead of reading past it.
QAction* fMain::mnuParamContent(int32_t index) const
{
    return index >= 0 && index < mnuParamContent_.size() ? mnuParamContent_[index] : nullptr;
}

} // namespace QelmSet
