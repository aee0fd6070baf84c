// fParam: editing the user's values, the checks on a typed value, writing the
// edits back into the data model, and the buttons.

#include "fParam.h"

#include "MessageNumbers.h"
#include "ProgramState.h"
#include "fMain.h"
#include "mMOD.h"

#include "datamodel/parameters/ParameterImage.h"
#include "datamodel/parameters/clsDigital.h"
#include "datamodel/parameters/clsFunction.h"
#include "datamodel/parameters/colclsDigital.h"
#include "datamodel/parameters/colclsFunction.h"
#include "datamodel/parameters/colclsSelection.h"
#include "dialogs/clsPrint.h"
#include "platform/errors/EventGuard.h"
#include "platform/errors/RuntimeError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/text/Val.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"
#include "util/method/clsMethod.h"
#include "util/string/clsString.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace QelmSet {

using platform::grid::GridData;

namespace {

// The whole number a text begins with, rounded half to even (0 without one).
double leadingWhole(const QString& text) { return platform::roundHalfEven(platform::Val(text)); }

// A typed value: digits only. Keys are filtered as they are typed, but a pasted
// text is not.
bool isDigits(const QString& text)
{
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

} // namespace

// ---- editing ------------------------------------------------------------------------

bool fParam::isNumberRow(int32_t row) { return !digitalOf(row)->isSelection(); }

bool fParam::isDoubled(const Telva27::clsDigital& digital) const
{
    return !digital.isSelection() && state().functions->DoesSpecialKinoNo(digital.KinoNO());
}

// The value a shown number stores: its whole value, halved toward zero when doubled.
int64_t fParam::storedValue(const Telva27::clsDigital& digital, const QString& shown) const
{
    const auto value = platform::ValAs<int64_t>(shown);
    return isDoubled(digital) ? value / 2 : value;
}

QString fParam::shownText(const Telva27::clsDigital& digital, int64_t stored) const
{
    return QString::number(isDoubled(digital) ? 2 * stored : stored);
}

QString fParam::savedText(const Telva27::clsDigital& digital) const
{
    if (digital.isSelection()) // the model's text of the value ("?" for one that no choice has)
        return const_cast<Telva27::clsDigital&>(digital).Selections()->GetSelection(digital.UserValue());
    return shownText(digital, digital.UserValue());
}

// A parameter with choices is edited with the list of its choices, any other with a text box.
void fParam::fg_BeforeEdit(int32_t row)
{
    Ostrel7::trapped(*state().method, QStringLiteral("fg_BeforeEdit"), [&] {
        const auto digital = digitalOf(row);
        if (digital->InputMethod() == QLatin1String("SELECTION"))
            data().setComboList(CreateSelection(*digital));
        else if (digital->InputMethod() == QLatin1String("NUMBER"))
            data().setComboList(QString());
    });
}

QString fParam::CreateSelection(const Telva27::clsDigital& digital)
{
    return Ostrel7::trapped(*state().method, QStringLiteral("CreateSelection"), [&] {
        QStringList texts;
        for (const auto& choice : *const_cast<Telva27::clsDigital&>(digital).Selections())
            texts << choice->Selection();
        return texts.join(QLatin1Char('|'));
    });
}

// A grey row keeps its value.
void fParam::fg_StartEdit(int32_t row, bool& cancel)
{
    if (data().CellBackColor(row, colUser) == kNotEditable) {
        mMOD::ShowMessage(Msg::kRowNotEditable, MsgKind::kExclamation);
        cancel = true;
        return;
    }
    editStartText_ = data().TextMatrix(row, colUser);
}

// Digits and the control keys only.
void fParam::fg_KeyPressEdit(int& keyAscii)
{
    if (!state().string->CheckKeyAscii(static_cast<int16_t>(keyAscii), Ostrel7::wantNUM_nDecimal_nMinus))
        keyAscii = 0;
}

void fParam::fg_ValidateEdit(int32_t row, bool& cancel)
{
    const QString text = fg_->EditText();
    if (text.isEmpty()) {
        mMOD::ShowMessage(Msg::kInputValue, MsgKind::kExclamation);
        cancel = true;
    } else if (isNumberRow(row) && !isDigits(text)) {
        // "12a" pasted: no value at all, not a value of 12.
        mMOD::ShowMessage(Msg::kInputValue, MsgKind::kExclamation);
        cancel = true;
        return;
    }
    if (!CheckRange(row, text)) {
        mMOD::ShowMessage(Msg::kOutOfRange, MsgKind::kExclamation);
        cancel = true;
    }
}

// Whether the value lies in the row's range, both ends included. The range
// holds when its minimum is a number; a number must in any case be one that
// the parameter's place in the table holds, so that the save can write it.
// Reckoned in doubles: exact for every whole number up to 2^53, so nothing a
// user can type overflows.
bool fParam::CheckRange(int32_t row, const QString& text)
{
    return Ostrel7::trapped(*state().method, QStringLiteral("CheckRange"), [&] {
        const double value = leadingWhole(text);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return false;
        const auto digital = digitalOf(row);
        if (!digital->isSelection() && !Telva27::ParameterImage::Holds(*digital, storedValue(*digital, text)))
            return false;
        const QString minText = data().TextMatrix(row, colMin);
        if (!platform::IsNumeric(minText)) // the minimum must stand for a number
            return true;
        return leadingWhole(minText) <= value && value <= leadingWhole(data().TextMatrix(row, colMax));
    });
}

// A committed number shows the value the save stores ("007" shows 7, a
// doubled 101 shows 100).
void fParam::fg_AfterEdit(int32_t row)
{
    GridData& g = data();
    if (const auto digital = digitalOf(row); !digital->isSelection())
        g.setTextMatrix(row, colUser, shownText(*digital, storedValue(*digital, g.TextMatrix(row, colUser))));
    CheckDif(row);
    FitToText(row, colUser);
    if (g.TextMatrix(row, colUser) != editStartText_) {
        userValuesChanged({row});
        ControlChange(true);
    }
}

// ---- the edits of every open window ----------------------------------------------------

void fParam::connectEdits()
{
    UserValueEdits& edits = state().edits;
    connect(&edits, &UserValueEdits::parametersEdited, this, [this](const QList<ParameterValue>& values) {
        platform::guarded(QStringLiteral("parametersEdited"), [&] { showEdits(values); });
    });
    connect(&edits, &UserValueEdits::parametersDropped, this, [this](const QList<ParameterKey>& parameters) {
        platform::guarded(QStringLiteral("parametersDropped"), [&] { showSavedValues(parameters); });
    });
    connect(&edits, &UserValueEdits::pendingEditsWanted, this,
            [this] { platform::guarded(QStringLiteral("pendingEditsWanted"), [&] { tellPendingEdits(); }); });
}

// The rows' user values are to be written back, and every window showing them shows them.
void fParam::userValuesChanged(const std::vector<int32_t>& rows)
{
    for (const int32_t row : rows) {
        changedRows_.insert(row);
        ownRows_.insert(row);
    }
    tellEdits(rows);
}

// The values the rows show, told to every window at once.
void fParam::tellEdits(const std::vector<int32_t>& rows)
{
    if (rows.empty())
        return;
    QList<ParameterValue> values;
    values.reserve(static_cast<qsizetype>(rows.size()));
    for (const int32_t row : rows)
        values.append({keyOf(row), data().TextMatrix(row, colUser)});
    emit state().edits.parametersEdited(values);
}

// Another window's edits are shown and, as this window shows them, written
// back by this window too. The window's own come back to it and change nothing.
void fParam::showEdits(const QList<ParameterValue>& values)
{
    GridData& g = data();
    bool taken = false;
    for (const ParameterValue& value : values) {
        const auto found = rowOf_.constFind(value.parameter);
        if (found == rowOf_.cend() || g.TextMatrix(*found, colUser) == value.shown)
            continue;
        const int32_t row = *found;
        g.setTextMatrix(row, colUser, value.shown);
        CheckDif(row);
        FitToText(row, colUser);
        changedRows_.insert(row);
        ownRows_.remove(row); // the latest edit is the other window's
        taken = true;
    }
    if (taken)
        SharedEditShown();
}

// Edits dropped by this window or another: the rows of the parameters show
// the data model's values again, and are no longer to be written back.
void fParam::showSavedValues(const QList<ParameterKey>& parameters)
{
    GridData& g = data();
    bool shown = false;
    for (const ParameterKey& parameter : parameters) {
        const auto found = rowOf_.constFind(parameter);
        if (found == rowOf_.cend())
            continue;
        const int32_t row = *found;
        g.setTextMatrix(row, colUser, savedText(*digitalOf(row)));
        CheckDif(row);
        FitToText(row, colUser);
        changedRows_.remove(row);
        ownRows_.remove(row);
        shown = true;
    }
    if (shown)
        SharedEditDropped();
}

bool fParam::HoldsEdits() const { return !changedRows_.isEmpty(); }

// The edits made here are dropped wherever they are shown; those this window
// only shows stay with the window that made them, which still asks about them.
void fParam::DropEdits()
{
    QList<ParameterKey> dropped;
    for (const int32_t row : pendingRows(ownRows_))
        dropped.append(keyOf(row));
    if (!dropped.isEmpty())
        emit state().edits.parametersDropped(dropped);
    changedRows_.clear();
    ownRows_.clear();
}

// The rows of the grid among `rows`, in order, whatever the number of rows.
std::vector<int32_t> fParam::pendingRows(const QSet<int32_t>& rows) const
{
    std::vector<int32_t> inGrid;
    for (const int32_t row : rows)
        if (row >= data().FixedRows() && row < data().Rows())
            inGrid.push_back(row);
    std::sort(inGrid.begin(), inGrid.end());
    return inGrid;
}

void fParam::tellPendingEdits() { tellEdits(pendingRows(changedRows_)); }

// ---- the write-back ---------------------------------------------------------------

// Only the rows edited or reset here: an unchanged row may show a value that
// another window has changed since this one was filled.
bool fParam::Update_Variable()
{
    return Ostrel7::trapped(
        *state().method, QStringLiteral("Update_Variable"),
        [&] {
            Telva27::colclsFunction& functions = *state().functions;
            GridData& g = data();
            writtenBackRows_ = changedRows_;
            writtenBackOwnRows_ = ownRows_;
            for (const int32_t row : pendingRows(changedRows_)) {
                const auto digital = functions.Item(GetFunction(row))->Items()->Item(g.TextMatrix(row, colDigital));
                const QString shown = g.TextMatrix(row, colUser);
                digital->UpdateUserValue(digital->isSelection() ? shown
                                                                : QString::number(storedValue(*digital, shown)));
                changedRows_.remove(row);
                ownRows_.remove(row);
            }
            return true;
        },
        false);
}

void fParam::HoldWrittenBackAgain()
{
    changedRows_.unite(std::exchange(writtenBackRows_, {}));
    ownRows_.unite(std::exchange(writtenBackOwnRows_, {}));
}

// ---- buttons --------------------------------------------------------------------------

void fParam::BTN_Click(int index)
{
    switch (index) {
    case 1:
        // The save wrote what every window held: none holds a change now.
        if (main_.SaveAllFiles(QStringLiteral("keyOVERWRITE")))
            main_.CancelAllUpdate();
        break;
    case 2: printParameters(); break;
    case 3: resetValues(); break;
    case 4: findDigital(); break;
    case 5:
        if (auto* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            close();
        break;
    default: break;
    }
}

// The printout comes from the data model: unsaved edits are not in it.
void fParam::printParameters()
{
    if (IsChanged() && mMOD::ShowMessage(Msg::kAbortPrintingUnsaved, MsgKind::kYesNo).toInt() == platform::vbYes)
        return;
    state().print->PrintParameter(this, *state().functions, functionName_, ExistTokushu());
}

void fParam::resetValues()
{
    if (mMOD::ShowMessage(Msg::kResetWindow, MsgKind::kYesNoDefaultNo).toInt() == platform::vbNo)
        return;
    ResetFace();
    ControlChange(true);
}

// Every row shows its factory value again; the data model follows at the
// next write-back, of the rows whose value this changed. The other windows
// are told the rows reset all at once.
void fParam::ResetFace()
{
    GridData& g = data();
    g.setRedraw(false);
    std::vector<int32_t> reset;
    for (int32_t row = g.FixedRows(); row < g.Rows(); ++row) {
        if (g.TextMatrix(row, colUser) == g.TextMatrix(row, colStd))
            continue;
        g.setTextMatrix(row, colUser, g.TextMatrix(row, colStd));
        reset.push_back(row);
    }
    CheckAllDif();
    const int32_t changed[] = {colUser}; // the other columns keep their texts
    MeasureColumns(changed);
    FitValueColumns();
    g.setRedraw(true);
    userValuesChanged(reset);
}

// Finds a parameter by its name and selects its Digital cell.
void fParam::findDigital()
{
    const QString answer = platform::ui().inputBox(state().resource->Res(348), mMOD::ProgramName(), QString());
    if (answer.isEmpty())
        return;
    GridData& g = data();
    const int32_t row = g.FindRow(answer.toUpper(), -1, colDigital, false, true);
    if (row < 0)
        return;
    fg_->ShowCell(row, colDigital);
    g.Select(row, colDigital);
}

} // namespace QelmSet
