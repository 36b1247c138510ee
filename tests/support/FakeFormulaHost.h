/*
 * Fakes the grid side of formula evaluation for tests. Install points the callbacks of a
 * TGdGridCalcExpress at this object, which answers sheet names and indexes from Sheets, cells from
 * a map of TFakeCell and areas from a list of TFakeArea. Cells are made on first request and keyed
 * by sheet, row and column, so a sheet's cells sort row by row, which Walk relies on. The same
 * sheet and rectangle always return the same area. The host must outlive the engine's use of the
 * callbacks, since they capture this.
 */
#pragma once

// A small stand-in for a grid: cells on a few named sheets, shared area objects, and the engine
// callbacks that reach them. Sheet index -1 (the formula's own sheet) is sheet 0.
#include "formula/GdCalcExpress.h"
#include "core/GdFormulaValue.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// A cell holding a TGdFormulaValue that the test sets directly; each read converts that value on
// the spot.
class TFakeCell final : public IGdFormulaCell {
public:
    TFakeCell(std::int32_t sheet, std::int32_t col, std::int32_t row) : FSheet(sheet), FCol(col), FRow(row) {}

    TGdFormulaValue Value;

    std::int32_t FormulaClientCol() const override { return FCol; }
    std::int32_t FormulaClientRow() const override { return FRow; }
    std::int32_t FormulaSheetIndex() const override { return FSheet; }
    // Only a number value counts as numeric, so text that looks like a number stays out of
    // OnCollectNumbers.
    bool FormulaIsNumeric() const override { return Value.Is(TGdFormulaValueKind::fvkNumber); }
    double FormulaAsFloat() const override { return ValueAsFloat(Value); }
    bool FormulaAsBoolean() const override { return ValueAsBoolean(Value); }
    WideString FormulaAsText() const override { return ValueAsText(Value, true); }
    TGdFormulaValue FormulaValue() const override { return Value; }

private:
    std::int32_t FSheet;
    std::int32_t FCol;
    std::int32_t FRow;
};

class TFakeArea final : public IGdFormulaArea {
public:
    TFakeArea(std::int32_t sheet, const TGdCellRect& rect, bool fullColumn, bool fullRow)
        : FSheet(sheet), FRect(rect), FFullColumn(fullColumn), FFullRow(fullRow)
    {
    }

    // Rises on AddRef and falls on Release, letting a test check that the engine balances the two.
    int References = 0;
    const TGdCellRect& Rect() const { return FRect; }

    std::int32_t FormulaSheetIndex() const override { return FSheet; }
    std::int32_t FormulaClientLeft() const override { return FRect.Left; }
    std::int32_t FormulaClientTop() const override { return FRect.Top; }
    std::int32_t FormulaClientRight() const override { return FRect.Right; }
    std::int32_t FormulaClientBottom() const override { return FRect.Bottom; }
    bool FormulaIsFullColumn() const override { return FFullColumn; }
    bool FormulaIsFullRow() const override { return FFullRow; }
    void AddRef() override { ++References; }
    void Release() override { --References; }

private:
    std::int32_t FSheet;
    TGdCellRect FRect;
    bool FFullColumn;
    bool FFullRow;
};

class TFakeFormulaHost {
public:
    std::vector<WideString> Sheets = {u"Sheet1", u"Sheet2", u"1月", u"2024", u"数据(2)", u"It's", u"[a]b"};
    std::int32_t LastCol = 25;  // the current counts that whole-row and whole-column areas span
    std::int32_t LastRow = 99;

    void Install(TGdGridCalcExpress& engine)
    {
        engine.OnGetSheetIndex = [this](WideStringView name) { return SheetIndex(name); };
        engine.OnGetSheetName = [this](std::int32_t index) {
            return index >= 0 && index < static_cast<std::int32_t>(Sheets.size()) ? Sheets[static_cast<std::size_t>(index)]
                                                                                  : WideString();
        };
        engine.OnGetCell = [this](std::int32_t sheet, std::int32_t col, std::int32_t row) -> IGdFormulaCell* {
            // Any nonnegative position creates its cell when missing, so lookups alone make
            // CellCount grow; a negative column or row gives nullptr.
            return col < 0 || row < 0 ? nullptr : &Cell(sheet, col, row);
        };
        engine.OnGetArea = [this](std::int32_t sheet, const TGdCellRect& rect) { return Area(sheet, rect); };
        // Only existing cells holding a number are appended, in row then column order.
        engine.OnCollectNumbers = [this](std::int32_t sheet, const TGdCellRect& rect, std::vector<double>& numbers) {
            Walk(sheet, rect, [&numbers](const IGdFormulaCell& cell) {
                if (cell.FormulaIsNumeric()) numbers.push_back(cell.FormulaAsFloat());
            });
        };
    }

