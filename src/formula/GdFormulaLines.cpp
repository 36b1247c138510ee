/*
 * Gives the lookup and conditional functions their shared argument readers and a line search.
 * TGdLineSearch wraps one row or column as an area value, walks its stored values through the
 * engine's VisitValues, and turns each cell position into an offset along the line. Exact scans
 * the line, or for lines of IndexedLineLength cells or more asks the engine's cached exact-match
 * index, which Index fills with the same walk. Approximate always scans.
 */
#include "formula/GdFormulaLines.h"

#include "core/GdNumberText.h"
#include "core/GdFormulaStrings.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdLookupIndex.h"
#include "formula/GdWildcard.h"

#include <algorithm>
#include <cmath>

namespace {

using enum TGdFormulaValueKind;

constexpr double WholeLimit = 1099511627776.0; // 2^40

// Kinds that approximate lookups compare with each other: numbers, texts, logicals.
int KindRank(const TGdFormulaValue& value)
{
    // Rank 0 covers null, errors and references: such a key finds nothing, and such cells are
    // skipped.
    switch (value.Kind) {
    case fvkNumber: return 1;
    case fvkString: return 2;
    case fvkBoolean: return 3;
    default: return 0;
    }
}

// The order of two values of one kind: numbers by value, texts ignoring case, FALSE before TRUE.
int CompareSameKind(const TGdFormulaValue& a, const TGdFormulaValue& b)
{
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (a.Kind) {
    case fvkNumber: return order(a.Number, b.Number);
    // Both texts are case folded on every call, so "apple" and "APPLE" compare equal.
    case fvkString: return order(FoldTextCase(a.Text), FoldTextCase(b.Text));
    case fvkBoolean: return order(a.Boolean, b.Boolean);
    default: return 0;
    }
}

} // namespace

TGdCellRect ReferenceRect(const TGdFormulaValue& reference)
{
    if (reference.Is(fvkRef)) return {reference.Col, reference.Row, reference.Col, reference.Row};
    if (reference.Is(fvkArea)) return {reference.Col, reference.Row, reference.Col2, reference.Row2};
    if (reference.Is(fvkError)) throw EGridFormula(reference.Error);
    throw EGridFormula(TGdFormulaError::feValue);
}

std::int64_t WholeArg(TGdArgs args, std::size_t i)
{
    // A missing argument raises #VALUE!, unlike a null one, which counts as 0.
    if (i >= args.size()) throw EGridFormula(TGdFormulaError::feValue);
    const TGdFormulaValue& arg = args[i];
    double number = 0;
    switch (arg.Kind) {
    case fvkNull: break;
    case fvkNumber: number = arg.Number; break;
    case fvkBoolean: number = arg.Boolean ? 1 : 0; break;
    case fvkString: {
        const auto parsed = TextToFloat(arg.Text, FormulaDecimalSeparator);
        if (!parsed) throw EGridFormula(TGdFormulaError::feValue);
        number = *parsed;
        break;
    }
    case fvkError: throw EGridFormula(arg.Error);
    default: throw EGridFormula(TGdFormulaError::feValue);
    }
    if (std::isnan(number)) throw EGridFormula(TGdFormulaError::feNum);
    // Truncation toward zero comes before the clamp: -3.7 gives -3 and 1e300 gives 2^40.
    return static_cast<std::int64_t>(std::clamp(std::trunc(number), -WholeLimit, WholeLimit));
}

bool FlagArg(TGdArgs args, std::size_t i)
{
    // A number is tested as it is, so 0.5 is TRUE. A text goes through WholeArg, where "0.5"
    // truncates to 0 and is FALSE.
    if (i < args.size() && args[i].Is(fvkBoolean)) return args[i].Boolean;
    if (i < args.size() && args[i].Is(fvkNumber)) return args[i].Number != 0;
    return WholeArg(args, i) != 0;
}

TGdLineSearch::TGdLineSearch(TGdFormulaFunctionCaller& caller, std::int32_t sheetIndex, const TGdCellRect& line)
    : FCaller(caller), FReference(TGdFormulaValue::AreaRef(sheetIndex, line.Left, line.Top, line.Right, line.Bottom)),
      FLine(line)
{
}

std::int64_t TGdLineSearch::Length() const
{
    // One of the two spans is 0, so a column from row 2 to row 11 has 0 + 9 + 1 = 10 cells. int64
    // keeps the sum from overflowing.
    return std::int64_t{FLine.Right} - FLine.Left + std::int64_t{FLine.Bottom} - FLine.Top + 1;
}

std::int32_t TGdLineSearch::Offset(std::int32_t col, std::int32_t row) const
{
    return (col - FLine.Left) + (row - FLine.Top);
}

void TGdLineSearch::Visit(const std::function<bool(std::int32_t offset, const TGdFormulaValue& value)>& visit) const
{
    FCaller.Engine.VisitValues(FReference, FCaller.Position,
                               [&](std::int32_t col, std::int32_t row, const TGdFormulaValue& value) {
                                   return visit(Offset(col, row), value);
                               });
}

const TGdLookupIndex& TGdLineSearch::Index() const
{
    // A reference with a negative sheet index uses the sheet of the formula being calculated.
    const std::int32_t sheet = FReference.SheetIndex >= 0 ? FReference.SheetIndex : FCaller.Position.SheetIndex;
    // The builder handed to the engine's cache fills an index with every visited value at its
    // offset, walking the whole line.
    return FCaller.Engine.LookupIndexes().Get(sheet, FLine, [this](TGdLookupIndex& index) {
        Visit([&index](std::int32_t offset, const TGdFormulaValue& value) {
            index.Add(offset, value);
            return true;
        });
    });
}

std::int32_t TGdLineSearch::Exact(const TGdFormulaValue& key) const
{
    // A text holding a wildcard character is matched with the pattern, even on long lines.
    // Non-text cells never match such a key.
    if (key.Is(fvkString) && key.Text.find_first_of(u"*?~") != WideString::npos) {
        const TGdWildcard pattern(key.Text);
        std::int32_t found = -1;
        Visit([&](std::int32_t offset, const TGdFormulaValue& value) {
            if (value.Is(fvkString) && pattern.Matches(value.Text)) found = offset;
            return found < 0;
        });
        return found;
    }
    // Null, error and reference keys find nothing.
    if (!key.Is(fvkNumber) && !key.Is(fvkString) && !key.Is(fvkBoolean)) return -1;
    if (Length() >= IndexedLineLength) return Index().First(key);
    std::int32_t found = -1;
    Visit([&](std::int32_t offset, const TGdFormulaValue& value) {
        // The kinds must agree, so the number 1 does not find the text "1".
        if (value.Kind == key.Kind && CompareSameKind(value, key) == 0) found = offset;
        return found < 0;
    });
    return found;
}

std::int32_t TGdLineSearch::Approximate(const TGdFormulaValue& key, int direction) const
{
    const int rank = KindRank(key);
    if (rank == 0) return -1;
    std::int32_t found = -1;
    Visit([&](std::int32_t offset, const TGdFormulaValue& value) {
        if (KindRank(value) != rank) return true;
        if (CompareSameKind(value, key) * direction > 0) return false;
        found = offset;
        return true;
    });
    return found;
}
