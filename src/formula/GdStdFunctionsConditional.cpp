// SUMIF, COUNTIF, AVERAGEIF, SUMIFS, COUNTIFS, AVERAGEIFS, SUMPRODUCT, COUNTA, COUNTBLANK,
// PRODUCT and SUMSQ. Conditions are read from criteria texts; the cells that may meet them are
// found through the exact-match index of a long line when a condition asks for equality, else
// by a walk over the cells that exist. Cells that do not exist are empty: they count where a
// condition takes empty cells, and add nothing.
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaCriteria.h"
#include "formula/GdFormulaLines.h"
#include "formula/GdFormulaOperators.h"
#include "formula/GdFunctionNumbers.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"
#include "core/GdFormulaStrings.h"
#include "core/GdGridLimits.h"
#include "core/GdNumberText.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

using enum TGdFormulaValueKind;
using enum TGdFuncParamType;

// A position within the shape the ranges of one call share: row and column offsets.
using TPlace = std::pair<std::int32_t, std::int32_t>;

struct TShape {
    std::int64_t Rows;
    std::int64_t Cols;
    std::int64_t Size() const { return Rows * Cols; }
};

TShape ShapeOf(const TGdCellRect& rect)
{
    return {std::int64_t{rect.Bottom} - rect.Top + 1, std::int64_t{rect.Right} - rect.Left + 1};
}

// A range of one call: its reference and its rectangle.
struct TRange {
    TGdFormulaValue Reference;
    TGdCellRect Rect;

    TGdFormulaValue Read(TGdFormulaFunctionCaller& caller, TPlace place) const
    {
        return caller.Engine.ReadCell(Reference, caller.Position, Rect.Left + place.second, Rect.Top + place.first);
    }
    // The places of the existing cells, with their values, until visit returns false.
    void Visit(TGdFormulaFunctionCaller& caller, const std::function<bool(TPlace, const TGdFormulaValue&)>& visit) const
    {
        caller.Engine.VisitValues(Reference, caller.Position,
                                  [&](std::int32_t col, std::int32_t row, const TGdFormulaValue& value) {
                                      return visit({row - Rect.Top, col - Rect.Left}, value);
                                  });
    }
};

TRange RangeArg(const TGdFormulaValue& arg)
{
    const TGdCellRect rect = ReferenceRect(arg);
    return {TGdFormulaValue::AreaRef(arg.SheetIndex, rect.Left, rect.Top, rect.Right, rect.Bottom), rect};
}

// A range of the given shape starting where the argument does (SUMIF's sum range follows the
// shape of its criteria range); parts beyond the grid are cut off.
TRange RangeArg(const TGdFormulaValue& arg, TShape shape)
{
    TRange range = RangeArg(arg);
    const auto clip = [](std::int64_t last, std::int32_t limit) { return static_cast<std::int32_t>(std::min<std::int64_t>(last, limit - 1)); };
    range.Rect.Right = clip(range.Rect.Left + shape.Cols - 1, GdMaxClientCols);
    range.Rect.Bottom = clip(range.Rect.Top + shape.Rows - 1, GdMaxClientRows);
    range.Reference.Col2 = range.Rect.Right;
    range.Reference.Row2 = range.Rect.Bottom;
    return range;
}

struct TCondition {
    TRange Range;
    TGdFormulaCriterion Criterion;
};

// The conditions of one call over ranges of one shape.
class TConditions {
public:
    TConditions(TGdFormulaFunctionCaller& caller, TShape shape) : FCaller(caller), FShape(shape) {}

    void Add(const TGdFormulaValue& range, const TGdFormulaValue& criterion)
    {
        if (criterion.Is(fvkArea)) throw EGridFormula(TGdFormulaError::feValue);
        TRange read = RangeArg(range);
        const TShape shape = ShapeOf(read.Rect);
        if (shape.Rows != FShape.Rows || shape.Cols != FShape.Cols) throw EGridFormula(TGdFormulaError::feValue);
        FConditions.push_back({std::move(read), TGdFormulaCriterion(criterion)});
    }

