/*
 * Reads one argument of a set kind, failing with #VALUE! when the argument is absent or of another
 * kind; no conversion is tried.
 */
#include "formula/GdStdFunctionBodies.h"

#include <algorithm>
#include <cmath>

namespace {

const TGdFormulaValue& ScalarArg(TGdArgs args, std::size_t i, TGdFormulaValueKind kind)
{
    if (i >= args.size() || !args[i].Is(kind)) throw EGridFormula(TGdFormulaError::feValue);
    return args[i];
}

} // namespace

double NumberArg(TGdArgs args, std::size_t i)
{
    return ScalarArg(args, i, TGdFormulaValueKind::fvkNumber).Number;
}

const WideString& TextArg(TGdArgs args, std::size_t i)
{
    return ScalarArg(args, i, TGdFormulaValueKind::fvkString).Text;
}

bool BooleanArg(TGdArgs args, std::size_t i)
{
    return ScalarArg(args, i, TGdFormulaValueKind::fvkBoolean).Boolean;
}

std::int32_t IntegerArg(TGdArgs args, std::size_t i, std::int32_t low, std::int32_t high)
{
    const double rounded = std::nearbyint(NumberArg(args, i)); // the default mode: halves to even
    // Clamping while the value is still a double keeps the cast in range: 3e10 with high 255 gives
    // 255.
    return static_cast<std::int32_t>(std::clamp(rounded, static_cast<double>(low), static_cast<double>(high)));
}
