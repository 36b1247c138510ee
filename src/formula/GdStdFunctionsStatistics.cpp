// Statistical functions over the numbers of their arguments: numbers, logicals and texts that read
// as numbers, and the numeric cells of areas; other texts and empty cells are left out, errors
// raised. AVERAGEA, MAXA and MINA count texts and logicals too.
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaOperators.h"
#include "formula/GdFunctionNumbers.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

using enum TGdFuncParamType;
using enum TGdFormulaValueKind;

std::vector<double> Numbers(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    std::vector<double> numbers;
    ForEachNumber(caller, args, [&numbers](double number) { numbers.push_back(number); });
    return numbers;
}

void FnMedian(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    std::vector<double> numbers = Numbers(caller, args);
    if (numbers.empty()) Raise(TGdFormulaError::feNum);
    const std::size_t middle = numbers.size() / 2;
    std::nth_element(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(middle), numbers.end());
    const double upper = numbers[middle];
    if (numbers.size() % 2 == 1) return SetNumber(result, upper);
    const double lower = *std::max_element(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(middle));
    SetNumber(result, lower + (upper - lower) / 2);
}

// The most frequent number; of equally frequent ones, the first met. None repeated gives "#N/A".
void FnMode(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const std::vector<double> numbers = Numbers(caller, args);
    std::unordered_map<double, std::size_t> counts;
    for (const double number : numbers) ++counts[number];
    std::size_t best = 1;
    double mode = 0;
    for (const double number : numbers) {
        const std::size_t count = counts[number];
        if (count > best) {
            best = count;
            mode = number;
        }
    }
    if (best < 2) Raise(TGdFormulaError::feNA);
    SetNumber(result, mode);
}

// The sum of squared deviations from the mean, divided by n (population) or n - 1 (sample).
double Variance(TGdFormulaFunctionCaller& caller, TGdArgs args, bool sample)
{
    const std::vector<double> numbers = Numbers(caller, args);
    const double n = static_cast<double>(numbers.size());
    if (n < (sample ? 2 : 1)) Raise(TGdFormulaError::feDiv0);
    double sum = 0;
    for (const double number : numbers) sum += number;
    const double mean = sum / n;
    double squares = 0;
    for (const double number : numbers) squares += (number - mean) * (number - mean);
    return CheckedNumber(squares / (sample ? n - 1 : n));
}

void FnVar(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, Variance(caller, args, true));
}

void FnVarP(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, Variance(caller, args, false));
}

void FnStDev(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::sqrt(Variance(caller, args, true)));
}

void FnStDevP(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::sqrt(Variance(caller, args, false)));
}

// LARGE and SMALL: the k-th number from the top or the bottom; k is rounded up, and one outside
// 1 to the count gives "#NUM!".
template <typename Order>
void NthNumber(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result, Order order)
{
    std::vector<double> numbers = Numbers(caller, args.first(1));
    const double k = std::ceil(NumberArg(args, 1));
    if (k < 1 || k > static_cast<double>(numbers.size())) Raise(TGdFormulaError::feNum);
    const auto nth = numbers.begin() + static_cast<std::ptrdiff_t>(k - 1);
    std::nth_element(numbers.begin(), nth, numbers.end(), order);
    SetNumber(result, *nth);
}

void FnLarge(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    NthNumber(caller, args, result, std::greater<double>());
}

void FnSmall(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    NthNumber(caller, args, result, std::less<double>());
}

// The values of AVERAGEA, MAXA and MINA: as the other statistical functions take them, and also
// every text (0) and logical (1 or 0) inside an area; empty cells are left out.
std::vector<double> ValuesA(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    std::vector<double> numbers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const TGdFormulaValue& arg = args[i];
        if (!arg.Is(fvkArea)) {
            const std::size_t before = numbers.size();
            ForEachNumber(caller, args.subspan(i, 1), [&numbers](double number) { numbers.push_back(number); });
            if (arg.Is(fvkString) && numbers.size() == before) numbers.push_back(0);
            continue;
        }
        caller.Engine.VisitValues(arg, caller.Position, [&numbers](std::int32_t, std::int32_t, const TGdFormulaValue& value) {
            switch (value.Kind) {
            case fvkNumber: numbers.push_back(value.Number); break;
            case fvkBoolean: numbers.push_back(value.Boolean ? 1 : 0); break;
            case fvkString: numbers.push_back(0); break;
            case fvkError: throw EGridFormula(value.Error);
            default: break;
            }
            return true;
        });
    }
    return numbers;
}

