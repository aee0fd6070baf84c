/*
 * Edits the counter settings of a step. Eight rows each pair a title button with a choice among
 * the input functions of category COUNT, and eight more title buttons in a second frame hold the
 * LCD titles. Form_Load fills every choice list and copies the committed bytes and titles into
 * working copies. Title clicks ask for a new title and change only those copies. BTN1 writes the
 * choices and the working titles back into the committed members and accepts; BTN2 rejects and
 * leaves them as they were.
 */
#include "fInpCount.h"

#include "mMOD.h"

#include "stepeditor/cells/StepCellJudge.h"
#include "stepeditor/messages/MessageNumbers.h"

#include "datamodel/common/Enums.h"
#include "datamodel/customize/colclsCusSelection.h"
#include "platform/errors/EventGuard.h"
#include "platform/forms/FormBuilder.h"
#include "platform/text/Trim.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "resource/clsResource.h"
#include "util/method/Trap.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>

namespace QelmStp {

namespace {

using platform::forms::ControlDesign;
using platform::forms::ControlKind;

// The count of counter rows and of LCD title buttons alike; the loops over both, and the indexes
// into countBytes_ and the caption copies, run from 0 to kRows - 1.
constexpr int kRows = 8;
// One row of the counter frame: title button on the left, counter choice on the right (twips).
constexpr int kRowTop = 330;
constexpr int kRowPitch = 450;
constexpr int kLcdWidth = 1560;

// Row i sits kRowPitch twips below row i - 1. Row 7, for example, starts at 330 + 7 * 450 = 3480
// and ends at 3870, inside Frame1's height of 4020.
constexpr ControlDesign counterRow(int i)
{
    return {.kind = ControlKind::CommandButton,
            .name = "btnCaption",
            .index = i,
            .place = QRect(150, kRowTop + i * kRowPitch, 1500, 390),
            .container = "Frame1"};
}
// The choice starts 30 twips below its title button's top, so the shorter combo box (330 high
// against 390) lines up with the button.
constexpr ControlDesign counterChoice(int i)
{
    return {.kind = ControlKind::ComboBox,
            .name = "cboCUNT",
            .index = i,
            .place = QRect(1770, kRowTop + 30 + i * kRowPitch, 4800, 330),
            .container = "Frame1"};
}
// The LCD keys form two rows of four. Key 7 has column 7 % 4 = 3 and row 7 / 4 = 1, so it is
// placed at x = 150 + 3 * 1680 = 5190 and y = 780. Its right edge at 6750 stays inside Frame2's
// width of 6780.
constexpr ControlDesign lcdKey(int i)
{
    return {.kind = ControlKind::CommandButton,
            .name = "btnLCDCaption",
            .index = i,
            .place = QRect(150 + (i % 4) * (kLcdWidth + 120), 330 + (i / 4) * 450, kLcdWidth, 390),
            .container = "Frame2"};
}

const ControlDesign kControls[] = {
    {.kind = ControlKind::Frame, .name = "Frame1", .place = QRect(120, 120, 6780, 4020), .caption = 395},
    counterRow(0),
    counterChoice(0),
    counterRow(1),
    counterChoice(1),
    counterRow(2),
    counterChoice(2),
    counterRow(3),
    counterChoice(3),
    counterRow(4),
    counterChoice(4),
    counterRow(5),
    counterChoice(5),
    counterRow(6),
    counterChoice(6),
    counterRow(7),
    counterChoice(7),
    {.kind = ControlKind::Frame, .name = "Frame2", .place = QRect(120, 4260, 6780, 1260), .caption = 396},
    lcdKey(0),
    lcdKey(1),
    lcdKey(2),
    lcdKey(3),
    lcdKey(4),
    lcdKey(5),
    lcdKey(6),
    lcdKey(7),
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 1,
     .place = QRect(7080, 240, 1320, 420),
     .caption = 206},
    {.kind = ControlKind::CommandButton,
     .name = "BTN",
     .index = 2,
     .place = QRect(7080, 780, 1320, 420),
     .caption = 207},
};
constexpr QSize kClient(8580, 5640);

// Looks up the display text for a catalogue number; the captions and the window title all come
// through here.
QString catalogueText(int32_t number) { return Resource::clsResource().Res(number); }

} // namespace

fInpCount::fInpCount(const Telva27::colclsCusSelection& stpinp, QWidget* parent) : QDialog(parent), stpinp_(stpinp)
{
    setObjectName(QStringLiteral("fInpCount"));
    setFixedSize(platform::twipsToPixels(kClient));
    // The controls must exist before the loop below, which finds them by name and index, e.g.
    // "cboCUNT3".
    platform::forms::buildControls(*this, kControls);
    // The padded short names line up in a fixed-pitch font.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < kRows; ++i) {
        cboCUNT(i).setFont(fixed);
        // The row index is captured by value, so each button's handler edits its own row. The
        // guard reports a failure under the handler's name instead of letting it leave the slot.
        connect(&btnCaption(i), &QPushButton::clicked, this,
                [this, i] { platform::guarded(QStringLiteral("btnCaption_Click"), [&] { btnCaption_Click(i); }); });
        connect(&btnLCDCaption(i), &QPushButton::clicked, this, [this, i] {
            platform::guarded(QStringLiteral("btnLCDCaption_Click"), [&] { btnLCDCaption_Click(i); });
        });
    }
    for (int i = 1; i <= 2; ++i)
        connect(&platform::forms::control<QPushButton>(*this, QStringLiteral("BTN%1").arg(i)), &QPushButton::clicked,
                this, [this, i] { platform::guarded(QStringLiteral("BTN_Click"), [&] { BTN_Click(i); }); });
}

