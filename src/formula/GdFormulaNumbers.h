#pragma once

#include "platform/WideString.h"

#include <optional>
#include <string_view>

// Numbers as the formula language reads and writes them. The decimal separator is "." : formula
// text travels in files and on the clipboard, so it must not depend on the machine.

// A decimal number: optional blanks, an optional sign, digits with an optional fraction (at least
// one digit), an optional exponent, optional blanks. Converted exactly to the nearest double;
// anything else, and a number too large for a double, gives nothing.
std::optional<double> TextToNumber(WideStringView text);

// The general number text: the shortest text with up to 15 significant digits ("0.1", "1E20",
// "1.5E-7", "-3").
WideString GeneralNumberText(double number);
