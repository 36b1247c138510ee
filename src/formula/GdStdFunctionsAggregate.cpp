// COUNT, SUM, AVERAGE, MIN and MAX. A single cell argument arrives as its value; areas are
// walked over their existing cells and contribute the numeric ones.
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaOperators.h"
#include "core/GdFormulaStrings.h"
#include "formula/GdStdFunctionBodies.h"
#include "core/GdNumberText.h"

#include <optional>
#include <vector>

namespace {

using enum TGdFormulaValueKind;

std::optional<double> TextNumber(const WideString& text)
{
    return TextToFloat(text, FormulaDecimalSeparator);
}

struct TSumAndCount {
    double Sum = 0;
    double Count = 0;
};

// SUM and AVERAGE: numbers, texts (0 when not a number), logicals and numeric area cells; null
// and error arguments are skipped. A running total that overflows stays infinite or NaN, so
// checking it once at the end raises "#NUM!" exactly when checking after every term would.
TSumAndCount SumArguments(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    TSumAndCount total;
    const auto add = [&total](double number) {
        total.Sum += number;
        ++total.Count;
    };
    for (const TGdFormulaValue& arg : args) {
        switch (arg.Kind) {
        case fvkNumber: add(arg.Number); break;
        case fvkString: add(TextNumber(arg.Text).value_or(0)); break;
        case fvkBoolean: add(arg.Boolean ? 1 : 0); break;
        case fvkArea: {
            const std::vector<double> numbers = caller.Engine.AreaNumbers(arg, caller.Position);
            for (const double number : numbers) total.Sum += number;
            total.Count += static_cast<double>(numbers.size());
            break;
        }
        default: break;
        }
    }
    total.Sum = CheckedNumber(total.Sum);
    return total;
}

// MIN and MAX: converted numbers and numeric area cells; the first candidate starts, a later one
// replaces it when `better`; none gives 0.
template <typename Better>
double Extreme(TGdFormulaFunctionCaller& caller, TGdArgs args, Better better)
{
    std::optional<double> extreme;
    const auto consider = [&](double number) {
        if (!extreme || better(number, *extreme)) extreme = number;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].Is(fvkArea))
            for (const double number : caller.Engine.AreaNumbers(args[i], caller.Position)) consider(number);
        else
            consider(NumberArg(args, i));
    }
    return extreme.value_or(0);
}

} // namespace

// Counts numbers: number and logical arguments, texts that read as numbers, numeric area cells.
void FnCount(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double count = 0;
    for (const TGdFormulaValue& arg : args) {
        switch (arg.Kind) {
        case fvkNumber:
        case fvkBoolean: ++count; break;
        case fvkString:
            if (TextNumber(arg.Text)) ++count;
            break;
        case fvkArea: count += static_cast<double>(caller.Engine.AreaNumbers(arg, caller.Position).size()); break;
        default: break;
        }
    }
    result = TGdFormulaValue::FromNumber(count);
}

void FnSum(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(SumArguments(caller, args).Sum);
}

void FnAverage(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const TSumAndCount total = SumArguments(caller, args);
    result = total.Count == 0 ? TGdFormulaValue::FromError(TGdFormulaError::feDiv0)
                              : TGdFormulaValue::FromNumber(total.Sum / total.Count);
}

void FnMin(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(Extreme(caller, args, [](double a, double b) { return a < b; }));
}

void FnMax(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(Extreme(caller, args, [](double a, double b) { return a > b; }));
}
