// fCusData: what the user does on the grid (which cells take an edit, typing
// times, cycling letters and switches, choosing a function, clicking a
// difference box, resizing the function columns), the edits shared with the
// other open customize windows, and the write-back of the user side into the
// user pins.

#include "fCusData.h"

#include "MessageNumbers.h"
#include "ProgramState.h"
#include "mMOD.h"

#include "datamodel/customize/clsCustom.h"
#include "datamodel/customize/colclsCustom.h"
#include "dialogs/clsSelectKino.h"
#include "platform/errors/EventGuard.h"
#include "platform/grid/FlexGrid.h"
#include "platform/text/Val.h"
#include "platform/ui/Twips.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/string/clsString.h"

#include <algorithm>
#include <utility>

namespace QelmSet {

namespace {

using platform::grid::CellProperty;
using platform::grid::FlexGrid;
using Telva27::ENUM_INOUT;

constexpr int kSpace = 32;
constexpr int kRightButton = 2;

bool isTimeCol(int32_t col)
{
    return col == fCusData::colOnDelayTime || col == fCusData::colOffDelayTime || col == fCusData::colZenpaTime;
}

// The cells that change only by Space or a double click.
bool isLetterCol(int32_t col)
{
    return col == fCusData::colLogic || col == fCusData::colDosa || col == fCusData::colOnDelay
        || col == fCusData::colOffDelay || col == fCusData::colChopping;
}

// What the text of a number cell (a time, the duty) stands for: the byte the
// save stores, or why the cell cannot take it. Typing, a paste into the
// editor, the committed cell and the write-back all ask this one judge.
enum class ByteVerdict { Byte, NoNumber, OutOfRange };
struct ByteCell {
    ByteVerdict verdict = ByteVerdict::NoNumber;
    uint8_t value = 0;
};

ByteCell judgeByteCell(const QString& text)
{
    if (!platform::IsNumeric(text))
        return {};
    const double whole = platform::roundHalfEven(platform::NumberOf(text));
    if (!(whole >= 0 && whole <= 255))
        return {ByteVerdict::OutOfRange};
    return {ByteVerdict::Byte, static_cast<uint8_t>(whole)};
}

// The byte a number cell stores; a text the cell cannot take stops the write-back.
uint8_t byteOf(const QString& text)
{
    const ByteCell cell = judgeByteCell(text);
    if (cell.verdict != ByteVerdict::Byte)
        throw platform::RuntimeError(cell.verdict == ByteVerdict::NoNumber ? platform::errTypeMismatch
                                                                           : platform::errOverflow);
    return cell.value;
}

} // namespace

void fCusData::connectGrid()
{
    FlexGrid& g = *fg_;
    connect(&g, &FlexGrid::afterRowColChange, this, [this](int, int, int row, int col) {
        platform::guarded(QStringLiteral("fg_AfterRowColChange"), [&] { fg_AfterRowColChange(row, col); });
    });
    connect(&g, &FlexGrid::startEdit, this, [this](int row, int col, bool& cancel) {
        platform::guarded(QStringLiteral("fg_StartEdit"), [&] { fg_StartEdit(row, col, cancel); });
    });
    connect(&g, &FlexGrid::keyPress, this, [this](int& keyAscii) {
        platform::guarded(QStringLiteral("fg_KeyPress"), [&] { fg_KeyPress(keyAscii); });
    });
    connect(&g, &FlexGrid::keyPressEdit, this, [this](int, int, int& keyAscii) {
        platform::guarded(QStringLiteral("fg_KeyPressEdit"), [&] { fg_KeyPressEdit(keyAscii); });
    });
    connect(&g, &FlexGrid::validateEdit, this, [this](int, int col, bool& cancel) {
        platform::guarded(QStringLiteral("fg_ValidateEdit"), [&] { fg_ValidateEdit(col, cancel); });
    });
    connect(&g, &FlexGrid::afterEdit, this, [this](int row, int col) {
        platform::guarded(QStringLiteral("fg_AfterEdit"), [&] { fg_AfterEdit(row, col); });
    });
    connect(&g, &FlexGrid::keyDown, this, [this](int& keyCode, int) {
        platform::guarded(QStringLiteral("fg_KeyDown"), [&] { fg_KeyDown(keyCode); });
    });
    connect(&g, &FlexGrid::dblClick, this,
            [this] { platform::guarded(QStringLiteral("fg_DblClick"), [&] { fg_DblClick(); }); });
    connect(&g, &FlexGrid::cellButtonClick, this, [this](int row, int) {
        platform::guarded(QStringLiteral("fg_CellButtonClick"), [&] { ChooseFunction(row); });
    });
    connect(&g, &FlexGrid::mouseDown, this, [this](int button, int, float x, float y) {
        platform::guarded(QStringLiteral("fg_MouseDown"), [&] { fg_MouseDown(button, x, y); });
    });
    connect(&g, &FlexGrid::afterUserResize, this, [this](int, int col) {
        platform::guarded(QStringLiteral("fg_AfterUserResize"), [&] { fg_AfterUserResize(col); });
    });
    connect(&g, &FlexGrid::drawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect, bool&) {
        platform::guarded(QStringLiteral("fg_DrawCell"), [&] {
            if (col == colDif && RowKind(row) != Telva27::eNot)
                DrawDif(*painter, row, rect);
        });
    });
}

