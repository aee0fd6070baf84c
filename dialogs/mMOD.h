#pragma once
// The shared-dialog library's module: its numbered message boxes.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace Sorvi27::mMOD {

// Shows message `number` of the library's table (a Msg name, MessageNumbers.h)
// with the icon and buttons of `kind` (a MsgKind name), titled with the
// library's name. The kinds that ask a question answer the button pressed
// (Yes 6, No 7, Cancel 2); other kinds answer an empty value, and a kind
// outside the eight shows nothing. The messages marked "+" in MessageNumbers.h
// append x1 after a blank line; without it they raise a type mismatch.
QVariant ShowMessage(int16_t number, int16_t kind, const std::optional<QVariant>& x1 = std::nullopt,
                     const std::optional<QVariant>& x2 = std::nullopt,
                     const std::optional<QVariant>& x3 = std::nullopt);

// The text of message `number` ("" for a number not in the table).
QString MessageText(int16_t number, const std::optional<QVariant>& x1 = std::nullopt);

// The library's name, the title of its boxes.
QString LibraryTitle();

} // namespace Sorvi27::mMOD
