// Logic and information functions: AND, OR, NOT, IFERROR, the IS functions, N, T, NA and TYPE.
// Their arguments arrive unconverted, so they see empty cells, texts and error values as they are.
#include "core/GdFormulaStrings.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"

#include <cmath>
#include <optional>

namespace {

using enum TGdFuncParamType;
using enum TGdFormulaValueKind;

void SetBoolean(TGdFormulaValue& result, bool value)
{
    result = TGdFormulaValue::FromBoolean(value);
}

// The logical values AND and OR combine: numbers (0 is FALSE), logicals, the texts "TRUE" and
// "FALSE", and the numbers of areas; other texts and empty cells are left out, errors raised.
// Nothing to combine gives "#VALUE!".
template <typename Combine>
void CombineLogicals(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result, bool start,
                     Combine combine)
{
    // Stays empty until some argument yields a logical. Each logical is then folded with the
    // result so far, and start seeds the first fold. For example, AND(1, "x", TRUE) skips "x" and
    // gives true && true, then true && true, which is TRUE.
    std::optional<bool> combined;
    const auto take = [&](bool value) { combined = combine(combined.value_or(start), value); };
    for (const TGdFormulaValue& arg : args) {
        switch (arg.Kind) {
        case fvkNumber: take(arg.Number != 0); break;
        case fvkBoolean: take(arg.Boolean); break;
        case fvkString:
            // The comparison ignores ASCII case, so "true" and "False" count. Any other text
            // matches neither test and adds nothing.
            if (EqualsIgnoringAsciiCase(arg.Text, u"TRUE")) take(true);
            if (EqualsIgnoringAsciiCase(arg.Text, u"FALSE")) take(false);
            break;
        case fvkArea:
            // Each number the engine reports for the area counts as a logical, nonzero as TRUE.
            for (const double number : caller.Engine.AreaNumbers(arg, caller.Position)) take(number != 0);
            break;
        // The first error argument ends the call with that error, whatever was combined before it.
        case fvkError: throw EGridFormula(arg.Error);
        default: break;
        }
    }
    // AND("x") or an argument list of only empty cells lands here.
    if (!combined) throw EGridFormula(TGdFormulaError::feValue);
    SetBoolean(result, *combined);
}

void FnTrue(TGdFormulaFunctionCaller&, TGdArgs, TGdFormulaValue& result)
{
    SetBoolean(result, true);
}

void FnFalse(TGdFormulaFunctionCaller&, TGdArgs, TGdFormulaValue& result)
{
    SetBoolean(result, false);
}

void FnAnd(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    // start is true because true && v equals v, so the first logical decides alone.
    CombineLogicals(caller, args, result, true, [](bool a, bool b) { return a && b; });
}

void FnOr(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    // start is false because false || v equals v.
    CombineLogicals(caller, args, result, false, [](bool a, bool b) { return a || b; });
}

void FnNot(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, !BooleanArg(args, 0));
}

// A value that is no single value (an area) gives "#VALUE!" where a result is passed on.
TGdFormulaValue Passed(const TGdFormulaValue& value)
{
    // A single-cell reference gives "#VALUE!" too, not just an area. Plain values pass through
    // unchanged.
    return value.Is(fvkArea) || value.Is(fvkRef) ? TGdFormulaValue::FromError(TGdFormulaError::feValue) : value;
}

void FnIfError(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // An area or reference as the first argument becomes "#VALUE!" before the test, so IFERROR
    // returns the fallback for it.
    const TGdFormulaValue value = Passed(args[0]);
    // The fallback is filtered the same way, so an area given as the fallback also yields
    // "#VALUE!".
    result = value.Is(fvkError) ? Passed(args[1]) : value;
}

void FnIsBlank(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // Only an empty cell is blank. A text of length zero is fvkString and gives FALSE.
    SetBoolean(result, args[0].Is(fvkNull));
}

void FnIsNumber(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, args[0].Is(fvkNumber));
}

void FnIsText(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, args[0].Is(fvkString));
}

void FnIsNonText(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // TRUE for every kind but text, so numbers, empty cells, logicals and errors all count as
    // nontext.
    SetBoolean(result, !args[0].Is(fvkString));
}

void FnIsLogical(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, args[0].Is(fvkBoolean));
}

void FnIsError(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, args[0].Is(fvkError));
}

void FnIsErr(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // Every error except #N/A counts, which makes ISERR and ISNA complementary among error values.
    SetBoolean(result, args[0].Is(fvkError) && args[0].Error != TGdFormulaError::feNA);
}

void FnIsNa(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, args[0].Is(fvkError) && args[0].Error == TGdFormulaError::feNA);
}

// ISODD and ISEVEN read numbers, numeric texts and empty cells (0), the whole part of them;
// logicals and other texts give "#VALUE!".
bool IsEvenNumber(const TGdFormulaValue& value)
{
    double number = 0;
    switch (value.Kind) {
    // An empty cell keeps number at 0 and so counts as even.
    case fvkNull: break;
    case fvkNumber: number = value.Number; break;
    case fvkString: number = ValueAsFloat(value); break;
    case fvkError: throw EGridFormula(value.Error);
    default: throw EGridFormula(TGdFormulaError::feValue);
    }
    // std::fmod keeps the sign of the dividend, so negative odd numbers give -1, which is still
    // nonzero. For example, -3.7 truncates to -3 and fmod gives -1, so it is odd. 4.9 truncates to
    // 4 and fmod gives 0, so it is even.
    return std::fmod(std::trunc(number), 2.0) == 0;
}