bool fCusData::OutIsLack(int32_t row) const { return usrPins().Item(grid().TextMatrix(row, colLocation))->OutIsLack(); }

// ---- which cells take an edit --------------------------------------------------

void fCusData::fg_AfterRowColChange(int32_t newRow, int32_t newCol)
{
    if (!isVisible())
        return;
    platform::grid::GridData& g = grid();
    const bool listCell = (newCol == colUsrKino || newCol == colDuty) && newRow >= g.FixedRows() && newRow < g.Rows()
        && !g.TextMatrix(newRow, newCol).isEmpty();
    g.setEditable(listCell ? platform::grid::editKbdMouse : platform::grid::editNone);
    // The function cell's button shows only where a function can be chosen.
    g.setColComboList(colUsrKino, listCell && newCol == colUsrKino ? QStringLiteral("...") : QString());
    if (prevRow_ > 0 && prevRow_ < g.Rows())
        g.setCell(CellProperty::FontUnderline, prevRow_, 0, prevRow_, kCols - 1, false);
    if (newRow > 0 && newRow < g.Rows()) {
        g.setCell(CellProperty::FontUnderline, newRow, 0, newRow, kCols - 1, true);
        prevRow_ = newRow;
    }
}

void fCusData::fg_StartEdit(int32_t row, int32_t col, bool& cancel)
{
    textBeforeEdit_ = grid().TextMatrix(row, col);
    switch (RowKind(row)) {
    case Telva27::eNot: cancel = true; return;
    case Telva27::eINPUT:
        if (col == colOnDelayTime || col == colOffDelayTime || col >= colChopping)
            cancel = true;
        break;
    case Telva27::eOUTPUT:
        if (col >= colZenpaTime && OutIsLack(row)) {
            cancel = true;
            break;
        }
        if (col == colOnDelayTime)
            ForceSwitchOn(row, colOnDelay);
        else if (col == colOffDelayTime)
            ForceSwitchOn(row, colOffDelay);
        else if (col >= colZenpaTime)
            ForceSwitchOn(row, colChopping);
        break;
    }
    // The function cell changes only through the selection dialog.
    if (isLetterCol(col) || col == colUsrKino)
        cancel = true;
}

// Editing a value the switch governs turns the switch on; that is a change
// of the user data as any other, so the window is marked changed.
void fCusData::ForceSwitchOn(int32_t row, int32_t switchCol)
{
    if (grid().TextMatrix(row, switchCol) == QLatin1String("ON"))
        return;
    const QString on = QStringLiteral("ON");
    if (switchCol == colOnDelay)
        SetOnDelaySwitch(row, on);
    else if (switchCol == colOffDelay)
        SetOffDelaySwitch(row, on);
    else
        SetChoppingSwitch(row, on);
    userCellChanged(row, switchCol);
    ControlChange(true);
    RepaintDif(row);
}

// ---- typing ----------------------------------------------------------------------

void fCusData::fg_KeyPress(int& keyAscii)
{
    if (fg_->isEditing() || !isTimeCol(grid().Col()) || keyAscii < '0' || keyAscii > '9')
        return;
    grid().setComboList(QString());
    fg_->EditCell();
    if (fg_->isEditing())
        fg_->setEditText(QString(QChar(keyAscii)));
}

void fCusData::fg_KeyPressEdit(int& keyAscii)
{
    // Digits and control keys only; a character beyond 16 bits is never one of them.
    if (keyAscii > 0x7FFF
        || !state().string->CheckKeyAscii(static_cast<int16_t>(keyAscii), Ostrel7::wantNUM_nDecimal_nMinus))
        keyAscii = 0;
}

