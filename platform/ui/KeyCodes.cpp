/*
 * Converts Qt key and mouse events into the numeric codes the windows test: a virtual-key number
 * for a Qt key, the character a press delivers, and bit sets for modifiers and buttons. The
 * functions keep no state between calls, and a key with no code gives 0.
 */
#include "KeyCodes.h"

#include <unordered_map>

namespace platform::keys {

int32_t virtualKeyCode(int qtKey, bool keypad)
{
    // Letters and digits carry the same numbers in both schemes.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // Keypad operators are checked before the table, because the table maps Minus and Period to
    // 189 and 190 rather than 109 and 110.
    if (keypad) {
        switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    // The table is built once, on the first call. Tab and Backtab share 9, and Return and Enter
    // share 13.
    static const std::unordered_map<int, int32_t> codes = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},     {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},    {Qt::Key_Escape, 27},    {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},       {Qt::Key_Home, 36},    {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},     {Qt::Key_Down, 40},    {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},   {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},   {Qt::Key_Minus, 189},
        {Qt::Key_Comma, 188},   {Qt::Key_Period, 190},
    };
    const auto it = codes.find(qtKey);
    return it == codes.end() ? 0 : it->second;
}

int32_t keyAsciiOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    // Delete gives no character to the key press.
    const QString text = event.text();
    // Only the first UTF-16 unit of the text counts. Return, Escape, Backspace and Tab were
    // already answered above, whatever text Qt gives them.
    return text.isEmpty() || text.at(0).unicode() == 0x7F ? 0 : text.at(0).unicode();
}

int32_t shiftState(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Shift gives 1 | 2 = 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

int32_t mouseButtonCode(Qt::MouseButtons buttons)
{
    // Buttons are or-ed together, so left and middle held at once give 5.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace platform::keys