QComboBox& fInpCount::cboCUNT(int index) const
{
    return platform::forms::control<QComboBox>(*this, QStringLiteral("cboCUNT%1").arg(index));
}
QPushButton& fInpCount::btnCaption(int index) const
{
    return platform::forms::control<QPushButton>(*this, QStringLiteral("btnCaption%1").arg(index));
}
QPushButton& fInpCount::btnLCDCaption(int index) const
{
    return platform::forms::control<QPushButton>(*this, QStringLiteral("btnLCDCaption%1").arg(index));
}

// Pads the name to eight characters so the advice texts start in one column. A four-letter name
// gets four blanks, then the separating blank.
QString fInpCount::CounterEntry(const QString& name, const QString& advice)
{
    // A longer name is shown whole.
    return name.leftJustified(8, u' ') + u' ' + advice;
}

void fInpCount::Form_Load()
{
    // The lists must be filled before PasteValue, which selects items by index.
    Create_cboCUNT();
    PasteValue();
    setWindowTitle(catalogueText(336));
    platform::forms::applyCaptions(*this, kControls, &catalogueText);
    // The reference window's values are looked at and left with Cancel.
    platform::forms::control<QPushButton>(*this, QStringLiteral("BTN1")).setEnabled(stdUsr_ != Telva27::eSTD);
}

void fInpCount::Create_cboCUNT()
{
    Ostrel7::trapped(reporter_, QStringLiteral("Create_cboCUNT"), [&] {
        QStringList entries;
        // Every choice box gets the same list in the same order, so a box's selected index is the
        // counter byte stored for its row.
        for (const auto& function : stpinp_)
            if (function->Category() == QLatin1String("COUNT"))
                entries << CounterEntry(function->Ditigal(), function->Advice());
        for (int i = 0; i < kRows; ++i) {
            // Cleared first, so a second load does not append a second copy of the list.
            cboCUNT(i).clear();
            cboCUNT(i).addItems(entries);
        }
    });
}

void fInpCount::PasteValue()
{
    // Each control is filled on its own: a counter byte that names no choice
    // leaves its box without a selection, and the others are filled all the same.
    shownCount_ = countCaption_;
    shownLcd_ = lcdCaption_;
    for (int i = 0; i < kRows; ++i) {
        Ostrel7::trapped(reporter_, QStringLiteral("PasteValue"), [&] {
            const int chosen = countBytes_[size_t(i)];
            // With 12 entries, a byte of 11 selects the last entry, while a byte of 12 selects
            // nothing.
            cboCUNT(i).setCurrentIndex(chosen < cboCUNT(i).count() ? chosen : -1);
        });
        showTitle(btnCaption(i), shownCount_[size_t(i)]);
        showTitle(btnLCDCaption(i), shownLcd_[size_t(i)]);
    }
}

void fInpCount::showTitle(QPushButton& button, const QString& title)
{
    QString shown = title;
    // A single '&' would mark a keyboard mnemonic and vanish from the button; doubled, it shows as
    // typed.
    button.setText(shown.replace(u'&', QStringLiteral("&&")));
}

void fInpCount::btnCaption_Click(int index) { InputTitle(btnCaption(index), shownCount_[size_t(index)]); }

void fInpCount::btnLCDCaption_Click(int index) { InputTitle(btnLCDCaption(index), shownLcd_[size_t(index)]); }

void fInpCount::InputTitle(QPushButton& button, QString& title)
{
    Ostrel7::trapped(reporter_, QStringLiteral("btnCaption_Click"), [&] {
        // The question is asked again after each refused answer, until a title is accepted or the
        // box is left empty.
        for (;;) {
            const QString answer =
                platform::Trim(platform::ui().inputBox(catalogueText(391), mMOD::ProgramName(), title));
            if (answer.isEmpty())
                return; // Cancel or blanks only: the title stays
            // An empty answer means Cancel, so "*" is the way to clear a title to nothing.
            const QString typed = answer == QLatin1String("*") ? QString() : answer;
            // A verdict that converts to true refuses the text, here one longer than kTitleBytes;
            // its message and argument are shown, and the question comes back.
            if (const StepCellJudge::Verdict verdict =
                    StepCellJudge::judgeText(typed, kTitleBytes, Msg::kTooManyCharacters)) {
                mMOD::ShowMessage(verdict.message, MsgKind::kExclamation, verdict.x1);
                button.setFocus();
                continue;
            }
            // Only the working copy changes; the committed caption follows on BTN1.
            title = typed;
            showTitle(button, title);
            return;
        }
    });
}

void fInpCount::BTN_Click(int index)
{
    if (index != 1) {
        reject();
        return;
    }
    for (int i = 0; i < kRows; ++i) {
        // A box without a selection keeps the counter it was given.
        const int chosen = cboCUNT(i).currentIndex();
        // A box with no selection reports -1 and fails the first test. The upper test keeps the
        // index within the byte it is stored in.
        if (chosen >= 0 && chosen <= UINT8_MAX)
            countBytes_[size_t(i)] = static_cast<uint8_t>(chosen);
    }
    countCaption_ = shownCount_;
    lcdCaption_ = shownLcd_;
    accept();
}

} // namespace QelmStp
