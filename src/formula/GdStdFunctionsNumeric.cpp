// Further mathematical functions: rounding to a multiple or a digit, integer arithmetic, logarithms,
// angles and random numbers. An overflow or an undefined result gives "#NUM!".
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaOperators.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

using enum TGdFuncParamType;

// A quotient or a scaled number as the user reads it: rounded to 15 significant digits, so that
// 0.3/0.1 counts as 3 and not as 2.9999999999999996 when it is rounded down.
double Readable(double number)
{
    if (!std::isfinite(number)) return number;
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", number);
    return std::strtod(text, nullptr);
}

// Rounds to a number of digits (negative: tens, hundreds...) with a rounding of whole numbers
// (std::trunc toward zero, or away from zero).
template <typename Whole>
double RoundDigits(double number, std::int32_t digits, Whole whole)
{
    const double scale = std::pow(10.0, std::abs(digits));
    const double scaled = Readable(digits >= 0 ? number * scale : number / scale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p52) return number; // no fraction left to round
    const double rounded = whole(scaled);
    return digits >= 0 ? rounded / scale : rounded * scale;
}

double AwayFromZero(double number)
{
    return number < 0 ? -std::ceil(-number) : std::ceil(number);
}

std::int32_t DigitsArg(TGdArgs args, std::size_t i)
{
    return args.size() > i ? static_cast<std::int32_t>(std::clamp(std::trunc(NumberArg(args, i)), -308.0, 308.0)) : 0;
}

void FnRoundUp(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, RoundDigits(NumberArg(args, 0), DigitsArg(args, 1), AwayFromZero));
}

void FnRoundDown(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, RoundDigits(NumberArg(args, 0), DigitsArg(args, 1), [](double x) { return std::trunc(x); }));
}

// Rounds to a multiple of significance: CEILING and FLOOR need a number and a significance of the
// same sign (or a number of 0); the multiple is taken on the number's magnitude.
template <typename Whole>
double RoundToMultiple(double number, double significance, Whole whole)
{
    if (number == 0) return 0;
    if ((number > 0) != (significance > 0)) Raise(TGdFormulaError::feNum);
    return whole(Readable(number / significance)) * significance;
}

void FnCeiling(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double number = NumberArg(args, 0);
    const double significance = NumberArg(args, 1);
    if (significance == 0) return SetNumber(result, 0);
    SetNumber(result, RoundToMultiple(number, significance, [](double x) { return std::ceil(x); }));
}

void FnFloor(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double number = NumberArg(args, 0);
    const double significance = NumberArg(args, 1);
    if (significance == 0 && number != 0) Raise(TGdFormulaError::feDiv0);
    SetNumber(result, RoundToMultiple(number, significance, [](double x) { return std::floor(x); }));
}

// To the nearest multiple, a half away from zero.
void FnMRound(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double number = NumberArg(args, 0);
    const double multiple = NumberArg(args, 1);
    if (multiple == 0) return SetNumber(result, 0);
    SetNumber(result, RoundToMultiple(number, multiple, [](double x) { return std::round(x); }));
}

// Away from zero to the next even (or odd) whole number.
double NextOfParity(double number, bool odd)
{
    const double magnitude = AwayFromZero(std::fabs(number));
    double whole = magnitude;
    if ((std::fmod(whole, 2.0) == 1) != odd) whole += 1;
    return number < 0 ? -whole : whole;
}

void FnEven(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, NextOfParity(NumberArg(args, 0), false));
}

void FnOdd(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, NextOfParity(NumberArg(args, 0), true));
}

// The remainder has the divisor's sign.
void FnMod(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double number = NumberArg(args, 0);
    const double divisor = NumberArg(args, 1);
    if (divisor == 0) Raise(TGdFormulaError::feDiv0);
    double remainder = std::fmod(number, divisor);
    if (remainder != 0 && (remainder < 0) != (divisor < 0)) remainder += divisor;
    SetNumber(result, remainder);
}

void FnQuotient(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double divisor = NumberArg(args, 1);
    if (divisor == 0) Raise(TGdFormulaError::feDiv0);
    SetNumber(result, std::trunc(Readable(NumberArg(args, 0) / divisor)));
}

// The whole numbers GCD and LCM take, from numbers and areas: negative ones and ones past 2^53
// give "#NUM!".
std::vector<double> WholeArguments(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    std::vector<double> numbers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].Is(TGdFormulaValueKind::fvkArea)) {
            const std::vector<double> area = caller.Engine.AreaNumbers(args[i], caller.Position);
            numbers.insert(numbers.end(), area.begin(), area.end());
        } else {
            numbers.push_back(NumberArg(args, i));
        }
    }
    for (double& number : numbers) {
        if (number < 0 || number >= 0x1p53) Raise(TGdFormulaError::feNum);
        number = std::trunc(number);
    }
    return numbers;
}

double Gcd(double a, double b)
{
    while (b != 0) {
        const double r = std::fmod(a, b);
        a = b;
        b = r;
    }
    return a;
}

void FnGcd(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double gcd = 0;
    for (const double number : WholeArguments(caller, args)) gcd = Gcd(gcd, number);
    SetNumber(result, gcd);
}

void FnLcm(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double lcm = 1;
    for (const double number : WholeArguments(caller, args)) {
        if (number == 0) return SetNumber(result, 0);
        lcm = lcm / Gcd(lcm, number) * number;
    }
    SetNumber(result, lcm);
}