    bool HoldAt(TPlace place, const TCondition* except = nullptr) const
    {
        for (const TCondition& condition : FConditions)
            if (&condition != except && !condition.Criterion.Matches(condition.Range.Read(FCaller, place))) return false;
        return true;
    }

    // A condition that empty cells do not meet: the places meeting it are found among existing
    // cells. None when every condition takes empty cells.
    const TCondition* Driver() const
    {
        for (const TCondition& condition : FConditions)
            if (!condition.Criterion.MatchesEmpty()) return &condition;
        return nullptr;
    }

    // The places meeting every condition, found from the driver's candidates, in row order.
    std::vector<TPlace> Places(const TCondition& driver) const
    {
        std::vector<TPlace> candidates = Candidates(driver);
        std::erase_if(candidates, [&](TPlace place) { return !HoldAt(place, &driver); });
        return candidates;
    }

    // The places of existing cells in any of the condition ranges.
    std::set<TPlace> ExistingPlaces() const
    {
        std::set<TPlace> places;
        for (const TCondition& condition : FConditions)
            condition.Range.Visit(FCaller, [&places](TPlace place, const TGdFormulaValue&) {
                places.insert(place);
                return true;
            });
        return places;
    }

private:
    std::vector<TPlace> Candidates(const TCondition& driver) const
    {
        std::vector<TPlace> places;
        const TGdCellRect& rect = driver.Range.Rect;
        const std::optional<TGdFormulaValue> key = driver.Criterion.IndexKey();
        const bool column = rect.Left == rect.Right;
        if (key && (column || rect.Top == rect.Bottom) && FShape.Size() >= IndexedLineLength) {
            const TGdLineSearch search(FCaller, driver.Range.Reference.SheetIndex, rect);
            search.Index().ForEachMatch(*key, true, [&](std::int32_t offset) {
                places.push_back(column ? TPlace{offset, 0} : TPlace{0, offset});
                return true;
            });
            return places;
        }
        driver.Range.Visit(FCaller, [&](TPlace place, const TGdFormulaValue& value) {
            if (driver.Criterion.Matches(value)) places.push_back(place);
            return true;
        });
        return places;
    }

    TGdFormulaFunctionCaller& FCaller;
    TShape FShape;
    std::vector<TCondition> FConditions;
};

std::int64_t CountMatches(const TConditions& conditions, TShape shape)
{
    if (const TCondition* driver = conditions.Driver()) return static_cast<std::int64_t>(conditions.Places(*driver).size());
    const std::set<TPlace> existing = conditions.ExistingPlaces();
    std::int64_t count = shape.Size() - static_cast<std::int64_t>(existing.size());
    for (const TPlace& place : existing) count += conditions.HoldAt(place);
    return count;
}

struct TSumCount {
    double Sum = 0;
    std::int64_t Count = 0;
};

// The numbers of the value range at the places meeting every condition.
TSumCount SumMatches(TGdFormulaFunctionCaller& caller, const TConditions& conditions, const TRange& values)
{
    TSumCount total;
    const auto add = [&total](const TGdFormulaValue& value) {
        if (!value.Is(fvkNumber)) return;
        total.Sum += value.Number;
        ++total.Count;
    };
    if (const TCondition* driver = conditions.Driver()) {
        for (const TPlace& place : conditions.Places(*driver)) add(values.Read(caller, place));
    } else {
        std::vector<std::pair<TPlace, double>> numbers;
        values.Visit(caller, [&numbers](TPlace place, const TGdFormulaValue& value) {
            if (value.Is(fvkNumber)) numbers.push_back({place, value.Number});
            return true;
        });
        for (const auto& [place, number] : numbers)
            if (conditions.HoldAt(place)) add(TGdFormulaValue::FromNumber(number));
    }
    total.Sum = CheckedNumber(total.Sum);
    return total;
}