void fCusData::fg_ValidateEdit(int32_t col, bool& cancel)
{
    const QString text = fg_->EditText();
    if (text.isEmpty()) {
        cancel = true;
        return;
    }
    if (!isTimeCol(col))
        return;
    switch (judgeByteCell(text).verdict) {
    case ByteVerdict::Byte: break;
    case ByteVerdict::NoNumber: cancel = true; break; // refused without a word
    case ByteVerdict::OutOfRange:
        mMOD::ShowMessage(Msg::kOutOfByteRange, MsgKind::kExclamation);
        cancel = true;
        break;
    }
}

void fCusData::fg_AfterEdit(int32_t row, int32_t col)
{
    // A committed time shows the value the save stores (" 30" shows 30).
    if (isTimeCol(col))
        grid().setTextMatrix(row, col, QString::number(byteOf(grid().TextMatrix(row, col))));
    if (grid().TextMatrix(row, col) == textBeforeEdit_)
        return;
    userCellChanged(row, col);
    ControlChange(true);
    RepaintDif(row);
}

// ---- Space and double click --------------------------------------------------------

void fCusData::fg_KeyDown(int keyCode)
{
    if (keyCode == kSpace && !fg_->isEditing())
        CycleLetter(grid().Row(), grid().Col());
}

void fCusData::CycleLetter(int32_t row, int32_t col)
{
    const ENUM_INOUT kind = RowKind(row);
    if (kind == Telva27::eNot || !isLetterCol(col))
        return;
    textBeforeEdit_ = grid().TextMatrix(row, col);
    const QString& text = textBeforeEdit_;
    switch (col) {
    case colLogic: grid().setTextMatrix(row, col, Telva27::colclsCustom::GetNextLogicLetter(text)); break;
    case colDosa: grid().setTextMatrix(row, col, Telva27::colclsCustom::GetNextDosaLetter(text)); break;
    case colOnDelay:
        if (kind == Telva27::eOUTPUT)
            SetOnDelaySwitch(row, Telva27::colclsCustom::GetNextYukoMukoLetter(text));
        break;
    case colOffDelay:
        if (kind == Telva27::eOUTPUT)
            SetOffDelaySwitch(row, Telva27::colclsCustom::GetNextYukoMukoLetter(text));
        break;
    case colChopping:
        if (kind == Telva27::eOUTPUT && !OutIsLack(row))
            SetChoppingSwitch(row, Telva27::colclsCustom::GetNextYukoMukoLetter(text));
        break;
    }
    fg_AfterEdit(row, col);
}

void fCusData::fg_DblClick()
{
    const int32_t row = grid().Row();
    const int32_t col = grid().Col();
    if (row < grid().FixedRows() || fg_->MouseRow() != row || fg_->MouseCol() != col)
        return;
    if (col == colUsrKino)
        ChooseFunction(row);
    else
        CycleLetter(row, col);
}

// ---- the function cell -------------------------------------------------------------

void fCusData::ChooseFunction(int32_t row)
{
    const ENUM_INOUT kind = RowKind(row);
    const auto oldCode = static_cast<uint8_t>(grid().CellData(row, colUsrKino).toInt());
    const uint8_t newCode = state().selectKino->GetCustomValue(kind, oldCode);
    UpdateUserValue(kind, row, newCode, oldCode);
}

// ---- the difference box ---------------------------------------------------------------

void fCusData::fg_MouseDown(int button, float x, float y)
{
    if (button == kRightButton)
        return;
    const QPoint point = platform::twipsToPixels(QPoint(qRound(x), qRound(y)));
    int32_t row = -1;
    if (IsRcClicked(point, row))
        ResetRow(row);
}

// ---- the edits of every open window --------------------------------------------------------

void fCusData::connectEdits()
{
    UserValueEdits& edits = state().edits;
    connect(&edits, &UserValueEdits::pinEdited, this,
            [this](const QString& location, int32_t col, const QString& text, int32_t code) {
                platform::guarded(QStringLiteral("pinEdited"), [&] { showEdit(location, col, text, code); });
            });
    connect(&edits, &UserValueEdits::pinDropped, this, [this](const QString& location, int32_t col) {
        platform::guarded(QStringLiteral("pinDropped"), [&] { dropEdit(location, col); });
    });
    connect(&edits, &UserValueEdits::pendingEditsWanted, this,
            [this] { platform::guarded(QStringLiteral("pendingEditsWanted"), [&] { tellPendingEdits(); }); });
}

