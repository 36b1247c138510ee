#pragma once

#include "cells/GdCellItems.h"
#include "grid/GXGrid.h"
#include "grid/model/GdGridClasses.h"

// The base of the cell types that can fall back to the items of their data-grid column.
class TGdDataCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TGdDataCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdDataCell>(); }
};

// A cell type with items of its own; without any it shows its column's items.
class TGdBaseItemsCell : public TGdDataCell {
public:
    static constexpr const char* ClassName = "TGdBaseItemsCell";
    using TGdDataCell::TGdDataCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseItemsCell>(); }

    int GetItemCount() const override { return FItems.Count(); }
    WideString GetItem(int Index) const override { return FItems.Get(Index); }
    void SetItem(int Index, WideStringView Text) override;
    void InsertItem(int Index, WideStringView Text) override;
    int AddItem(WideStringView Text) override;
    void ClearItems() override;
    TGdCellSettings GetSettings() const override
    {
        TGdCellSettings settings;
        settings.Items = FItems.All();
        return settings;
    }
    void ApplySettings(const TGdCellSettings& Settings) override;

    // The items shown: the cell's own, else its column's (none outside a data grid).
    static const std::vector<WideString>& ShownItems(const TGdCustomGrid& Grid, const TGdBaseItemsCell* Cell, int Col, int Row);

private:
    TGdCellItems FItems;
};
