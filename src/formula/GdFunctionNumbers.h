#pragma once

// The numbers of a function's arguments, as PRODUCT, SUMSQ and NPV read them.
#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdStdFunctionBodies.h"

// Calls add with every number of the arguments: numbers, logicals and texts that read as
// numbers given directly, and the numeric cells of areas. Errors are raised.
template <typename Add>
void ForEachNumber(TGdFormulaFunctionCaller& caller, TGdArgs args, Add&& add)
{
    for (const TGdFormulaValue& arg : args) {
        switch (arg.Kind) {
        case TGdFormulaValueKind::fvkNumber: add(arg.Number); break;
        case TGdFormulaValueKind::fvkBoolean: add(arg.Boolean ? 1 : 0); break;
        case TGdFormulaValueKind::fvkString:
            if (const auto number = TextToFloat(arg.Text, FormulaDecimalSeparator)) add(*number);
            break;
        case TGdFormulaValueKind::fvkError: throw EGridFormula(arg.Error);
        case TGdFormulaValueKind::fvkArea:
            for (const double number : caller.Engine.AreaNumbers(arg, caller.Position)) add(number);
            break;
        default: break;
        }
    }
}
