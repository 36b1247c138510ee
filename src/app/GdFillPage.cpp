/*
 * Load reads the current cell's background, Choose records a colour as changed, and Apply writes
 * it to the selection only after that.
 */
#include "app/GdFillPage.h"

#include "grid/GXGrid.h"

void TGdFillPage::Load(TGdCustomGrid& Sheet) { FColor = Sheet.GetSelection().GetCurrentBgColor(); }

void TGdFillPage::Choose(TColor Color)
{
    FColor = Color;
    FChanged = true;
}

void TGdFillPage::Apply(TGdCustomGrid& Sheet) const
{
    if (FChanged) Sheet.GetSelection().SetBgColor(FColor);
}