    TFakeCell& Cell(std::int32_t sheet, std::int32_t col, std::int32_t row)
    {
        sheet = std::max(sheet, 0);
        // The key puts the row before the column, so map order is row by row within a sheet.
        auto& cell = FCells[{sheet, row, col}];
        if (!cell) cell = std::make_unique<TFakeCell>(sheet, col, row);
        return *cell;
    }

    // Sets a cell of the formula's own sheet.
    void Set(std::int32_t col, std::int32_t row, TGdFormulaValue value) { Cell(0, col, row).Value = std::move(value); }

    const TFakeCell* FindCell(std::int32_t sheet, std::int32_t col, std::int32_t row) const
    {
        // Unlike Cell, this never creates a cell; a missing one gives nullptr.
        const auto found = FCells.find({std::max(sheet, 0), row, col});
        return found == FCells.end() ? nullptr : found->second.get();
    }

    std::size_t CellCount() const { return FCells.size(); }

    // Visits the existing cells of a rectangle row by row.
    template <typename Visit>
    void Walk(std::int32_t sheet, const TGdCellRect& rect, Visit&& visit) const
    {
        sheet = std::max(sheet, 0);
        // Starts at the first key not before (sheet, Top, Left) and stops at the next sheet or
        // past Bottom. Cells of the rows in between that lie outside Left to Right are passed
        // over.
        for (auto it = FCells.lower_bound({sheet, rect.Top, rect.Left}); it != FCells.end(); ++it) {
            const auto& [cellSheet, row, col] = it->first;
            if (cellSheet != sheet || row > rect.Bottom) break;
            if (col >= rect.Left && col <= rect.Right) visit(static_cast<IGdFormulaCell&>(*it->second));
        }
    }

    const std::vector<std::unique_ptr<TFakeArea>>& Areas() const { return FAreas; }

private:
    std::int32_t SheetIndex(WideStringView name) const
    {
        for (std::size_t i = 0; i < Sheets.size(); ++i)
            if (EqualsIgnoringAsciiCase(Sheets[i], name)) return static_cast<std::int32_t>(i);
        return -1;
    }

    static bool EqualsIgnoringAsciiCase(WideStringView a, WideStringView b)
    {
        // Folds only a to z, so non-ASCII names such as 数据(2) must match exactly.
        const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
                   return upper(x) == upper(y);
               });
    }

    IGdFormulaArea* Area(std::int32_t sheet, TGdCellRect rect)
    {
        sheet = std::max(sheet, 0);
        // Both columns negative means a range of whole rows, which gets columns 0 to LastCol; both
        // rows negative means whole columns, which get rows 0 to LastRow. For example, Left and
        // Right of -1 with Top 3 and Bottom 5 become columns 0 to 25 over rows 3 to 5.
        const bool fullRow = rect.Left < 0 && rect.Right < 0;
        const bool fullColumn = rect.Top < 0 && rect.Bottom < 0;
        if (fullRow) rect.Left = 0, rect.Right = LastCol;
        if (fullColumn) rect.Top = 0, rect.Bottom = LastRow;
        // Any negative column or row left after that has no area.
        if (rect.Left < 0 || rect.Top < 0) return nullptr;
        // A match on sheet, rectangle and both flags returns the existing object, so repeated
        // references share one area and one References count.
        for (const auto& area : FAreas)
            if (area->FormulaSheetIndex() == sheet && area->Rect() == rect && area->FormulaIsFullRow() == fullRow &&
                area->FormulaIsFullColumn() == fullColumn)
                return area.get();
        FAreas.push_back(std::make_unique<TFakeArea>(sheet, rect, fullColumn, fullRow));
        return FAreas.back().get();
    }

    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::unique_ptr<TFakeCell>> FCells;
    std::vector<std::unique_ptr<TFakeArea>> FAreas;
};
