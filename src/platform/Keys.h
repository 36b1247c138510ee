/*
 * Declares the input vocabulary that hosts translate their events into: the shift state (modifiers
 * and mouse buttons held during an event), the mouse button of an event, and key codes with
 * Windows virtual-key values. Named constants exist only for the non-character keys the engine
 * handles. Letters and digits are used as their ASCII codes.
 */
#pragma once

#include "platform/GdSet.h"

#include <cstdint>

// Modifier keys and mouse buttons held during an input event.
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TGdSet<TShiftStateItem>;

// Lists the same three buttons in the same order as ssLeft, ssRight and ssMiddle in
// TShiftStateItem.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The engine's key codes are the Windows virtual-key codes; hosts translate their keys into them.
// Letters and digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
using TVirtualKey = std::uint16_t;

constexpr TVirtualKey VK_BACK = 0x08;
constexpr TVirtualKey VK_TAB = 0x09;
constexpr TVirtualKey VK_CLEAR = 0x0C;
constexpr TVirtualKey VK_RETURN = 0x0D;
constexpr TVirtualKey VK_SHIFT = 0x10;
constexpr TVirtualKey VK_CONTROL = 0x11;
constexpr TVirtualKey VK_MENU = 0x12;
constexpr TVirtualKey VK_PAUSE = 0x13;
constexpr TVirtualKey VK_CAPITAL = 0x14;
constexpr TVirtualKey VK_ESCAPE = 0x1B;
constexpr TVirtualKey VK_SPACE = 0x20;
constexpr TVirtualKey VK_PRIOR = 0x21;
constexpr TVirtualKey VK_NEXT = 0x22;
constexpr TVirtualKey VK_END = 0x23;
constexpr TVirtualKey VK_HOME = 0x24;
// VK_LEFT through VK_DOWN are consecutive, running in the order left, up, right, down.
constexpr TVirtualKey VK_LEFT = 0x25;
constexpr TVirtualKey VK_UP = 0x26;
constexpr TVirtualKey VK_RIGHT = 0x27;
constexpr TVirtualKey VK_DOWN = 0x28;
constexpr TVirtualKey VK_INSERT = 0x2D;
constexpr TVirtualKey VK_DELETE = 0x2E;
constexpr TVirtualKey VK_APPS = 0x5D;
// This is the only keypad digit named here; under the Windows codes, keypad digit n is VK_NUMPAD0
// + n.
constexpr TVirtualKey VK_NUMPAD0 = 0x60;
constexpr TVirtualKey VK_MULTIPLY = 0x6A;
constexpr TVirtualKey VK_ADD = 0x6B;
constexpr TVirtualKey VK_SUBTRACT = 0x6D;
constexpr TVirtualKey VK_DECIMAL = 0x6E;
constexpr TVirtualKey VK_DIVIDE = 0x6F;
// F1 through F12 are consecutive, so function key n is VK_F1 + n - 1.
constexpr TVirtualKey VK_F1 = 0x70;
constexpr TVirtualKey VK_F2 = 0x71;
constexpr TVirtualKey VK_F3 = 0x72;
constexpr TVirtualKey VK_F4 = 0x73;
constexpr TVirtualKey VK_F5 = 0x74;
constexpr TVirtualKey VK_F6 = 0x75;
constexpr TVirtualKey VK_F7 = 0x76;
constexpr TVirtualKey VK_F8 = 0x77;
constexpr TVirtualKey VK_F9 = 0x78;
constexpr TVirtualKey VK_F10 = 0x79;
constexpr TVirtualKey VK_F11 = 0x7A;
constexpr TVirtualKey VK_F12 = 0x7B;
constexpr TVirtualKey VK_NUMLOCK = 0x90;
constexpr TVirtualKey VK_SCROLL = 0x91;
// Punctuation keys of the US layout, named by their unshifted character.
constexpr TVirtualKey VK_OEM_1 = 0xBA;      // ;
constexpr TVirtualKey VK_OEM_PLUS = 0xBB;   // =
constexpr TVirtualKey VK_OEM_COMMA = 0xBC;  // ,
constexpr TVirtualKey VK_OEM_MINUS = 0xBD;  // -
constexpr TVirtualKey VK_OEM_PERIOD = 0xBE; // .
constexpr TVirtualKey VK_OEM_2 = 0xBF;      // /
constexpr TVirtualKey VK_OEM_3 = 0xC0;      // `
constexpr TVirtualKey VK_OEM_4 = 0xDB;      // [
constexpr TVirtualKey VK_OEM_5 = 0xDC;      // backslash
constexpr TVirtualKey VK_OEM_6 = 0xDD;      // ]
constexpr TVirtualKey VK_OEM_7 = 0xDE;      // '
