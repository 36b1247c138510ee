// Further mathematical functions: rounding to a multiple or a digit, integer arithmetic, logarithms,
// angles and random numbers.
#include "formula/GdCalcExpress.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"

namespace {

using enum TGdFuncParamType;

void FnRand(TGdFormulaFunctionCaller& caller, TGdArgs, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(caller.Engine.Random().Next());
}

} // namespace

const TGdStdFunctionTable& MathFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {63, u"RAND", 0, 0, {ptNumber}, ptNumber, u"返回大于等于0且小于1的均匀分布随机数，每次计算时都返回新的值", FnRand, ftVolatile},
    };
    return table;
}