void FnIsOdd(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, !IsEvenNumber(args[0]));
}

void FnIsEven(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetBoolean(result, IsEvenNumber(args[0]));
}

void FnN(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const TGdFormulaValue& value = args[0];
    switch (value.Kind) {
    // Numbers and errors are returned as they are. Every other kind, such as text, an empty cell
    // or an area, falls to 0 below.
    case fvkNumber: result = value; break;
    case fvkBoolean: result = TGdFormulaValue::FromNumber(value.Boolean ? 1 : 0); break;
    case fvkError: result = value; break;
    default: result = TGdFormulaValue::FromNumber(0); break;
    }
}

void FnT(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const TGdFormulaValue& value = args[0];
    // Numbers, logicals, empty cells and areas all give an empty text. Errors pass through like
    // texts.
    result = value.Is(fvkString) || value.Is(fvkError) ? value : TGdFormulaValue::FromText({});
}

void FnNa(TGdFormulaFunctionCaller&, TGdArgs, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromError(TGdFormulaError::feNA);
}

// 1 number (an empty cell too), 2 text, 4 logical, 16 error, 64 an area.
void FnType(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    // The default of 1 covers every kind not listed below, such as numbers, empty cells and
    // single-cell references.
    double type = 1;
    switch (args[0].Kind) {
    case fvkString: type = 2; break;
    case fvkBoolean: type = 4; break;
    case fvkError: type = 16; break;
    case fvkArea:
    // Arrays share the area code 64.
    case fvkArray: type = 64; break;
    default: break;
    }
    result = TGdFormulaValue::FromNumber(type);
}

} // namespace

const TGdStdFunctionTable& InfoFunctionTable()
{
    // Each entry gives the function number, name, minimum and maximum argument counts, parameter
    // types, result type, description, body and, for some, flags. The static local is built once
    // on the first call and lives for the rest of the program, so the returned reference stays
    // valid. NA, TRUE and FALSE take no arguments. AND and OR take 1 to 30 arguments, and IFERROR
    // takes exactly 2.
    static const TGdStdFunctionTable table = {
        {2, u"ISNA", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否为#N/A，返回TRUE或FALSE", FnIsNa, ftTakesErrors},
        {3, u"ISERROR", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否为错误值（任何错误），返回TRUE或FALSE", FnIsError, ftTakesErrors},
        {10, u"NA", 0, 0, {ptVar}, ptVar, u"返回错误值#N/A（无法得到有效值）", FnNa},
        {34, u"TRUE", 0, 0, {ptVar}, ptBoolean, u"返回逻辑值TRUE", FnTrue},
        {35, u"FALSE", 0, 0, {ptVar}, ptBoolean, u"返回逻辑值FALSE", FnFalse},
        {36, u"AND", 1, 30, {ptVar}, ptBoolean, u"检查是否所有参数均为TRUE，如果所有参数值均为TRUE，则返回TRUE", FnAnd},
        {37, u"OR", 1, 30, {ptVar}, ptBoolean, u"如果任一参数值为TRUE，即返回TRUE；只有当所有参数值均为FALSE时才返回FALSE", FnOr},
        {38, u"NOT", 1, 1, {ptBoolean}, ptBoolean, u"对参数的逻辑值求反：参数为TRUE时返回FALSE；参数为FALSE时返回TRUE", FnNot},
        {86, u"TYPE", 1, 1, {ptVar}, ptNumber, u"以整数形式返回值的数据类型：数值=1；文字=2；逻辑值=4；错误值=16；数组=64", FnType, ftTakesErrors},
        {126, u"ISERR", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否为#N/A以外的错误值，返回TRUE或FALSE", FnIsErr, ftTakesErrors},
        {127, u"ISTEXT", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否为文本，返回TRUE或FALSE", FnIsText, ftTakesErrors},
        {128, u"ISNUMBER", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否为数值，返回TRUE或FALSE", FnIsNumber, ftTakesErrors},
        {129, u"ISBLANK", 1, 1, {ptVar}, ptBoolean, u"检查是否引用了空单元格，返回TRUE或FALSE", FnIsBlank, ftTakesErrors},
        {130, u"T", 1, 1, {ptVar}, ptString, u"检测给定值是否为文本，如果是文本按原样返回，如果不是文本则返回空文本", FnT},
        {131, u"N", 1, 1, {ptVar}, ptVar, u"将不是数值形式的值转换为数值形式：日期转换成序列值，TRUE转换成1，其他值转换成0", FnN},
        {190, u"ISNONTEXT", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否不是文本（空单元格不是文本），返回TRUE或FALSE", FnIsNonText, ftTakesErrors},
        {198, u"ISLOGICAL", 1, 1, {ptVar}, ptBoolean, u"检测一个值是否是逻辑值（TRUE或FALSE），返回TRUE或FALSE", FnIsLogical, ftTakesErrors},
        {1001, u"IFERROR", 2, 2, {ptVar, ptVar}, ptVar, u"如果表达式是一个错误，则返回value_if_error，否则返回表达式自身的值", FnIfError, ftTakesErrors},
        {1002, u"ISODD", 1, 1, {ptVar}, ptBoolean, u"如果数字为奇数则返回TRUE", FnIsOdd},
        {1003, u"ISEVEN", 1, 1, {ptVar}, ptBoolean, u"如果数字为偶数则返回TRUE", FnIsEven},
    };
    return table;
}
