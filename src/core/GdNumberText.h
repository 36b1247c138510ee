#pragma once

#include "platform/WideString.h"

#include <optional>
#include <string_view>

// Numbers as texts and back, the way values show them for editing and read them from strings.

// The nearest double to a number written as sign, integer digits, fraction digits (ASCII) and a
// power of ten; nothing when it is beyond the range of a double (a number too small for a double
// is 0).
std::optional<double> DecimalToDouble(bool Negative, std::string_view IntegerDigits, std::string_view FractionDigits,
                                      long long Exponent);

// Appends the general text of a finite number with at most the given significant digits: fixed
// notation while the integer part fits in that many digits and the magnitude is at least 0.00001,
// otherwise scientific ("1.23456789E+11"); trailing zeros removed.
void AppendGeneralText(double value, int significantDigits, char16_t decimalSeparator, WideString& out);

// The general text of Value with at most Digits significant digits (fixed notation while the
// integer part fits and the magnitude is at least 0.00001, else "1.5E+20"); NaN and infinities,
// which only files bring, give "#NUM!".
WideString FloatToGeneralText(double Value, int Digits, char16_t DecimalSeparator);

// A whole text read as a float: spaces around it, an optional sign, digits with an optional
// DecimalSeparator, an optional exponent. Nothing for anything else or a number beyond a double.
std::optional<double> TextToFloat(WideStringView Text, char16_t DecimalSeparator);
// A whole text read as a 32-bit integer: spaces around it, an optional sign, decimal digits.
std::optional<int> TextToInteger(WideStringView Text);
