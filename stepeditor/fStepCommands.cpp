// fStep: the toolbar commands, the button-menu items and the right-click
// menu, each running the window's member that carries it out, and the
// window's caption.

#include "fStep.h"

#include "ProgramState.h"
#include "fInpMemo.h"
#include "fMain.h"
#include "mMOD.h"

#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/common/Enums.h"
#include "datamodel/steps/colclsStep.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/file/clsFILE.h"
#include "util/method/Trap.h"

#include <QAction>

#include <algorithm>
#include <cstdlib>

namespace QelmStp {

// Flag 0 means the user's program, and any other value means the reference one. The user caption
// is the user file's full name as it stands. The reference caption puts resource text 186 in front
// of the reference file's name.
QString fStep::CreateMyCaption(int32_t flag) const
{
    return Ostrel7::trapped(reporter_, QStringLiteral("CreateMyCaption"), [&] {
        ProgramState& s = main_.state();
        const bool user = flag == 0;
        QString caption = user ? s.UsrFullFname : s.resource->Res(186) + s.StdFullFname;
        const auto& model = user ? s.stepUsr : s.stepStd;
        // The author is added only when that role's program exists and names one. Without a
        // program the caption is just the file name.
        if (model && !model->Author().isEmpty())
            caption += QStringLiteral(" written by ") + model->Author();
        return caption;
    });
}

void fStep::tBar_ButtonClick(const QString& key)
{
    Ostrel7::trapped(reporter_, QStringLiteral("tBar_ButtonClick"), [&] {
        if (key == QLatin1String("keyNew")) {
            NewOp();
        } else if (key == QLatin1String("keyOPEN")) {
            // The Open button goes through the button menu's user read, so it gets that path's
            // memo and unsaved-changes checks.
            tBar_ButtonMenuClick(QStringLiteral("keyREAD_USER"));
        } else if (key == QLatin1String("keySAVE")) {
            // Save is the overwrite save: it passes 0, as the menu's keyOVERWRITE does.
            SaveStepData(0);
        } else if (key == QLatin1String("keyFIND")) {
            FindOp(stdUsr_);
        } else if (key == QLatin1String("keyPRINT")) {
            PrintOp();
        } else if (key == QLatin1String("keyCUT")) {
            cutSelection();
        } else if (key == QLatin1String("keyCOPY")) {
            copySelection();
        } else if (key == QLatin1String("keyPASTE")) {
            // SaveCurrent runs before the paste, as it does before a cut or a row insert, so the
            // grid is settled before it changes.
            SaveCurrent();
            PasteFromBuf(fg_->data().Row());
        } else if (key == QLatin1String("keyROWINSERT")) {
            insertRows();
        } else if (key == QLatin1String("keyUNDO")) {
            undo();
        } else if (key == QLatin1String("keyREM")) {
            RemOp();
        } else if (key == QLatin1String("keyFUZOKU")) {
            // The attached information's commands sit in the button's menu.
            mMOD::ShowMessage(Msg::kSelectFromSubMenu, MsgKind::kExclamation);
        }
    });
}

void fStep::tBar_ButtonMenuClick(const QString& key)
{
    if (key == QLatin1String("keyREAD_USER")) {
        // A user read stops while the memo is open, or when SaveCheck gives false (the user
        // cancelled, or the save failed). Position 0 with no path makes ReadStep ask for the file
        // and then the table.
        if (fInpMemo::RefuseWhileOpen(state()) || !SaveCheck())
            return;
        ReadStep(Telva27::eUSR, 0, QString());
    } else if (key == QLatin1String("keyREAD_STD")) {
        // The reference read skips the memo and unsaved-changes checks.
        ReadStep(Telva27::eSTD, 0, QString());
    } else if (key == QLatin1String("InitialPath")) {
        ChooseInitialPath(this);
    } else if (key == QLatin1String("keyOVERWRITE")) {
        // SaveStepData gets 0 for overwrite, 1 for save as and 2 for save to another table.
        SaveStepData(0);
    } else if (key == QLatin1String("keySAVEAS")) {
        SaveStepData(1);
    } else if (key == QLatin1String("keySAVEANOTHERTABLE")) {
        SaveStepData(2);
    } else if (key == QLatin1String("keyCOUNTER")) {
        InputCounterLcd();
    } else if (key == QLatin1String("keyREM")) {
        ShowMemo();
    } else if (key == QLatin1String("keyPASS")) {
        InputPassword();
    }
}

void fStep::copySelection()
{
    const platform::grid::GridData& g = fg_->data();
    // A free selection copies its rectangle with flag 1 set to 0. A row selection copies whole
    // rows, from the first non-fixed column to the last, with flag 1. Any other mode copies
    // nothing.
    if (g.SelectionMode() == platform::grid::selFree)
        CopyRowToBuf(g.Row(), g.RowSel(), g.Col(), g.ColSel(), 0);
    else if (g.SelectionMode() == platform::grid::selByRow)
        CopyRowToBuf(g.Row(), g.RowSel(), g.FixedCols(), g.Cols() - 1, 1);
}

void fStep::cutSelection()
{
    SaveCurrent();
    const platform::grid::GridData& g = fg_->data();
    const int32_t mode = g.SelectionMode();
    // Only free and row selections are cut. SaveCurrent has already run in every case.
    if (mode != platform::grid::selFree && mode != platform::grid::selByRow)
        return;
    copySelection();
    const bool rows = mode == platform::grid::selByRow;
    // DeleteRows gets the same bounds that copySelection copied, so what leaves the grid is what
    // went to the buffer.
    DeleteRows(mode, g.Row(), g.RowSel(), rows ? g.FixedCols() : g.Col(), rows ? g.Cols() - 1 : g.ColSel());
}

void fStep::insertRows()
{
    const platform::grid::GridData& g = fg_->data();
    // The selection can run either way. For example, Row 5 and RowSel 3 give |3 - 5| + 1 = 3 rows.
    const int32_t count = std::abs(g.RowSel() - g.Row()) + 1;
    // If SafeBottomRow refuses that many rows, the user is asked. No (the default) cancels, and
    // Yes inserts anyway.
    if (!SafeBottomRow(count)
        && mMOD::ShowMessage(Msg::kInsertRowsOverflow, MsgKind::kYesNoDefaultNo).toInt() == platform::vbNo)
        return;
    SaveCurrent();
    // The rows go in at the top of the selection: min(5, 3) = 3 in the example above.
    InsertRows(std::min(g.Row(), g.RowSel()), count);
}

void fStep::undo()
{
    // An empty undo store is told and ends here. Otherwise the undo needs a Yes, because the
    // default is No.
    if (dicUndoFiles_.isEmpty()) {
        mMOD::ShowMessage(Msg::kUndoEmpty, MsgKind::kExclamation);
        return;
    }
    if (mMOD::ShowMessage(Msg::kConfirmUndo, MsgKind::kYesNoDefaultNo).toInt() == platform::vbNo)
        return;
    DoUndo();
}

void fStep::ChooseInitialPath(QWidget* hwnd)
{
    ProgramState& s = state();
    const QString chosen = s.file->OpenFolder(hwnd, s.resource->Res(189), Ostrel7::eCSIDL_DESKTOP, s.InitialPath);
    // The folder dialog starts at the current InitialPath. An empty answer means it was cancelled,
    // and the old path is kept.
    if (chosen.isEmpty())
        return;
    s.InitialPath = chosen;
    // The new path goes to the settings at once.
    main_.SaveSettings();
}

// The right-click menu does what the toolbar buttons do.
void fStep::runToolKey(const QString& key)
{
    if (toolKey(key))
        tBar_ButtonClick(key);
}

// Each right-click item passes the toolbar key of the same command, so it runs only when toolKey
// allows that key.
void fStep::mnuCut_Click() { runToolKey(QStringLiteral("keyCUT")); }
void fStep::mnuCopy_Click() { runToolKey(QStringLiteral("keyCOPY")); }
void fStep::mnuPaste_Click() { runToolKey(QStringLiteral("keyPASTE")); }
void fStep::mnuInsert_Click() { runToolKey(QStringLiteral("keyROWINSERT")); }

} // namespace QelmStp
