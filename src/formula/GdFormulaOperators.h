#pragma once

#include "formula/GdFormulaTokens.h"
#include "core/GdFormulaValue.h"

// The operators of the formula language on converted operands.

// A finite number, or "#NUM!" for an overflow or an undefined result.
double CheckedNumber(double number);

// "+", "-", "*", "/", "^": a number, or the error value "#DIV/0!" for a division by 0.
TGdFormulaValue ApplyArithmetic(TGdTokenCode code, double left, double right);
// "<", "<=", ">", ">=", "<>" on numbers.
bool ApplyComparison(TGdTokenCode code, double left, double right);
// "&"; a result longer than the formula text limit raises "#VALUE!".
WideString ApplyConcat(WideString left, const WideString& right);
// "=" on general values: texts compare case-sensitively; a null equals an empty value (0, "",
// FALSE); different kinds are unequal; an error operand raises its error.
bool ApplyEquality(const TGdFormulaValue& left, const TGdFormulaValue& right);