void FnAverageA(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const std::vector<double> numbers = ValuesA(caller, args);
    if (numbers.empty()) Raise(TGdFormulaError::feDiv0);
    double sum = 0;
    for (const double number : numbers) sum += number;
    SetNumber(result, sum / static_cast<double>(numbers.size()));
}

// MAXA and MINA of no values give 0.
void FnMaxA(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const std::vector<double> numbers = ValuesA(caller, args);
    SetNumber(result, numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end()));
}

void FnMinA(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const std::vector<double> numbers = ValuesA(caller, args);
    SetNumber(result, numbers.empty() ? 0 : *std::min_element(numbers.begin(), numbers.end()));
}

// RANK(number, reference, order): 1 plus the count of numbers of the reference above it (order 0
// or left out) or below it (any other order); ties share a rank. A number not among them gives
// "#N/A".
void FnRank(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const double number = NumberArg(args, 0);
    if (!args[1].Is(fvkArea) && !args[1].Is(fvkRef)) Raise(TGdFormulaError::feValue);
    const TGdFormulaValue& ref = args[1];
    const TGdFormulaValue area = ref.Is(fvkRef) ? TGdFormulaValue::AreaRef(ref.SheetIndex, ref.Col, ref.Row, ref.Col, ref.Row) : ref;
    const bool ascending = args.size() > 2 && NumberArg(args, 2) != 0;
    bool found = false;
    double rank = 1;
    for (const double other : caller.Engine.AreaNumbers(area, caller.Position)) {
        found = found || other == number;
        if (ascending ? other < number : other > number) ++rank;
    }
    if (!found) Raise(TGdFormulaError::feNA);
    SetNumber(result, rank);
}

} // namespace

const TGdStdFunctionTable& StatisticsFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {12, u"STDEV", 1, 30, {ptVar}, ptNumber, u"估算基于给定样本的标准偏差（忽略样本中的逻辑值及文本）", FnStDev},
        {46, u"VAR", 1, 30, {ptVar}, ptNumber, u"估算基于给定样本的方差（忽略样本中的逻辑值及文本）", FnVar},
        {193, u"STDEVP", 1, 30, {ptVar}, ptNumber, u"计算基于给定的样本总体的标准偏差（忽略逻辑值及文本）", FnStDevP},
        {194, u"VARP", 1, 30, {ptVar}, ptNumber, u"计算基于整个样本总体的方差（忽略样本总体中的逻辑值及文本）", FnVarP},
        {216, u"RANK", 2, 3, {ptNumber, ptRef, ptNumber}, ptNumber, u"返回某数字在一列数字中相对于其他数值的大小排位", FnRank},
        {227, u"MEDIAN", 1, 30, {ptVar}, ptNumber, u"返回一组数的中值", FnMedian},
        {325, u"LARGE", 2, 2, {ptVar, ptNumber}, ptNumber, u"返回数据组中第k个最大值", FnLarge},
        {326, u"SMALL", 2, 2, {ptVar, ptNumber}, ptNumber, u"返回数据组中第k个最小值", FnSmall},
        {361, u"AVERAGEA", 1, 30, {ptVar}, ptNumber, u"返回所有参数的平均值，文本及逻辑值FALSE计为0，逻辑值TRUE计为1", FnAverageA},
        {362, u"MAXA", 1, 30, {ptVar}, ptNumber, u"返回一组参数中的最大值，不忽略逻辑值和文本（文本计为0）", FnMaxA},
        {363, u"MINA", 1, 30, {ptVar}, ptNumber, u"返回一组参数中的最小值，不忽略逻辑值和文本（文本计为0）", FnMinA},
        {330, u"MODE", 1, 30, {ptVar}, ptNumber, u"返回一组数据或数据区域中的众数（出现频率最高的数）", FnMode},
    };
    return table;
}