TGdFormulaValue Average(const TSumCount& total)
{
    if (total.Count == 0) return TGdFormulaValue::FromError(TGdFormulaError::feDiv0);
    return TGdFormulaValue::FromNumber(total.Sum / static_cast<double>(total.Count));
}

// SUMIF and AVERAGEIF: one condition; the values are the range itself or a range of its shape.
TSumCount SumIf(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    const TRange range = RangeArg(args[0]);
    const TShape shape = ShapeOf(range.Rect);
    TConditions conditions(caller, shape);
    conditions.Add(args[0], args[1]);
    return SumMatches(caller, conditions, args.size() > 2 ? RangeArg(args[2], shape) : range);
}

// SUMIFS and AVERAGEIFS: the value range, then pairs of a range of its shape and a criterion.
TSumCount SumIfs(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    if (args.size() % 2 == 0) throw EGridFormula(TGdFormulaError::feValue);
    const TRange values = RangeArg(args[0]);
    TConditions conditions(caller, ShapeOf(values.Rect));
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) conditions.Add(args[i], args[i + 1]);
    return SumMatches(caller, conditions, values);
}


// Parameter types alternating from the first given: what each argument of a call with up to
// 255 arguments arrives as.
std::vector<TGdFuncParamType> Alternating(std::vector<TGdFuncParamType> head, std::vector<TGdFuncParamType> pair)
{
    const std::size_t start = head.size();
    while (head.size() < 255) head.push_back(pair[(head.size() - start) % 2]);
    return head;
}

} // namespace

void FnSumIf(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(SumIf(caller, args).Sum);
}

void FnAverageIf(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = Average(SumIf(caller, args));
}

void FnCountIf(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const TShape shape = ShapeOf(ReferenceRect(args[0]));
    TConditions conditions(caller, shape);
    conditions.Add(args[0], args[1]);
    result = TGdFormulaValue::FromNumber(static_cast<double>(CountMatches(conditions, shape)));
}

void FnSumIfs(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromNumber(SumIfs(caller, args).Sum);
}

void FnAverageIfs(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    result = Average(SumIfs(caller, args));
}

// COUNTIFS: pairs of a range and a criterion, the ranges all of one shape.
void FnCountIfs(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    if (args.size() % 2 != 0) throw EGridFormula(TGdFormulaError::feValue);
    const TShape shape = ShapeOf(ReferenceRect(args[0]));
    TConditions conditions(caller, shape);
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) conditions.Add(args[i], args[i + 1]);
    result = TGdFormulaValue::FromNumber(static_cast<double>(CountMatches(conditions, shape)));
}

// SUMPRODUCT: the sum of the products of the cells at the same place of ranges of one shape
// (a single value is a range of one cell); cells that are not numbers count as 0, an error in
// any range is the result.
void FnSumProduct(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const auto scalarNumber = [](const TGdFormulaValue& value) -> double {
        if (value.Is(fvkError)) throw EGridFormula(value.Error);
        return value.Is(fvkNumber) ? value.Number : 0;
    };
    if (!args[0].Is(fvkArea) && !args[0].Is(fvkRef)) {
        double product = 1;
        for (const TGdFormulaValue& arg : args) {
            if (arg.Is(fvkArea) && ShapeOf(ReferenceRect(arg)).Size() != 1) throw EGridFormula(TGdFormulaError::feValue);
            product *= arg.Is(fvkArea) ? scalarNumber(caller.Engine.ReadCell(arg, caller.Position, arg.Col, arg.Row))
                                       : scalarNumber(arg);
        }
        result = TGdFormulaValue::FromNumber(CheckedNumber(product));
        return;
    }
    const TRange first = RangeArg(args[0]);
    const TShape shape = ShapeOf(first.Rect);
    std::vector<TRange> others;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!args[i].Is(fvkArea)) throw EGridFormula(TGdFormulaError::feValue);
        others.push_back(RangeArg(args[i]));
        const TShape other = ShapeOf(others.back().Rect);
        if (other.Rows != shape.Rows || other.Cols != shape.Cols) throw EGridFormula(TGdFormulaError::feValue);
    }
    std::vector<std::pair<TPlace, double>> numbers;
    first.Visit(caller, [&](TPlace place, const TGdFormulaValue& value) {
        const double number = scalarNumber(value);
        if (number != 0) numbers.push_back({place, number});
        return true;
    });
    double sum = 0;
    for (auto [place, product] : numbers) {
        for (const TRange& other : others) product *= scalarNumber(other.Read(caller, place));
        sum += product;
    }
    result = TGdFormulaValue::FromNumber(CheckedNumber(sum));
}

