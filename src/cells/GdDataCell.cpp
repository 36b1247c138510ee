/*
 * Holds a cell's own item list and invalidates the cell after each change; ShownItems decides
 * which list gets displayed.
 */
#include "cells/GdDataCell.h"

void TGdBaseItemsCell::SetItem(int Index, WideStringView Text)
{
    FItems.Set(Index, Text);
    Invalidate();
}

void TGdBaseItemsCell::InsertItem(int Index, WideStringView Text)
{
    FItems.Insert(Index, Text);
    Invalidate();
}

int TGdBaseItemsCell::AddItem(WideStringView Text)
{
    const int index = FItems.Add(Text);
    Invalidate();
    return index;
}

void TGdBaseItemsCell::ClearItems()
{
    FItems.Clear();
    Invalidate();
}

void TGdBaseItemsCell::ApplySettings(const TGdCellSettings& Settings)
{
    // Assign replaces all existing items with those in the settings.
    FItems.Assign(Settings.Items);
    Invalidate();
}

const std::vector<WideString>& TGdBaseItemsCell::ShownItems(const TGdCustomGrid& Grid, const TGdBaseItemsCell* Cell, int Col, int Row)
{
    static const std::vector<WideString> none;
    // The cell's own items win only when there is at least one. Otherwise the column's items are
    // used, and failing those, a function-static empty list, so a list is always returned.
    if (Cell && Cell->FItems.Count() > 0) return Cell->FItems.All();
    const std::vector<WideString>* column = Grid.GetColumnCellItems(Col, Row);
    return column ? *column : none;
}
