#pragma once

// What the lookup and conditional functions share: reading reference arguments as rectangles,
// whole-number arguments, and searching a line of cells.
#include "core/GdFormulaHost.h"
#include "formula/GdLookupIndex.h"
#include "formula/GdStdFunctionBodies.h"

#include <cstdint>

// The rectangle of a cell or area reference argument; anything else raises "#VALUE!".
TGdCellRect ReferenceRect(const TGdFormulaValue& reference);
// A number argument truncated toward zero (numbers, logicals, texts that read as numbers; null
// is 0), kept within +-2^40 so that positions computed from it cannot overflow.
std::int64_t WholeArg(TGdArgs args, std::size_t i);
// A logical argument given as a logical or a number (0 is FALSE; null is FALSE).
bool FlagArg(TGdArgs args, std::size_t i);

// Lines at least this long are searched through the engine's exact-match index.
constexpr std::int64_t IndexedLineLength = 64;

// Searches one line (a rectangle one column wide or one row high) of a reference's sheet for a
// key; positions are offsets along the line from 0, -1 when nothing is found.
class TGdLineSearch {
public:
    TGdLineSearch(TGdFormulaFunctionCaller& caller, std::int32_t sheetIndex, const TGdCellRect& line);

    // The first cell equal to the key: numbers by value, texts ignoring case with the wildcards
    // "*", "?" and "~", logicals by value. Long lines use the exact-match index.
    std::int32_t Exact(const TGdFormulaValue& key) const;
    // In a line sorted ascending (direction 1), the last cell of the key's kind not above it; in
    // one sorted descending (-1), the last not below it.
    std::int32_t Approximate(const TGdFormulaValue& key, int direction) const;
    // The exact-match index of the line, built when it has none.
    const TGdLookupIndex& Index() const;
    std::int64_t Length() const;

private:
    std::int32_t Offset(std::int32_t col, std::int32_t row) const;
    void Visit(const std::function<bool(std::int32_t offset, const TGdFormulaValue& value)>& visit) const;

    TGdFormulaFunctionCaller& FCaller;
    TGdFormulaValue FReference; // the line as an area value of its sheet
    TGdCellRect FLine;
};