// COUNTA: the values that are not empty, errors and empty texts included.
void FnCountA(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double count = 0;
    for (const TGdFormulaValue& arg : args) {
        if (!arg.Is(fvkArea)) {
            count += !arg.Is(fvkNull);
            continue;
        }
        caller.Engine.VisitValues(arg, caller.Position, [&count](std::int32_t, std::int32_t, const TGdFormulaValue& value) {
            count += !value.Is(fvkNull);
            return true;
        });
    }
    result = TGdFormulaValue::FromNumber(count);
}

// COUNTBLANK: the empty cells of a range, cells holding an empty text included.
void FnCountBlank(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const TRange range = RangeArg(args[0]);
    std::int64_t filled = 0;
    range.Visit(caller, [&filled](TPlace, const TGdFormulaValue& value) {
        filled += !value.Is(fvkNull) && !(value.Is(fvkString) && value.Text.empty());
        return true;
    });
    result = TGdFormulaValue::FromNumber(static_cast<double>(ShapeOf(range.Rect).Size() - filled));
}

void FnProduct(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double product = 1;
    bool any = false;
    ForEachNumber(caller, args, [&](double number) {
        product *= number;
        any = true;
    });
    result = TGdFormulaValue::FromNumber(any ? CheckedNumber(product) : 0);
}

void FnSumSq(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double sum = 0;
    ForEachNumber(caller, args, [&sum](double number) { sum += number * number; });
    result = TGdFormulaValue::FromNumber(CheckedNumber(sum));
}

const TGdStdFunctionTable& ConditionalFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {169, u"COUNTA", 1, 255, {ptVar}, ptNumber, u"计算区域中非空单元格的个数", FnCountA},
        {183, u"PRODUCT", 1, 255, {ptVar}, ptNumber, u"计算所有参数的乘积", FnProduct},
        {224, u"SUMPRODUCT", 1, 255, {ptVar}, ptNumber, u"返回相应的数组或区域乘积的和", FnSumProduct},
        {314, u"SUMSQ", 1, 255, {ptVar}, ptNumber, u"返回所有参数的平方和", FnSumSq},
        {337, u"SUMIF", 2, 3, {ptRef, ptVar, ptRef}, ptNumber, u"对满足条件的单元格求和", FnSumIf},
        {338, u"COUNTIF", 2, 2, {ptRef, ptVar}, ptNumber, u"计算区域中满足给定条件的单元格的个数", FnCountIf},
        {339, u"COUNTBLANK", 1, 1, {ptRef}, ptNumber, u"计算区域中空单元格的个数", FnCountBlank},
        {1012, u"AVERAGEIF", 2, 3, {ptRef, ptVar, ptRef}, ptNumber, u"返回满足条件的单元格的算术平均值", FnAverageIf},
        {1013, u"SUMIFS", 3, 255, Alternating({ptRef}, {ptRef, ptVar}), ptNumber, u"对满足多个条件的单元格求和", FnSumIfs},
        {1014, u"COUNTIFS", 2, 255, Alternating({}, {ptRef, ptVar}), ptNumber, u"计算满足多个条件的单元格的个数", FnCountIfs},
        {1015, u"AVERAGEIFS", 3, 255, Alternating({ptRef}, {ptRef, ptVar}), ptNumber,
         u"返回满足多个条件的单元格的算术平均值", FnAverageIfs},
    };
    return table;
}
