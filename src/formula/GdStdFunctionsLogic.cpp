// IF, ROW and COLUMN.
#include "formula/GdStdFunctionBodies.h"

namespace {

// ROW and COLUMN of something that is not a reference (a cell that is gone).
[[noreturn]] void RaiseBadArgument()
{
    throw EGridFormula(TGdFormulaError::feUnknown, u"输入的公式有错误, 参数不正确");
}

const TGdFormulaValue& ReferenceArg(TGdArgs args)
{
    if (!args[0].Is(TGdFormulaValueKind::fvkRef) && !args[0].Is(TGdFormulaValueKind::fvkArea)) RaiseBadArgument();
    return args[0];
}

} // namespace

// All arguments were evaluated before the choice.
void FnIf(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    if (BooleanArg(args, 0))
        result = args.size() >= 2 ? args[1] : TGdFormulaValue::FromBoolean(true);
    else
        result = args.size() >= 3 ? args[2] : TGdFormulaValue::FromBoolean(false);
}

void FnRow(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const std::int32_t row = args.empty() ? caller.Position.Row : ReferenceArg(args).Row;
    result = TGdFormulaValue::FromNumber(row + 1.0);
}

void FnColumn(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const std::int32_t col = args.empty() ? caller.Position.Col : ReferenceArg(args).Col;
    result = TGdFormulaValue::FromNumber(col + 1.0);
}
