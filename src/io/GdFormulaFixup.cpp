/*
 * Holds formulas met during a load and sets each on its cell once every sheet exists; a formula
 * that does not compile becomes the cell's text instead.
 */
#include "io/GdFormulaFixup.h"

#include "grid/GXGrid.h"
#include "platform/GdError.h"

void TGdFormulaFixup::Add(TGdCustomGrid& Grid, int Col, int Row, WideString Text)
{
    FItems.push_back({&Grid, Col, Row, std::move(Text)});
}

void TGdFormulaFixup::Apply()
{
    std::vector<TItem> items;
    // Taking the list out first leaves FItems empty afterwards, even when setting a formula
    // throws.
    items.swap(FItems);
    for (const TItem& item : items) SetLoadedFormula(*item.Grid, item.Col, item.Row, item.Text);
}

void SetLoadedFormula(TGdCustomGrid& Grid, int Col, int Row, WideStringView Text)
{
    TGdCell& cell = Grid.Cells(Col, Row);
    try {
        cell.SetFormulaEx(Text, Col, !Grid.IsUpdating(), Row);
    } catch (const EGdError&) {
        cell.SetAsWideString(u"=" + WideString(Text));
    }
}
