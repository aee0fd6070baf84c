/*
 * Finds function names in the target step window's grid and, in the user window (eUSR) only,
 * replaces them. A search walks row by row, left to right, over the output and input-function
 * columns, starting at crntRow_/crntCol_; each match moves that position just right of itself, so
 * repeated Find goes forward through the grid. A replacement goes through the target's own edit
 * validation, so it gets the checks, messages and row completion a typed name gets. ReplaceAll
 * first judges every remaining match and replaces nothing if one is refused. Messages are shown
 * with the dialog hidden (tellHidden).
 */
#include "fFind.h"

#include "ProgramState.h"
#include "fMain.h"
#include "fStep.h"
#include "mMOD.h"

#include "stepeditor/grid/StepColumns.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "dialogs/clsSelectKino.h"
#include "platform/errors/EventGuard.h"
#include "platform/forms/FormBuilder.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/Twips.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"
#include "util/string/clsString.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace QelmStp {

namespace {

using platform::forms::ControlDesign;
using platform::forms::ControlKind;

// Places in twips.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Label, .name = "lblWord1", .place = QRect(120, 195, 2520, 255), .caption = 208},
    {.kind = ControlKind::TextBox, .name = "txtWord1", .place = QRect(2700, 150, 2400, 330)},
    {.kind = ControlKind::Label, .name = "lblWord2", .place = QRect(120, 675, 2520, 255), .caption = 209},
    {.kind = ControlKind::TextBox, .name = "txtWord2", .place = QRect(2700, 630, 2400, 330)},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 1,
     .place = QRect(5280, 120, 1560, 375),
     .caption = 210},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 2,
     .place = QRect(5280, 555, 1560, 375),
     .caption = 211},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 3,
     .place = QRect(5280, 990, 1560, 375),
     .caption = 212},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 4,
     .place = QRect(5280, 1425, 1560, 375),
     .caption = 213},
};
constexpr QSize kClient(6990, 1950);
constexpr QPoint kLoadedAt(100, 100);

// Catalogue numbers of the title, chosen by whether the window shows the user's or the reference
// program.
constexpr int32_t kCaptionUser = 193;
constexpr int32_t kCaptionReference = 192;
// The replace label greyed while the replace box is off (red, green and blue 128).
const QColor kGreyedLabel(128, 128, 128);
// The background of the disabled replace box, turned into a colour by platform::oleColor.
constexpr uint32_t kButtonFace = 0x8000000F;

QString catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

} // namespace

// Enter presses BTN1 (Find next) as the default button; the event filter on both boxes handles
// their focus and upper-cases typed letters.
fFind::fFind(fMain& main) : QDialog(&main), main_(main)
{
    setObjectName(QStringLiteral("fFind"));
    // Top-most from the start: raising it to the top later re-creates a
    // shown window, which then flickers and loses its place.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(platform::twipsToPixels(kClient));
    platform::forms::buildControls(*this, kControls);
    using platform::forms::control;
    txtWord1_ = &control<QLineEdit>(*this, QStringLiteral("txtWord1"));
    txtWord2_ = &control<QLineEdit>(*this, QStringLiteral("txtWord2"));
    lblWord2_ = &control<QLabel>(*this, QStringLiteral("lblWord2"));
    control<QLabel>(*this, QStringLiteral("lblWord1")).setBuddy(txtWord1_);
    lblWord2_->setBuddy(txtWord2_);
    txtWord1_->installEventFilter(this);
    txtWord2_->installEventFilter(this);
    control<QPushButton>(*this, QStringLiteral("BTN1")).setDefault(true);
    for (int i = 1; i <= 4; ++i)
        connect(&control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i)), &QPushButton::clicked, this,
                [this, i] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(i); }); });
}

ProgramState& fFind::state() { return main_.state(); }

// ---- loading and closing ---------------------------------------------------

void fFind::Show()
{
    // loaded_ is cleared only by Form_Unload, so the search position, replace mode and texts reset
    // on the first Show after closing, while showing an open dialog again keeps them.
    if (!loaded_)
        Form_Load();
    show();
    raise();
    activateWindow();
}