// The user cells of a row, the function by its code.
QStringList fCusData::userCells(int32_t row) const
{
    QStringList cells{QString::number(grid().CellData(row, colUsrKino).toInt())};
    for (int32_t col = colLogic; col < kCols; ++col)
        cells << grid().TextMatrix(row, col);
    return cells;
}

// Each user cell of the row that differs from what it was before.
void fCusData::userCellsChanged(int32_t row, const QStringList& before)
{
    const QStringList now = userCells(row);
    for (int32_t col = colUsrKino; col < kCols; ++col)
        if (now[col - colUsrKino] != before[col - colUsrKino])
            userCellChanged(row, col);
}

// The cell's value is to be written back, and every window showing the pin shows it.
void fCusData::userCellChanged(int32_t row, int32_t col)
{
    changedCells_.emplace(row, col);
    ownCells_.emplace(row, col);
    emit state().edits.pinEdited(grid().TextMatrix(row, colLocation), col, grid().TextMatrix(row, col),
                                 grid().CellData(row, colUsrKino).toInt());
}

// Another window's edit of a pin (or one of this window's in another row of
// the pin) is shown and, as this window shows it, written back by it too.
void fCusData::showEdit(const QString& location, int32_t col, const QString& text, int32_t code)
{
    platform::grid::GridData& g = grid();
    bool taken = false;
    for (int32_t row = g.FixedRows(); row < g.Rows(); ++row) {
        if (RowKind(row) == Telva27::eNot || g.TextMatrix(row, colLocation) != location)
            continue;
        if (col == colUsrKino ? g.CellData(row, col).toInt() == code : g.TextMatrix(row, col) == text)
            continue;
        switch (col) {
        case colUsrKino:
            g.setCell(CellProperty::Data, row, col, code);
            g.setTextMatrix(row, col, text);
            break;
        case colOnDelay: SetOnDelaySwitch(row, text); break;
        case colOffDelay: SetOffDelaySwitch(row, text); break;
        case colChopping: SetChoppingSwitch(row, text); break;
        default: g.setTextMatrix(row, col, text); break;
        }
        changedCells_.emplace(row, col);
        ownCells_.erase({row, col}); // the latest edit is the other window's
        RepaintDif(row);
        taken = true;
    }
    if (taken)
        SharedEditShown();
}

// An edit dropped by this window or another: the pin's cell shows the user
// pin's value again, and is no longer to be written back.
void fCusData::dropEdit(const QString& location, int32_t col)
{
    platform::grid::GridData& g = grid();
    bool shown = false;
    for (int32_t row = g.FixedRows(); row < g.Rows(); ++row) {
        const ENUM_INOUT kind = RowKind(row);
        if (kind == Telva27::eNot || g.TextMatrix(row, colLocation) != location)
            continue;
        PasteUsrValue(row, kind, *usrPins().Item(location), col);
        changedCells_.erase({row, col});
        ownCells_.erase({row, col});
        RepaintDif(row);
        shown = true;
    }
    if (shown)
        SharedEditDropped();
}

void fCusData::tellPendingEdits()
{
    for (const auto& [row, col] : changedCells_)
        if (row >= grid().FixedRows() && row < grid().Rows())
            emit state().edits.pinEdited(grid().TextMatrix(row, colLocation), col, grid().TextMatrix(row, col),
                                         grid().CellData(row, colUsrKino).toInt());
}

bool fCusData::HoldsEdits() const { return !changedCells_.empty(); }

// The edits made here are dropped wherever they are shown; those this window
// only shows stay with the window that made them, which still asks about them.
void fCusData::DropEdits()
{
    // Copied first: each drop reaches this window too and takes its cell off the lists.
    const auto cells = ownCells_;
    for (const auto& [row, col] : cells)
        if (row >= grid().FixedRows() && row < grid().Rows())
            emit state().edits.pinDropped(grid().TextMatrix(row, colLocation), col);
    changedCells_.clear();
    ownCells_.clear();
}

// ---- column widths ---------------------------------------------------------------------

void fCusData::fg_AfterUserResize(int32_t col)
{
    if (col == colStdKino)
        state().wdt_Custom_StdKino = grid().ColWidth(col);
    else if (col == colUsrKino)
        state().wdt_Custom_UsrKino = grid().ColWidth(col);
    else
        return;
    mMOD::SaveRegSettings(state());
}

// ---- write-back ------------------------------------------------------------------------

