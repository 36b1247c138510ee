/*
 * Translates Qt key events into the engine's virtual-key codes, shift states and typed characters.
 * When the keypad modifier is set, QtKeyToVirtualKey tries the numeric pad first. It then tries
 * letters and digits, then the function keys, and finally a lookup table. QtShiftState and
 * QtKeyCharacters work on their own.
 */
#include "platform/qt/QtKeys.h"

#include <unordered_map>

namespace {

const std::unordered_map<int, TVirtualKey>& KeyTable()
{
    // Built on first use and then kept. Backtab shares Tab's code and Enter shares Return's, so
    // Shift+Tab and Enter reach the control as those same keys.
    static const std::unordered_map<int, TVirtualKey> table = {
        {Qt::Key_Backspace, VK_BACK},     {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Clear, VK_CLEAR},        {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT},        {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
        {Qt::Key_Pause, VK_PAUSE},        {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},        {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_End, VK_END},            {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},              {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Insert, VK_INSERT},      {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Menu, VK_APPS},
        {Qt::Key_NumLock, VK_NUMLOCK},    {Qt::Key_ScrollLock, VK_SCROLL},
        // Punctuation, unshifted and shifted.
        {Qt::Key_Semicolon, VK_OEM_1},    {Qt::Key_Colon, VK_OEM_1},      {Qt::Key_Equal, VK_OEM_PLUS},
        {Qt::Key_Plus, VK_OEM_PLUS},      {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Less, VK_OEM_COMMA},
        {Qt::Key_Minus, VK_OEM_MINUS},    {Qt::Key_Underscore, VK_OEM_MINUS}, {Qt::Key_Period, VK_OEM_PERIOD},
        {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},      {Qt::Key_Question, VK_OEM_2},
        {Qt::Key_QuoteLeft, VK_OEM_3},    {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
        {Qt::Key_BraceLeft, VK_OEM_4},    {Qt::Key_Backslash, VK_OEM_5},  {Qt::Key_Bar, VK_OEM_5},
        {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6}, {Qt::Key_Apostrophe, VK_OEM_7},
        {Qt::Key_QuoteDbl, VK_OEM_7},
        // Shifted digits.
        {Qt::Key_Exclam, '1'},            {Qt::Key_At, '2'},              {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},            {Qt::Key_Percent, '5'},         {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},         {Qt::Key_Asterisk, '8'},        {Qt::Key_ParenLeft, '9'},
        {Qt::Key_ParenRight, '0'},
    };
    return table;
}

// Keys of the numeric pad.
TVirtualKey KeypadKey(int qtKey)
{
    // Keypad digits count up from the first pad code: Key_7 gives VK_NUMPAD0 + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<TVirtualKey>(VK_NUMPAD0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    // 0 tells the caller to fall through to the ordinary mapping, which is how a keypad key not
    // listed here, such as Enter, still gets a code.
    default: return 0;
    }
}

} // namespace

TVirtualKey QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier))
        if (const TVirtualKey key = KeypadKey(qtKey)) return key;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<TVirtualKey>(qtKey); // the same codes as ASCII upper case and digits
    // Only F1 to F12 are mapped; higher function keys are not in the table and give 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<TVirtualKey>(VK_F1 + (qtKey - Qt::Key_F1));
    const auto it = KeyTable().find(qtKey);
    return it == KeyTable().end() ? 0 : it->second;
}

TShiftState QtShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift;
    // Each flag is set or cleared explicitly. Modifiers other than Shift, Ctrl and Alt are
    // ignored, and so are buttons other than these three.
    shift.Set(ssShift, modifiers.testFlag(Qt::ShiftModifier));
    shift.Set(ssCtrl, modifiers.testFlag(Qt::ControlModifier));
    shift.Set(ssAlt, modifiers.testFlag(Qt::AltModifier));
    shift.Set(ssLeft, buttons.testFlag(Qt::LeftButton));
    shift.Set(ssRight, buttons.testFlag(Qt::RightButton));
    shift.Set(ssMiddle, buttons.testFlag(Qt::MiddleButton));
    return shift;
}

std::u16string QtKeyCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const std::u16string& text)
{
    // Alt chords type nothing, whatever text Qt reported.
    if (modifiers.testFlag(Qt::AltModifier)) return {};
    // Ctrl with a letter gives the letter's position in the alphabet: Ctrl+A is 1, Ctrl+C is Key_C
    // - Key_A + 1 = 3, and Ctrl+Z is 26.
    if (modifiers.testFlag(Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return std::u16string(1, static_cast<char16_t>(qtKey - Qt::Key_A + 1));
    // Other Ctrl chords send no character.
    if (modifiers.testFlag(Qt::ControlModifier)) return {};
    return text;
}
