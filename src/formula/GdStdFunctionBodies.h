#pragma once

// The implementations of the built-in functions and the argument readers they share.
#include "core/GdTypedText.h"
#include "formula/GdFormulaFunctions.h"
#include "formula/GdFormulaOperators.h"

#include <cstdint>
#include <optional>
#include <span>

using TGdArgs = std::span<const TGdFormulaValue>;

// Ends the call with a formula error.
[[noreturn]] inline void Raise(TGdFormulaError error)
{
    throw EGridFormula(error);
}

// A number result; an overflow or a number that is not one gives "#NUM!".
inline void SetNumber(TGdFormulaValue& result, double number)
{
    result = TGdFormulaValue::FromNumber(CheckedNumber(number));
}

// A converted argument; an area where a single value is needed raises "#VALUE!".
double NumberArg(TGdArgs args, std::size_t i);
const WideString& TextArg(TGdArgs args, std::size_t i);
bool BooleanArg(TGdArgs args, std::size_t i);
// A number argument rounded to the nearest integer (halves to even), limited to [low, high].
std::int32_t IntegerArg(TGdArgs args, std::size_t i, std::int32_t low, std::int32_t high);
// A text read as if typed into a cell (numbers with separators, percentages, dates, times; TRUE
// and FALSE stay text), with the engine's clock giving the year of dates typed without one.
TGdTypedValue ReadTypedText(const TGdGridCalcExpress& engine, WideStringView text);
// The number such a text gives, or nothing.
std::optional<double> TypedTextNumber(const TGdGridCalcExpress& engine, WideStringView text);

// Aggregates
void FnCount(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnSum(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnAverage(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnMin(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnMax(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
// Logic and references
void FnIf(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnRow(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnColumn(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
// Mathematics
void FnSin(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnCos(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnTan(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnAtan(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnPi(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnSqrt(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnExp(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnLn(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnLog10(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnAbs(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnInt(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnSign(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnRound(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnSinh(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnCosh(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnTanh(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnAsinh(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnAcosh(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnAtanh(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnPower(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
// Text
void FnDollar(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnFixed(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnRept(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnMid(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
void FnLen(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result);
