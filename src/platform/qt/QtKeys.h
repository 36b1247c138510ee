#pragma once

#include "platform/Keys.h"

#include <Qt>

// The engine's virtual-key code of a Qt key; 0 for keys it has no code for. Shifted punctuation
// gives the code of its key (Qt reports '!' where the key is '1'); keypad digits and operators
// give the numeric-pad codes.
TVirtualKey QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift state of keyboard modifiers and held mouse buttons.
TShiftState QtShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The character a key press sends besides its key code (as the platform's character messages
// do): the typed text, or for Ctrl with a letter the control character (Ctrl+C gives 3).
// Nothing with Alt held or for keys that type nothing.
std::u16string QtKeyCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const std::u16string& text);
