#pragma once
// The setting program's module: its numbered message boxes, the password that
// guards the special group, and what every editing window shares (the button
// bar's edges, the layout inside the main window, the close question), and
// writing the settings back.

#include "platform/errors/RefusalTeller.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace QelmSet {

class EditingWindow;
struct ProgramState;

namespace mMOD {

// The executable's name without extension: the title of every box and the
// application of the settings.
QString ProgramName();

// The text of message `number` (a Msg::k... of MessageNumbers.h; "" for a
// number without text). The messages that name something append x1 after a
// blank line; without it they raise a type mismatch.
QString MessageText(int16_t number, const std::optional<QVariant>& x1 = std::nullopt);

// Shows message `number` (a Msg::k...) with the icon and buttons of `kind`
// (a MsgKind::k..., the suite's eight kinds of platform/ui/MessageKinds.h). The
// question kinds answer the button pressed (Yes 6, No 7, Cancel 2), the
// others an empty value; a kind outside the eight shows nothing.
QVariant ShowMessage(int16_t number, int16_t kind, const std::optional<QVariant>& x1 = std::nullopt,
                     const std::optional<QVariant>& x2 = std::nullopt,
                     const std::optional<QVariant>& x3 = std::nullopt);

// While alive, a refusal by the user's surroundings met on the way (a full
// disk, a file marked read-only, a link another user made ...) is told in a
// box naming the file and what is wrong with it: a full disk with message
// 48 ("This space is not enough."), anything else with `failed` (the
// message that the save or the read failed), each with the icon its catalogue
// gives it (a failed save is critical). The error report stays for faults of
// the program.
platform::RefusalTeller TellRefusals(int16_t failed);

// True when the special group may be shown: the password is not asked for,
// or the typed one equals the stored one exactly.
bool ExactPassWord(const ProgramState& state);

// Draws a bump edge around every button BTN<n> of the form's button bar
// picCMD; called from picCMD's paint event with its painter.
void PaintButtonBar(QWidget& form, QPainter& painter);

// Lays out an editing window inside the main window: the button bar picCMD at
// its right, and the grid fg (or the four grids fg1 .. fg4) filling the rest.
// A window shorter than the bar's column of buttons has them flow into further
// columns (ButtonBarLayout), so that every one stays in sight.
void ExpandToMax(QWidget& form, bool twoByTwo);

// The close question of an editing window with changes: Yes saves through its
// BTN_Click(1) and closes when the save succeeded (an editing window still
// changed afterwards stays open), No closes, Cancel sets cancel and keeps it open.
// beforeSave, when given, runs between the Yes and the save.
void Form_Unload(EditingWindow& form, bool changed, bool& cancel, const std::function<void()>& beforeSave = {});

// Writes the reading folder, the two filter indexes and the two column widths back.
void SaveRegSettings(const ProgramState& state);

} // namespace mMOD
} // namespace QelmSet
