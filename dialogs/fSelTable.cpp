/*
 * Builds the single-table dialog from a static design: a frame holding eight option buttons named
 * "op" (indexes 0 to 7) and two command buttons named "BTN", all handed to TableChoiceForm through
 * kDesign. The caption comes from the STD/USER kind the caller sets before showing. BTN_Click only
 * ends the dialog, and cancelAnswer turns any ending other than OK into the answer -1.
 */
#include "fSelTable.h"

#include "platform/forms/ControlDesign.h"

namespace Sorvi27 {

namespace {

using platform::forms::ControlDesign;
using platform::forms::ControlKind;

constexpr auto kOption = ControlKind::OptionButton;
constexpr auto kButton = ControlKind::CommandButton;
// The frame's name is also the container of every option button, so a change here must stay one
// value for all of them.
constexpr const char* kFrame = "frameWaku";

// Places in twips; the option buttons' tops are the rows of tables 0 to 7.
const ControlDesign kControls[] = {
    {.kind = ControlKind::Frame, .name = kFrame, .place = QRect(240, 120, 1935, 3855), .caption = 335},
    {.kind = kOption,
     .name = "op",
     .index = 0,
     .place = QRect(240, 240, 1455, 360),
     .text = "テーブル０",
     .container = kFrame},
    {.kind = kOption, .name = "op", .index = 1, .place = QRect(240, 705, 1455, 360), .container = kFrame},
    {.kind = kOption, .name = "op", .index = 2, .place = QRect(240, 1140, 1455, 360), .container = kFrame},
    {.kind = kOption, .name = "op", .index = 3, .place = QRect(240, 1560, 1455, 360), .container = kFrame},
    {.kind = kOption, .name = "op", .index = 4, .place = QRect(240, 1995, 1455, 360), .container = kFrame},
    {.kind = kOption, .name = "op", .index = 5, .place = QRect(240, 2430, 1455, 360), .container = kFrame},
    {.kind = kOption, .name = "op", .index = 6, .place = QRect(240, 2865, 1455, 360), .container = kFrame},
    {.kind = kOption, .name = "op", .index = 7, .place = QRect(240, 3300, 1455, 360), .container = kFrame},
    {.kind = kButton, .name = "BTN", .index = 1, .place = QRect(2310, 480, 1350, 390), .caption = 122},
    {.kind = kButton, .name = "BTN", .index = 2, .place = QRect(2310, 990, 1350, 390), .caption = 123},
};

// tableName matches the option buttons' name "op", which is how the table controls among kControls
// are tied to this design.
const TableChoiceDesign kDesign = {
    .formName = "fSelTable",
    .client = QSize(3765, 4110),
    .controls = kControls,
    .tableName = "op",
    .hiddenFrameHeight = 225,
};

} // namespace

fSelTable::fSelTable(QWidget* parent) : TableChoiceForm(kDesign, parent) {}

int32_t fSelTable::titleCaption() const
{
    // -1 is also stdUsr_'s default, so a caller that never calls setSTDUSR gets caption 423.
    if (stdUsr_ == -1)
        return 423;                  // "Select table"
    // Every value other than -1 and 1 falls to 422, so only 1 selects caption 421.
    return stdUsr_ == 1 ? 421 : 422; // "Select table(STD)", "Select table(USER)"
}

void fSelTable::BTN_Click(int index)
{
    // Index 1 is the OK button (caption 122); any other index, in practice 2 (caption 123),
    // rejects like Esc.
    if (index == 1)
        accept();
    else
        reject();
}

} // namespace Sorvi27