void fFind::Form_Load()
{
    // stdUsr_ decides the title and whether Replace is enabled; BTN_Click reads it again.
    const bool user = stdUsr_ == Telva27::eUSR;
    move(platform::twipsToPixels(kLoadedAt));
    setWindowTitle(catalogueText(user ? kCaptionUser : kCaptionReference));
    txtWord2_->clear();
    SetReplaceMode(false);
    // A new search starts at the first step and the first data column.
    if (target_) {
        const platform::grid::GridData& g = target_->fg().data();
        crntRow_ = g.FixedRows();
        crntCol_ = g.FixedCols();
    }
    // The reference window's program is only shown: it is searched, never replaced in.
    platform::forms::control<QPushButton>(*this, QStringLiteral("BTN3")).setEnabled(user);
    // The find box starts with crntDigital_ each time the dialog is loaded.
    txtWord1_->setText(crntDigital_);
    platform::forms::applyCaptions(*this, kControls, &catalogueText);
    loaded_ = true;
}

void fFind::Form_Unload()
{
    // Closing only hides the dialog; the next Show reloads it, and focus goes back to the searched
    // grid.
    Ostrel7::trapped(reporter_, QStringLiteral("Form_Unload"), [&] {
        loaded_ = false;
        hide();
        if (target_)
            target_->fg().setFocus();
    });
}

// Escape and the close box close the dialog as Cancel does.
void fFind::reject()
{
    // QDialog::reject is not called: Form_Unload alone hides the dialog.
    platform::guarded(QStringLiteral("Form_Unload"), [&] { Form_Unload(); });
}

void fFind::SetReplaceMode(bool on)
{
    // Whether txtWord2_ is enabled is also the mode itself: BTN_Click's Replace checks it to tell
    // the first press from the later ones.
    txtWord2_->setEnabled(on);
    platform::forms::control<QPushButton>(*this, QStringLiteral("BTN4")).setEnabled(on);
    QPalette label = lblWord2_->palette();
    label.setColor(QPalette::WindowText, on ? QColor(Qt::black) : kGreyedLabel);
    lblWord2_->setPalette(label);
    QPalette box = txtWord2_->palette();
    box.setColor(QPalette::Base, on ? QColor(Qt::white) : platform::oleColor(kButtonFace));
    txtWord2_->setPalette(box);
}

// ---- buttons ------------------------------------------------------------------

void fFind::BTN_Click(int index)
{
    // 1 finds the next match, 2 closes, 3 turns replace mode on at its first press and replaces
    // the next match after that, 4 replaces all; 3 and 4 do nothing in the reference window.
    const bool user = stdUsr_ == Telva27::eUSR;
    switch (index) {
    case 1: FindOp(false, crntRow_, crntCol_, txtWord1_->text(), QString()); break;
    case 2: Form_Unload(); break;
    case 3:
        if (!user)
            break;
        if (!txtWord2_->isEnabled()) {
            SetReplaceMode(true);
            txtWord2_->setFocus();
        } else if (bothNamesGiven()) {
            FindOp(false, crntRow_, crntCol_, txtWord1_->text(), txtWord2_->text());
        }
        break;
    case 4:
        if (user && bothNamesGiven())
            ReplaceAll();
        break;
    default: break;
    }
}