namespace {

// The user side of one row, read whole from the grid before any pin changes.
struct UserRow {
    Telva27::clsCustom* pin = nullptr;
    ENUM_INOUT kind = Telva27::eNot;
    uint8_t kino = 0;
    QString logic, dosa, onDelay, offDelay, chopping;
    uint8_t onDelayTime = 0, offDelayTime = 0, zenpaTime = 0, duty = 0;
};

UserRow readUserRow(const platform::grid::GridData& g, int32_t row, ENUM_INOUT kind, Telva27::clsCustom& pin)
{
    UserRow values;
    values.pin = &pin;
    values.kind = kind;
    values.kino = static_cast<uint8_t>(g.CellData(row, fCusData::colUsrKino).toInt());
    values.logic = g.TextMatrix(row, fCusData::colLogic);
    values.dosa = g.TextMatrix(row, fCusData::colDosa);
    if (kind != Telva27::eOUTPUT)
        return values;
    values.onDelay = g.TextMatrix(row, fCusData::colOnDelay);
    values.onDelayTime = byteOf(g.TextMatrix(row, fCusData::colOnDelayTime));
    values.offDelay = g.TextMatrix(row, fCusData::colOffDelay);
    values.offDelayTime = byteOf(g.TextMatrix(row, fCusData::colOffDelayTime));
    if (pin.OutIsLack())
        return values;
    values.chopping = g.TextMatrix(row, fCusData::colChopping);
    values.zenpaTime = byteOf(g.TextMatrix(row, fCusData::colZenpaTime));
    values.duty = byteOf(g.TextMatrix(row, fCusData::colDuty));
    return values;
}

// Stores one user value of the row into its pin; a value the pin's kind has
// no place for is left alone.
void storeUserCell(const UserRow& values, int32_t col)
{
    Telva27::clsCustom& pin = *values.pin;
    const bool output = values.kind == Telva27::eOUTPUT;
    const bool chopping = output && !pin.OutIsLack();
    switch (col) {
    case fCusData::colUsrKino: pin.setKino(values.kino); break;
    case fCusData::colLogic: pin.setLogicJ(values.logic); break;
    case fCusData::colDosa: pin.setDosaJ(values.dosa); break;
    case fCusData::colOnDelay:
        if (output)
            pin.setOnDelayJ(values.onDelay);
        break;
    case fCusData::colOnDelayTime:
        if (output)
            pin.setOnDelayTime(values.onDelayTime);
        break;
    case fCusData::colOffDelay:
        if (output)
            pin.setOffDelayJ(values.offDelay);
        break;
    case fCusData::colOffDelayTime:
        if (output)
            pin.setOffDelayTime(values.offDelayTime);
        break;
    case fCusData::colChopping:
        if (chopping)
            pin.setChoppingJ(values.chopping);
        break;
    case fCusData::colZenpaTime:
        if (chopping)
            pin.setZenpaTime(values.zenpaTime);
        break;
    case fCusData::colDuty:
        if (chopping)
            pin.setDuty(values.duty);
        break;
    default: break;
    }
}

} // namespace

// Only the values changed here: an unchanged cell may show a value that
// another window has changed since this one was filled.
bool fCusData::Update_Variable()
{
    return Ostrel7::trapped(*state().method, QStringLiteral("Update_Variable"), [&] {
        writtenBackCells_ = changedCells_;
        writtenBackOwnCells_ = ownCells_;
        // Every value of the user side is converted first, so a value that
        // does not fit leaves every pin as it was.
        std::vector<UserRow> rows(static_cast<size_t>(std::max(grid().Rows(), 0)));
        for (int32_t row = grid().FixedRows(); row < grid().Rows(); ++row) {
            const ENUM_INOUT kind = RowKind(row);
            if (kind != Telva27::eNot)
                rows[static_cast<size_t>(row)] =
                    readUserRow(grid(), row, kind, *usrPins().Item(grid().TextMatrix(row, colLocation)));
        }
        for (const auto& [row, col] : changedCells_)
            if (row >= 0 && row < grid().Rows() && rows[static_cast<size_t>(row)].pin)
                storeUserCell(rows[static_cast<size_t>(row)], col);
        changedCells_.clear();
        ownCells_.clear();
        return true;
    });
}

void fCusData::HoldWrittenBackAgain()
{
    changedCells_.merge(std::exchange(writtenBackCells_, {}));
    ownCells_.merge(std::exchange(writtenBackOwnCells_, {}));
}

} // namespace QelmSet
