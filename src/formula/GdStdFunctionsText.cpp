// DOLLAR, FIXED, REPT, MID and LEN. Texts are counted in characters of the wide text.
#include "formula/GdFormulaRounding.h"
#include "formula/GdStdFunctionBodies.h"

#include <limits>

namespace {

// Decimals of DOLLAR and FIXED above this give "#VALUE!".
constexpr std::int32_t MaxTextDecimals = 127;

WideString RoundedText(TGdArgs args, bool thousands)
{
    const double number = NumberArg(args, 0);
    const std::int32_t decimals = IntegerArg(args, 1, -400, MaxTextDecimals + 1);
    if (decimals > MaxTextDecimals) throw EGridFormula(TGdFormulaError::feValue);
    const std::string text = FixedText(RoundDecimal(number, decimals), decimals, thousands);
    return WideString(text.begin(), text.end());
}

std::int32_t CountArg(TGdArgs args, std::size_t i)
{
    return IntegerArg(args, i, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

} // namespace

// "￥" and the number with exactly the given decimals, without thousands separators.
void FnDollar(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromText(u"￥" + RoundedText(args, false));
}

void FnFixed(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const bool noCommas = BooleanArg(args, 2);
    result = TGdFormulaValue::FromText(RoundedText(args, !noCommas));
}

void FnRept(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    const std::int32_t times = CountArg(args, 1);
    WideString repeated;
    if (times > 0 && !text.empty()) {
        if (static_cast<std::size_t>(times) > FormulaMaxTextLength / text.size())
            throw EGridFormula(TGdFormulaError::feValue);
        repeated.reserve(text.size() * static_cast<std::size_t>(times));
        for (std::int32_t i = 0; i < times; ++i) repeated += text;
    }
    result = TGdFormulaValue::FromText(std::move(repeated));
}

// Characters from a 1-based start (a start before the text counts from its beginning); past the
// end gives what is there.
void FnMid(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    const std::int64_t start = std::max<std::int64_t>(CountArg(args, 1), 1);
    const std::int32_t count = CountArg(args, 2);
    WideString part;
    if (count > 0 && start <= static_cast<std::int64_t>(text.size()))
        part = text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
    result = TGdFormulaValue::FromText(std::move(part));
}

void FnLen(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(static_cast<double>(TextArg(args, 0).size()));
}
