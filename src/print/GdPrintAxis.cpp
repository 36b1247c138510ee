/*
 * Answers, for one axis of a grid, how many lines it has and each line's printed size in twips,
 * which SumTwips adds over a run. An override set for a line wins over the size derived from the
 * grid's screen pixels and the zoom.
 */
#include "print/GdPrintAxis.h"

#include "grid/GXGrid.h"
#include "print/GdPrintUnits.h"

TGdPrintAxis::TGdPrintAxis(const TGdCustomGrid& Grid, TKind Kind, int ZoomPercent, bool PrintHidden)
    : FGrid(Grid), FKind(Kind), FZoom(ZoomPercent), FPrintHidden(PrintHidden)
{
}

int TGdPrintAxis::Count() const { return FKind == TKind::akColumns ? FGrid.GetColCount() : FGrid.GetRowCount(); }

int TGdPrintAxis::ScreenPixels(int Index) const
{
    if (FKind == TKind::akColumns) return FPrintHidden ? FGrid.GetShownColWidth(Index) : FGrid.GetColWidths(Index);
    return FPrintHidden ? FGrid.GetRowHeightList().GetStoredHeight(Index) : FGrid.GetRowHeights(Index);
}

std::int64_t TGdPrintAxis::Twips(int Index) const
{
    // The empty check skips the hash lookup in the usual case of no overrides. A negative screen
    // size counts as 0.
    if (!FOverrides.empty()) {
        const auto found = FOverrides.find(Index);
        if (found != FOverrides.end()) return found->second;
    }
    return ScreenPixelsToTwips(std::max(0, ScreenPixels(Index)), FZoom);
}

std::int64_t TGdPrintAxis::SumTwips(int First, int Count) const
{
    std::int64_t sum = 0;
    for (int i = 0; i < Count; ++i) sum += Twips(First + i);
    return sum;
}