bool fFind::bothNamesGiven()
{
    // The find box is checked first, so when both are empty the message is told once and focus
    // goes to the find box.
    for (QLineEdit* box : {txtWord1_, txtWord2_}) {
        if (box->text().isEmpty()) {
            mMOD::ShowMessage(Msg::kInputFunctionName, MsgKind::kExclamation);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// ---- finding and replacing ---------------------------------------------------------

bool fFind::FindOp(bool silent, int32_t startRow, int32_t startCol, const QString& findText, const QString& replaceText)
{
    // True for any match, whether or not it was replaced.
    return findNext(silent, startRow, startCol, findText, replaceText) != Match::None;
}

bool fFind::isFunctionColumn(int32_t col) const
{
    // A column's ColData holds its kind; only output and function cells hold names.
    const int32_t kind = target_->fg().data().ColData(col);
    return kind == eColOutput || kind == eColFunc;
}

std::optional<std::pair<int32_t, int32_t>> fFind::nextMatch(int32_t startRow, int32_t startCol,
                                                            const QString& findText) const
{
    const platform::grid::GridData& g = target_->fg().data();
    // From (5,7): row 5 is searched from column 7, rows 6 onward from the first data column; a
    // start inside the fixed rows or columns is moved to the first data cell.
    for (int32_t row = std::max(startRow, g.FixedRows()); row < g.Rows(); ++row) {
        const int32_t firstCol = row == startRow ? std::max(startCol, g.FixedCols()) : g.FixedCols();
        for (int32_t col = firstCol; col < g.Cols(); ++col)
            if (isFunctionColumn(col) && g.TextMatrix(row, col) == findText)
                return std::make_pair(row, col);
    }
    return std::nullopt;
}

void fFind::endOpenEdit()
{
    // Ends an open cell edit first so the search reads committed texts; an edit the grid refuses
    // to commit is cancelled and its typed text lost.
    platform::grid::FlexGrid& fg = target_->fg();
    if (fg.isEditing() && !fg.commitEdit())
        fg.cancelEdit();
}

fFind::Match fFind::findNext(bool silent, int32_t startRow, int32_t startCol, const QString& findText,
                             const QString& replaceText)
{
    // A trapped failure is reported and counts as no match.
    return Ostrel7::trapped(
        reporter_, QStringLiteral("FindOp"),
        [&] {
            if (!target_)
                return Match::None;
            platform::grid::FlexGrid& fg = target_->fg();
            endOpenEdit();
            const auto match = nextMatch(startRow, startCol, findText);
            if (!match) {
                if (!silent)
                    tellHidden(Msg::kFunctionNotFound);
                return Match::None;
            }
            const auto [row, col] = *match;
            // The next search starts right of this match, whatever the replacement does.
            crntRow_ = row;
            crntCol_ = col + 1;
            // The grid scrolls only when the match is outside the visible rows.
            if (row < fg.TopRow() || row > fg.BottomRow())
                fg.ShowCell(row, col);
            // With no replacement text this is a plain find; either way the match becomes the
            // selected cell.
            const bool replaced = !replaceText.isEmpty() && ReplaceWord(row, col, replaceText);
            fg.data().Select(row, col);
            return replaced ? Match::Replaced : Match::Found;
        },
        Match::None);
}

void fFind::ReplaceAll()
{
    Ostrel7::trapped(reporter_, QStringLiteral("ReplaceAll"), [&] {
        const QString findText = txtWord1_->text();
        const QString replaceText = txtWord2_->text();
        // All or nothing: a refused match leaves every cell as it was.
        if (!everyMatchTakes(findText, replaceText))
            return;
        // found tells "not found" from "none replaced"; replaced counts only the cells that took
        // the new name.
        bool found = false;
        int32_t replaced = 0;
        for (;;) {
            // The walk starts at the current position, so matches above and left of it are not
            // replaced; a match at (3,4) moves the next start to (3,5).
            const int32_t row = crntRow_;
            const int32_t col = crntCol_;
            const Match match = findNext(true, row, col, findText, replaceText);
            if (match == Match::None)
                break;
            found = true;
            if (match == Match::Replaced)
                ++replaced;
            // A search that did not move on would find the same cell for ever.
            if (crntRow_ < row || (crntRow_ == row && crntCol_ <= col))
                break;
        }
        // Only the names actually put into cells are counted; a refused one was told when it was refused.
        if (found)
            tellHidden(Msg::kReplaced, QVariant(replaced));
        else
            tellHidden(Msg::kFunctionNotFound);
    });
}

bool fFind::everyMatchTakes(const QString& findText, const QString& replaceText)
{
    // Nothing to check when there is no target, the window is the reference one, or the
    // replacement is empty; ReplaceWord and findNext then replace nothing.
    if (!target_ || target_->STDUSR() != Telva27::eUSR || replaceText.isEmpty())
        return true;
    endOpenEdit();
    for (auto match = nextMatch(crntRow_, crntCol_, findText); match;
         match = nextMatch(match->first, match->second + 1, findText)) {
        const auto [row, col] = *match;
        // A name no list holds is told by the replacement itself, once.
        const StepCellJudge::Verdict verdict = target_->editing().TextVerdict(row, col, replaceText);
        if (!verdict || verdict.message == Msg::kNoSuchValue)
            continue;
        // The refused cell is brought into view and selected before its message, with the
        // verdict's own arguments, is told.
        target_->fg().ShowCell(row, col);
        target_->fg().data().Select(row, col);
        tellHidden(verdict.message, verdict.x1, verdict.x2);
        return false;
    }
    return true;
}

bool fFind::ReplaceWord(int32_t row, int32_t col, const QString& newName)
{
    return Ostrel7::trapped(reporter_, QStringLiteral("ReplaceWord"), [&] {
        // The reference window's program is never changed.
        if (!target_ || target_->STDUSR() != Telva27::eUSR)
            return false;
        platform::grid::GridData& g = target_->fg().data();
        const int32_t kind = g.ColData(col);
        if (kind != eColOutput && kind != eColFunc)
            return false;
        // An output column is checked against the step output list, a function column against the
        // step input list; -1 means the list has no such name.
        Sorvi27::clsSelectKino& kino = *state().selectKino;
        Telva27::colclsCusSelection& list = kind == eColOutput ? kino.stpout() : kino.stpinp();
        if (list.ValueByDigital(newName) == -1) {
            mMOD::ShowMessage(Msg::kNoSuchFunction, MsgKind::kExclamation, QVariant(newName));
            return false;
        }
        const QString before = g.TextMatrix(row, col);
        // The same checks, messages and completion of the row as a typed name gets.
        bool cancel = false;
        // The replacement counts only when validation accepted it and the cell now holds the new
        // name; ControlChange(true) marks the window changed only when the text really differs.
        const bool accepted = target_->editing().fg_ValidateEdit_ExistKinoValue(row, col, cancel, newName);
        const bool replaced = accepted && g.TextMatrix(row, col) == newName;
        if (replaced && before != newName)
            target_->ControlChange(true);
        // Focus comes back to the dialog after the grid's validation.
        activateWindow();
        return replaced;
    });
}

void fFind::tellHidden(int16_t message, const std::optional<QVariant>& x1, const std::optional<QVariant>& x2)
{
    // The top-most dialog is out of the way while the message is up and is shown again after it.
    hide();
    mMOD::ShowMessage(message, MsgKind::kExclamation, x1, x2);
    show();
}

// ---- text boxes ------------------------------------------------------------------------

bool fFind::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two text boxes are handled; other watched objects go straight to QDialog's filter.
    auto* box = watched == txtWord1_ || watched == txtWord2_ ? static_cast<QLineEdit*>(watched) : nullptr;
    if (box && event->type() == QEvent::FocusIn)
        reporter_.TextSelOp(box);
    // A key is swallowed only when typedIntoBox put its character in itself; otherwise the box
    // edits as usual.
    if (box && event->type() == QEvent::KeyPress && platform::guarded(QStringLiteral("txtWord_KeyPress"), [&] {
            return typedIntoBox(*box, static_cast<QKeyEvent&>(*event));
        }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// A letter typed in lower case goes in as its capital; True when it was put in here.
bool fFind::typedIntoBox(QLineEdit& box, QKeyEvent& key)
{
    // Control characters (below 32) and non-ASCII codes are left to the box.
    const int32_t keyAscii = platform::keys::keyAsciiOf(key);
    // Shortcuts (Ctrl+V ...) and keys without a character edit as usual.
    if (keyAscii < 32 || keyAscii >= 0x80 || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int16_t upper = Ostrel7::clsString().CvToBigASC(static_cast<int16_t>(keyAscii));
    // A character CvToBigASC leaves unchanged is typed normally.
    if (upper == keyAscii)
        return false;
    box.insert(QString(QChar(upper)));
    return true;
}

} // namespace QelmStp
