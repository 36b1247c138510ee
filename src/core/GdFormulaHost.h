#pragma once

#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <functional>

// What the formula engine needs of the cells and areas its formulas refer to. The engine knows
// nothing about grids: the host (a grid's formula registry, or the sheet control for references
// across sheets) hands out these objects through the engine's callbacks. Columns and rows are
// client coordinates: 0-based, counted from the first non-fixed column and row.

class IGdFormulaCell {
public:
    virtual std::int32_t FormulaClientCol() const = 0;
    virtual std::int32_t FormulaClientRow() const = 0;
    virtual std::int32_t FormulaSheetIndex() const = 0;
    // A number or an integer, or a formula whose result is a number.
    virtual bool FormulaIsNumeric() const = 0;
    // The cell read as a number; a text that is not a number raises EGridFormula "#VALUE!" and a
    // formula whose result is an error raises that error.
    virtual double FormulaAsFloat() const = 0;
    virtual bool FormulaAsBoolean() const = 0;
    virtual WideString FormulaAsText() const = 0;
    // Empty -> null, number or integer -> number, text -> text, formula -> its result.
    virtual TGdFormulaValue FormulaValue() const = 0;

protected:
    ~IGdFormulaCell() = default;
};

// A shared rectangle of cells. Compiled formulas hold a reference on it (AddRef/Release), so the
// host may drop an area once no formula uses it.
class IGdFormulaArea {
public:
    virtual std::int32_t FormulaSheetIndex() const = 0;
    virtual std::int32_t FormulaClientLeft() const = 0;
    virtual std::int32_t FormulaClientTop() const = 0;
    virtual std::int32_t FormulaClientRight() const = 0;
    virtual std::int32_t FormulaClientBottom() const = 0;
    virtual bool FormulaIsFullColumn() const = 0;
    virtual bool FormulaIsFullRow() const = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~IGdFormulaArea() = default;
};

// An inclusive rectangle in client coordinates; a whole-row area has both columns -1, a
// whole-column area both rows -1.
struct TGdCellRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TGdCellRect&, const TGdCellRect&) = default;
};

// Visits one cell of a walk over an area: its client column and row and its value; false stops
// the walk.
using TGdFormulaValueVisitor = std::function<bool(std::int32_t col, std::int32_t row, const TGdFormulaValue& value)>;

// Where a formula runs: the sheet, client column and row of its cell (-1 when unknown).
struct TGdFormulaPosition {
    std::int32_t SheetIndex = -1;
    std::int32_t Col = -1;
    std::int32_t Row = -1;
};
