// fStep: the editing and the drawing of the grid's cells, wired to the
// window (its role, changed flag, function dialog, find and edit menu), and
// the check of the display's colours.

#include "fStep.h"

#include "ProgramState.h"
#include "cells/CellMessages.h"
#include "fMain.h"
#include "mMOD.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/common/Enums.h"
#include "dialogs/clsSelectKino.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ScreenDepth.h"
#include "util/method/Trap.h"

#include <QApplication>
#include <QCursor>

#include <cmath>

namespace QelmStp {

namespace {

// The find dialog is open somewhere in the program.
bool findDialogShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("fFind") && widget->isVisible())
            return true;
    return false;
}

} // namespace

void showCellMessage(int16_t number, const std::optional<QVariant>& x1, const std::optional<QVariant>& x2)
{
    mMOD::ShowMessage(number, MsgKind::kExclamation, x1, x2);
}

void fStep::attachEditing()
{
    ProgramState& s = state();
    editing_ = std::make_unique<CellEditing>(*fg_, s.selectKino->stpout(), s.selectKino->stpinp(), *cells_, *lblHint_,
                                             reporter_);
    CellEditing::Hooks& hooks = editing_->hooks;
    hooks.isReference = [this] { return stdUsr_ != Telva27::eUSR; };
    hooks.ControlChange = [this](bool changed) { ControlChange(changed); };
    hooks.GetKinoValue = [this](int32_t direction, int16_t org, int32_t col, bool lastGroup) {
        return state().selectKino->GetKinoValue(direction, org, col, lastGroup);
    };
    hooks.findLoaded = &findDialogShown;
    hooks.find = [this] { tBar_ButtonClick(QStringLiteral("keyFIND")); };
    hooks.colourGroup = [this](int32_t row, int32_t col) { layout_->ColourGroup(row, col); };
    hooks.popupMenu = [this] { PopupEditMenu(QCursor::pos()); };
    editing_->attach();
    painter_ = std::make_unique<StepCellPainter>(*fg_, reporter_);
    painter_->attach();
}

void fStep::CheckColorCount()
{
    Ostrel7::trapped(reporter_, QStringLiteral("CheckColorCount"), [&] {
        ProgramState& s = state();
        if (s.ColourDepthReported)
            return;
        // The screen the window is shown on: an image made for drawing on
        // has a depth of its own, whatever the screen shows. A screen that
        // tells no depth says nothing of its colours.
        const int bits = platform::screenDepth(this);
        if (bits <= 0 || !StepCellPainter::TooFewColours(std::ldexp(1.0, bits)))
            return;
        s.ColourDepthReported = true;
        mMOD::ShowMessage(Msg::kFewColours, MsgKind::kExclamation);
    });
}

} // namespace QelmStp
