// The mathematical built-in functions. An overflow or an undefined result gives "#NUM!".
#include "formula/GdFormulaOperators.h"
#include "formula/GdFormulaRounding.h"
#include "formula/GdStdFunctionBodies.h"

#include <cmath>

namespace {

// Trigonometric functions of arguments the processor cannot reduce (2^63 and beyond) give 0.
double Trigonometric(double (*function)(double), double x)
{
    // A NaN or infinite argument also fails the comparison, so it gives 0 instead of reaching the
    // library function, which would return NaN for it.
    return std::fabs(x) < 0x1p63 ? function(x) : 0;
}

} // namespace

void FnSin(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, Trigonometric(std::sin, NumberArg(args, 0)));
}

void FnCos(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, Trigonometric(std::cos, NumberArg(args, 0)));
}

void FnTan(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, Trigonometric(std::tan, NumberArg(args, 0)));
}

void FnAtan(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // Arctangent needs no guard like the other trigonometric functions: it is defined for every
    // real, and even an infinite argument gives a finite angle.
    SetNumber(result, std::atan(NumberArg(args, 0)));
}

// The double nearest to 3.14159265358979, as the description promises.
void FnPi(TGdFormulaFunctionCaller&, TGdArgs, TGdFormulaValue& result)
{
    SetNumber(result, 3.14159265358979);
}

void FnSqrt(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // A negative argument makes std::sqrt return NaN, an undefined result.
    SetNumber(result, std::sqrt(NumberArg(args, 0)));
}

void FnExp(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // Arguments above about 709.78 overflow std::exp to infinity.
    SetNumber(result, std::exp(NumberArg(args, 0)));
}

void FnLn(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // Zero gives negative infinity and a negative number gives NaN; LOG10 below behaves the same
    // way.
    SetNumber(result, std::log(NumberArg(args, 0)));
}

void FnLog10(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::log10(NumberArg(args, 0)));
}

void FnAbs(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::fabs(NumberArg(args, 0)));
}

void FnInt(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // This floors rather than truncates: INT(-2.5) is -3, while INT(2.5) is 2.
    SetNumber(result, std::floor(NumberArg(args, 0)));
}

void FnSign(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double x = NumberArg(args, 0);
    // Negative zero is neither above nor below 0, so it gives 0.
    SetNumber(result, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

void FnRound(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double x = NumberArg(args, 0);
    // RoundDecimal rounds x to the digit count read from the second argument, with -400 and 400
    // passed as its bounds, and DecimalValue turns the outcome back into a number.
    SetNumber(result, DecimalValue(RoundDecimal(x, IntegerArg(args, 1, -400, 400))));
}

void FnSinh(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::sinh(NumberArg(args, 0)));
}

void FnCosh(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::cosh(NumberArg(args, 0)));
}

void FnTanh(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::tanh(NumberArg(args, 0)));
}

void FnAsinh(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::asinh(NumberArg(args, 0)));
}

void FnAcosh(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // Arguments below 1 lie outside the domain of std::acosh and give NaN.
    SetNumber(result, std::acosh(NumberArg(args, 0)));
}

void FnAtanh(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // At 1 or -1 std::atanh gives an infinity, and beyond them it gives NaN.
    SetNumber(result, std::atanh(NumberArg(args, 0)));
}

void FnPower(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // std::pow gives NaN for a negative base with a fractional exponent, as in POWER(-8, 0.5), and
    // infinity for 0 raised to a negative power.
    SetNumber(result, std::pow(NumberArg(args, 0), NumberArg(args, 1)));
}
