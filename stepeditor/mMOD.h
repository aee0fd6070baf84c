#pragma once
// The step editor's module: its numbered message boxes and the quiet removal
// of a file it made (working copies, undo snapshots).

#include "platform/errors/RefusalTeller.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace QelmStp::mMOD {

// The executable's name without extension: the title of every box and the
// application of the settings.
QString ProgramName();

// The text of message `number` ("" for a number without text). The parts of
// a message stand apart with an empty line between them; a message that
// names a value the caller gives (x1, x2) raises a type mismatch without it.
// Numbers are written in plain decimal.
QString MessageText(int16_t number, const std::optional<QVariant>& x1 = std::nullopt,
                    const std::optional<QVariant>& x2 = std::nullopt);

// Shows message `number` (a Msg name) titled with ProgramName(), with the
// icon and buttons of `kind` (a MsgKind name; both are named in
// stepeditor/messages/MessageNumbers.h). The kinds with Yes/No or OK/Cancel
// buttons answer the button pressed (OK 1, Cancel 2, Yes 6, No 7), the
// critical, exclamation and information boxes an empty value; any other kind
// shows nothing and answers an empty value. x3 is accepted and not used.
QVariant ShowMessage(int16_t number, int16_t kind, const std::optional<QVariant>& x1 = std::nullopt,
                     const std::optional<QVariant>& x2 = std::nullopt,
                     const std::optional<QVariant>& x3 = std::nullopt);

// While alive, a refusal by the user's surroundings met on the way (a full
// disk, a file marked read-only, a link another user made ...) is told in a
// box naming the file and what is wrong with it: a full disk with message
// 90 ("This space is not enough."), anything else with `failed` (the
// message that the save or the read failed), each with the icon its catalogue
// gives it (a failed save is critical). The error report stays for faults of
// the program.
platform::RefusalTeller TellRefusals(int16_t failed);

// Deletes the file when it exists; a missing file is no error. A read-only
// file is not deleted. A failure is reported under "Del" and the call returns.
void Del(const QString& path);

} // namespace QelmStp::mMOD
