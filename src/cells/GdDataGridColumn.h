#pragma once

#include "grid/model/GdGridClasses.h"
#include "grid/model/GdGridRowCol.h"
#include "platform/WideString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TGdCustomDataGrid;
class TGdCustomGrid;

// The text of a column's header cell in the last header row (the main cell when merged); reading
// makes no cell and no column object.
WideString ColumnTitle(const TGdCustomGrid& Grid, int Col);

// The order a column's rows were last sorted in by its header's sort button.
enum TGdColumnSortType : std::uint8_t { cstNone, cstAscending, cstDescending };

// A data grid's column: besides the grid column's properties, its cell type, the items its cells
// offer when they have none of their own, a stored formula text and the sort order its header
// shows.
class TGdDataGridColumn : public TGdGridColumn {
public:
    TGdDataGridColumn(TGdCustomDataGrid& Grid, int Col, std::function<void()> OnStyleChange);

    // The items, created on first use.
    std::vector<WideString>& CellItems();
    // The items when they were created, else nil.
    const std::vector<WideString>* FindCellItems() const { return FCellItems.get(); }
    // The items exist and are not empty.
    bool HasCellItems() const { return FCellItems && !FCellItems->empty(); }

    // Setting a type re-types the column's existing cells at once through the grid's class
    // registry (the low 7 bits select the class); cellDefault clears the column's class, so its
    // cells become the grid's data cells again.
    TGdCellType GetCellType() const;
    void SetCellType(TGdCellType Type);
    // The type's name, empty for cellDefault; an unknown name raises "无法识别的单元格类型: %s".
    std::string GetCellTypeName() const;
    void SetCellTypeName(std::string_view Name);

    // The text of the column's header cell in the last header row (the main cell when merged).
    WideString GetTitle() const;
    void SetTitle(WideStringView Title);

    // Stored only; a different text marks the grid's column formulas changed.
    bool HasFormula() const override { return !FFormula.empty(); }
    WideString GetFormula() const override { return FFormula; }
    void SetFormula(WideString Formula);

    // Setting an order resets every other column's to cstNone and repaints the headers
    // concerned (not while the grid is updating).
    TGdColumnSortType GetSortType() const { return FSortType; }
    void SetSortType(TGdColumnSortType Type);

private:
    void InvalidateHeader() const;

    TGdCustomDataGrid& FDataGrid;
    std::unique_ptr<std::vector<WideString>> FCellItems;
    WideString FFormula;
    TGdCellType FCellType = cellDefault;
    TGdColumnSortType FSortType = cstNone;
};
