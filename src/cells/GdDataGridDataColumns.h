#pragma once

#include "platform/GdFont.h"
#include "platform/WideString.h"
#include "grid/model/GdGridClasses.h"
#include "style/GdGridStyle.h"

#include <memory>
#include <string>
#include <vector>

class TGdCustomDataGrid;
class TGdDataGridColumn;
class TGdDataGridDataColumns;

// One data column: item i of its list stands for grid column i + FixedColCount, and its
// properties are read from and written to that column and the grid. A change repaints the column.
class TGdDataGridDataColumn {
public:
    explicit TGdDataGridDataColumn(TGdDataGridDataColumns& Owner) : FOwner(Owner) {}

    int GetIndex() const;
    // The grid column the item stands for.
    int GridColumn() const;
    TGdDataGridColumn& Column() const;

    int GetWidth() const;
    void SetWidth(int Width);
    TGdCellType GetCellType() const;
    void SetCellType(TGdCellType Type);
    // The column's own style (made on first use) and font.
    const TGdGridStyle& GetStyle() const;
    void SetStyle(const TGdGridStyle& Style);
    bool GetVisible() const;
    void SetVisible(bool Visible);
    const TGdFont& GetFont() const;
    void SetFont(const TGdFont& Font);
    std::vector<WideString> GetCellItems() const;
    void SetCellItems(std::vector<WideString> Items);
    WideString GetTitle() const;
    void SetTitle(WideStringView Title);
    bool GetUseColumnFont() const;
    void SetUseColumnFont(bool Value);
    const WideString& GetName() const;
    void SetName(WideString Name);
    const WideString& GetTag() const;
    void SetTag(WideString Tag);
    WideString GetFormula() const;
    void SetFormula(WideString Formula);
    // What lists show for the item: its title.
    WideString GetDisplayName() const { return GetTitle(); }

    // Takes every property of Source but its tag and formula.
    void Assign(const TGdDataGridDataColumn& Source);

private:
    void Changed() const;

    TGdDataGridDataColumns& FOwner;
};

// The data grid's data columns. Adding an item before the last inserts a grid column for it;
// the last item takes the grid column after the fixed ones and the items before it, raising the
// grid's column count when that column does not exist. Removing an item deletes its grid column,
// moving one moves it.
class TGdDataGridDataColumns {
public:
    explicit TGdDataGridDataColumns(TGdCustomDataGrid& Grid) : FGrid(Grid) {}
    TGdDataGridDataColumns(const TGdDataGridDataColumns&) = delete;
    TGdDataGridDataColumns& operator=(const TGdDataGridDataColumns&) = delete;

    TGdCustomDataGrid& Grid() const { return FGrid; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // An index outside the list raises EGdRangeError.
    TGdDataGridDataColumn& Items(int Index) const;
    int IndexOf(const TGdDataGridDataColumn& Item) const;

    TGdDataGridDataColumn& Add() { return Insert(Count()); }
    // Index is held to 0 .. Count.
    TGdDataGridDataColumn& Insert(int Index);
    void Delete(int Index);
    void Move(int From, int To);
    // Removes every item, the last first.
    void Clear();
    // Replaces the items by as many new ones, each assigned from the source's item.
    void Assign(const TGdDataGridDataColumns& Source);

private:
    void CheckIndex(int Index) const;

    TGdCustomDataGrid& FGrid;
    std::vector<std::unique_ptr<TGdDataGridDataColumn>> FItems;
};
