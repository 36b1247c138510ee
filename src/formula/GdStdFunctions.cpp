/*
 * Builds the list of built-in functions. BasicFunctionTable holds the rows for the aggregates, IF,
 * ROW, COLUMN, the maths functions and a few text functions; the other families keep their own
 * tables. The TGdStdFunctionList constructor walks every table and places each row at its
 * file-format number. Each table is a function-local static built on its first call, so the
 * constructor can keep plain pointers to them.
 */
#include "formula/GdStdFunctions.h"

#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"

using enum TGdFuncParamType;

const TGdStdFunctionTable& BasicFunctionTable()
{
    // Built once, on the first call; later calls return the same table. Indices are neither
    // contiguous nor required to be ordered: they jump from 1 to 4 and from 32 to 229. A MaxArgs
    // of -1 accepts any number of arguments, and POWER's row at 1000 has an empty description.
    static const TGdStdFunctionTable table = {
        {0, u"COUNT", 1, -1, {ptVar}, ptNumber, u"返回包含数字的单元格的个数以及返回参数列表中的数字个数", FnCount, ftTakesErrors},
        {1, u"IF", 1, 3, {ptBoolean, ptVar, ptVar}, ptVar,
         u"判断是否满足某个条件，如果满足返回一个值，如果不满足返回另外一个值", FnIf, ftTakesErrors},
        {4, u"SUM", 1, -1, {ptVar}, ptNumber, u"计算单元格区域中所有数值的和", FnSum},
        {5, u"AVERAGE", 1, -1, {ptVar}, ptNumber, u"返回其参数的算术平均值", FnAverage},
        {6, u"MIN", 1, -1, {ptNumber}, ptNumber, u"返回一组数值中的最小值，忽略逻辑值及文本", FnMin},
        {7, u"MAX", 1, -1, {ptNumber}, ptNumber, u"返回一组数值中的最大值，忽略逻辑值及文本", FnMax},
        {8, u"ROW", 0, 1, {ptRef}, ptNumber, u"返回一个引用的行号", FnRow},
        {9, u"COLUMN", 0, 1, {ptRef}, ptNumber, u"返回一个引用的列号", FnColumn},
        {13, u"DOLLAR", 2, 2, {ptNumber, ptNumber}, ptString, u"按照货币格式及给定的小数位数，将数字转换成文本", FnDollar},
        {14, u"FIXED", 3, 3, {ptNumber, ptNumber, ptBoolean}, ptString,
         u"用定点小数格式将数值舍入成特定位数并返回带或不带千分位符的文本", FnFixed},
        {15, u"SIN", 1, 1, {ptNumber}, ptNumber, u"返回给定角度的正弦值", FnSin},
        {16, u"COS", 1, 1, {ptNumber}, ptNumber, u"返回给定角度的余弦值", FnCos},
        {17, u"TAN", 1, 1, {ptNumber}, ptNumber, u"返回给定角度的正切值", FnTan},
        {18, u"ATAN", 1, 1, {ptNumber}, ptNumber, u"返回反正切值，以弧度表示，大小在-pi/2到pi/2之间", FnAtan},
        {19, u"PI", 0, 0, {ptNumber}, ptNumber, u"返回圆周率Pi的值，3.14159265358979，精确到15位", FnPi},
        {20, u"SQRT", 1, 1, {ptNumber}, ptNumber, u"返回数值的平方根 SQTR(number)", FnSqrt},
        {21, u"EXP", 1, 1, {ptNumber}, ptNumber, u"返回e的n次方 EXP(number)", FnExp},
        {22, u"LN", 1, 1, {ptNumber}, ptNumber, u"返回给定数值的自然对数 LN(number)", FnLn},
        {23, u"LOG10", 1, 1, {ptNumber}, ptNumber, u"返回给定数值以10为底数的对数 LOG10(number)", FnLog10},
        {24, u"ABS", 1, 1, {ptNumber}, ptNumber, u"求绝对值 ABS(number)", FnAbs},
        {25, u"INT", 1, 1, {ptNumber}, ptNumber, u"将数值向下取整为最接近的整数", FnInt},
        {26, u"SIGN", 1, 1, {ptNumber}, ptNumber, u"返回数字的正负号：为正时，返回1；为0时，返回0； 为负时，返回-1", FnSign},
        {27, u"ROUND", 2, 2, {ptNumber, ptNumber}, ptNumber, u"按指定的位数对数值进行四舍五入 ROUND(nuber, num_digits)", FnRound},
        {30, u"REPT", 2, 2, {ptString, ptNumber}, ptString,
         u"根据指定次数重复文本。可用REPT在一个单元格中重复填写一个文本字符串 REPT(text, number_times)", FnRept},
        {31, u"MID", 3, 3, {ptString, ptNumber, ptNumber}, ptString,
         u"返回文本字符串中从指定位置开始的特定数目的字符，该数目由用户指定 MID(text, start_num, num_chars)", FnMid},
        {32, u"LEN", 1, 1, {ptString}, ptNumber, u"返回文本字符串中的字符个数 LEN(text)", FnLen},
        {229, u"SINH", 1, 1, {ptNumber}, ptNumber, u"返回双曲正弦值", FnSinh},
        {230, u"COSH", 1, 1, {ptNumber}, ptNumber, u"返回双曲余弦值", FnCosh},
        {231, u"TANH", 1, 1, {ptNumber}, ptNumber, u"返回双曲正切值", FnTanh},
        {232, u"ASINH", 1, 1, {ptNumber}, ptNumber, u"返回反双曲正弦值", FnAsinh},
        {233, u"ACOSH", 1, 1, {ptNumber}, ptNumber, u"返回反双曲余弦值", FnAcosh},
        {234, u"ATANH", 1, 1, {ptNumber}, ptNumber, u"返回反双曲正切值", FnAtanh},
        {1000, u"POWER", 2, 2, {ptNumber, ptNumber}, ptNumber, {}, FnPower},
    };
    // The reference stays valid for the rest of the program because the table is static.
    return table;
}

TGdStdFunctionList::TGdStdFunctionList()
{
    // The tables are walked in this order, and each one's rows in their own order.
    const TGdStdFunctionTable* const tables[] = {
        &BasicFunctionTable(),
        &MathFunctionTable(),
        &LookupFunctionTable(),
        &ConditionalFunctionTable(),
        &FinanceFunctionTable(),
        &InfoFunctionTable(),
        &TextFunctionTable(),
        &DateFunctionTable(),
        &StatisticsFunctionTable(),
    };
    // The record takes MaxArgs before MinArgs, the reverse of the row's order. Traits holds a
    // single value, so a function is volatile or takes errors but never both; ftPlain sets both
    // flags false.
    for (const TGdStdFunctionTable* table : tables)
        for (const TGdStdFunction& function : *table)
            Place(function.Index, {function.Name, function.ParamTypes, function.Implementation, function.MaxArgs,
                                   function.MinArgs, function.ResultType, function.Description,
                                   function.Traits == ftVolatile, function.Traits == ftTakesErrors});
}