void FnFact(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double n = std::trunc(NumberArg(args, 0));
    if (n < 0) Raise(TGdFormulaError::feNum);
    if (n > 170) Raise(TGdFormulaError::feNum); // beyond the largest double
    double fact = 1;
    for (int i = 2; i <= static_cast<int>(n); ++i) fact *= i;
    SetNumber(result, fact);
}

// The product runs over the smaller of k and n - k; it passes the largest double after at most
// about a thousand factors, each at least 2 on average, so it ends quickly for any n.
void FnCombin(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double n = std::trunc(NumberArg(args, 0));
    const double k = std::trunc(NumberArg(args, 1));
    if (n < 0 || k < 0 || n < k) Raise(TGdFormulaError::feNum);
    const double smaller = std::min(k, n - k);
    double combin = 1;
    for (double i = 1; i <= smaller; ++i) {
        combin = combin * (n - smaller + i) / i;
        if (!std::isfinite(combin)) Raise(TGdFormulaError::feNum);
    }
    SetNumber(result, std::round(combin));
}

void FnLog(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double number = NumberArg(args, 0);
    const double base = args.size() > 1 ? NumberArg(args, 1) : 10;
    if (number <= 0 || base <= 0) Raise(TGdFormulaError::feNum);
    if (base == 1) Raise(TGdFormulaError::feDiv0);
    SetNumber(result, base == 10 ? std::log10(number) : std::log(number) / std::log(base));
}

void FnRadians(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, NumberArg(args, 0) * std::numbers::pi / 180);
}

void FnDegrees(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, NumberArg(args, 0) * 180 / std::numbers::pi);
}

void FnAsin(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::asin(NumberArg(args, 0)));
}

void FnAcos(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::acos(NumberArg(args, 0)));
}

// ATAN2(x, y): the angle of the point (x, y).
void FnAtan2(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double x = NumberArg(args, 0);
    const double y = NumberArg(args, 1);
    if (x == 0 && y == 0) Raise(TGdFormulaError::feDiv0);
    SetNumber(result, std::atan2(y, x));
}

void FnRand(TGdFormulaFunctionCaller& caller, TGdArgs, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(caller.Engine.Random().Next());
}

} // namespace

const TGdStdFunctionTable& MathFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {39, u"MOD", 2, 2, {ptNumber, ptNumber}, ptNumber, u"返回两数相除的余数，结果的正负号与除数相同", FnMod},
        {63, u"RAND", 0, 0, {ptNumber}, ptNumber, u"返回大于等于0且小于1的均匀分布随机数，每次计算时都返回新的值", FnRand, ftVolatile},
        {97, u"ATAN2", 2, 2, {ptNumber, ptNumber}, ptNumber, u"根据给定的X轴及Y轴坐标值，返回反正切值，返回值在-pi到pi之间", FnAtan2},
        {98, u"ASIN", 1, 1, {ptNumber}, ptNumber, u"返回一个弧度的反正弦，返回值在-pi/2到pi/2之间", FnAsin},
        {99, u"ACOS", 1, 1, {ptNumber}, ptNumber, u"返回一个弧度的反余弦，返回值在0到pi之间", FnAcos},
        {109, u"LOG", 1, 2, {ptNumber, ptNumber}, ptNumber, u"根据给定的底数返回数字的对数，底数默认为10 LOG(number, base)", FnLog},
        {184, u"FACT", 1, 1, {ptNumber}, ptNumber, u"返回一个数的阶乘，即1*2*3*...*该数", FnFact},
        {197, u"TRUNC", 1, 2, {ptNumber, ptNumber}, ptNumber, u"将数字截为整数或保留指定位数的小数", FnRoundDown},
        {212, u"ROUNDUP", 2, 2, {ptNumber, ptNumber}, ptNumber, u"向绝对值增大的方向舍入数字", FnRoundUp},
        {213, u"ROUNDDOWN", 2, 2, {ptNumber, ptNumber}, ptNumber, u"向绝对值减小的方向舍入数字", FnRoundDown},
        {276, u"COMBIN", 2, 2, {ptNumber, ptNumber}, ptNumber, u"返回从给定元素数目的集合中提取若干元素的组合数", FnCombin},
        {279, u"EVEN", 1, 1, {ptNumber}, ptNumber, u"将正数向上舍入、负数向下舍入为最接近的偶数", FnEven},
        {285, u"FLOOR", 2, 2, {ptNumber, ptNumber}, ptNumber, u"将参数向下舍入为最接近的指定基数的倍数", FnFloor},
        {288, u"CEILING", 2, 2, {ptNumber, ptNumber}, ptNumber, u"将参数向上舍入为最接近的指定基数的倍数", FnCeiling},
        {298, u"ODD", 1, 1, {ptNumber}, ptNumber, u"将正数向上舍入、负数向下舍入为最接近的奇数", FnOdd},
        {342, u"RADIANS", 1, 1, {ptNumber}, ptNumber, u"将角度转为弧度", FnRadians},
        {343, u"DEGREES", 1, 1, {ptNumber}, ptNumber, u"将弧度转换成角度", FnDegrees},
        {1004, u"MROUND", 2, 2, {ptNumber, ptNumber}, ptNumber, u"返回一个舍入到所需倍数的数字", FnMRound},
        {1005, u"QUOTIENT", 2, 2, {ptNumber, ptNumber}, ptNumber, u"返回除法的整数部分", FnQuotient},
        {1006, u"GCD", 1, 30, {ptVar}, ptNumber, u"返回最大公约数", FnGcd},
        {1007, u"LCM", 1, 30, {ptVar}, ptNumber, u"返回最小公倍数", FnLcm},
    };
    return table;
}
