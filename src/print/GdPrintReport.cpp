/*
 * Holds a paginated report and turns a page's slots into device positions. Each page lists blocks,
 * and AddBlock records which grid line fills each column and row slot. PositionsOf looks up those
 * lines' twips on the two axes and lays them out from the printable rect's corner, scaled to fit
 * the width or centred if the layout asks. It converts the running sums to pixels.
 */
#include "print/GdPrintReport.h"

#include "cells/GdPageSetup.h"
#include "print/GdPrintUnits.h"

#include <algorithm>
#include <cmath>

namespace {

// Slot edges from a start pixel: each the rounded running twips sum, scaled by Scale.
std::vector<int> Edges(const std::vector<std::int64_t>& SlotTwips, int Start, double Scale, int PixelsPerInch)
{
    std::vector<int> edges;
    edges.reserve(SlotTwips.size() + 1);
    std::int64_t run = 0;
    edges.push_back(Start);
    for (const std::int64_t twips : SlotTwips) {
        run += twips;
        // Rounding the running sum, not each slot, keeps errors from piling up. Three 100-twip
        // slots at 96 pixels per inch end at 7, 13 and 20 pixels, where per-slot rounding would
        // give 21.
        edges.push_back(Start + TwipsToPixels(std::llround(static_cast<double>(run) * Scale), PixelsPerInch));
    }
    return edges;
}

std::vector<std::int64_t> SlotTwips(const std::vector<int>& Lines, const TGdPrintAxis& Axis, std::int64_t& Total)
{
    std::vector<std::int64_t> twips;
    twips.reserve(Lines.size());
    Total = 0;
    for (const int line : Lines) {
        twips.push_back(Axis.Twips(line));
        Total += twips.back();
    }
    return twips;
}

} // namespace

void TGdPrintPage::AddBlock(const TGdPrintBlock& Block)
{
    if (Block.ColCount <= 0 || Block.RowCount <= 0) return;
    Blocks.push_back(Block);
    const auto place = [](std::vector<int>& Slots, int First, int Count, int Line) {
        // Slots that no block has filled stay -1. A later block over the same slots overwrites the
        // earlier lines.
        if (Slots.size() < static_cast<std::size_t>(First + Count)) Slots.resize(static_cast<std::size_t>(First + Count), -1);
        for (int k = 0; k < Count; ++k) Slots[static_cast<std::size_t>(First + k)] = Line + k;
    };
    place(Cols, Block.ColSlot, Block.ColCount, Block.FirstCol);
    place(Rows, Block.RowSlot, Block.RowCount, Block.FirstRow);
}

TGdPrintReport::TGdPrintReport(TGdCustomGrid& Grid, const TGdCustomPageSetup& Setup) : FGrid(Grid), FSetup(Setup)
{
    SetZoom(Setup.GetZoom());
}

TGdPrintReport::~TGdPrintReport() = default;

void TGdPrintReport::SetZoom(int Percent)
{
    // New axes are built, so any overrides set on the old ones are gone, and references taken from
    // ColWidths or RowHeights must be fetched again.
    FZoom = std::clamp(Percent, TGdCustomPageSetup::MinZoom, TGdCustomPageSetup::MaxZoom);
    const bool hidden = FSetup.GetPrintHiddenCells();
    FColWidths = std::make_unique<TGdPrintAxis>(FGrid, TGdPrintAxis::TKind::akColumns, FZoom, hidden);
    FRowHeights = std::make_unique<TGdPrintAxis>(FGrid, TGdPrintAxis::TKind::akRows, FZoom, hidden);
}

TGdPagePositions TGdPrintReport::PositionsOf(const TGdPrintPage& Page) const
{
    const TRect printable = Layout.PrintableRect();
    std::int64_t totalWidth = 0;
    std::int64_t totalHeight = 0;
    const std::vector<std::int64_t> cols = SlotTwips(Page.Cols, *FColWidths, totalWidth);
    const std::vector<std::int64_t> rows = SlotTwips(Page.Rows, *FRowHeights, totalHeight);
    const int ppiX = Layout.GetPixelsPerInchX();
    const int ppiY = Layout.GetPixelsPerInchY();

    TGdPagePositions positions;
    if (FitToWidth && totalWidth > 0) {
        const double scale = static_cast<double>(Layout.PrintableWidthTwips()) / static_cast<double>(totalWidth);
        positions.X = Edges(cols, printable.Left, scale, ppiX);
        // The last edge is pinned to the printable right, so rounding cannot leave a gap or run
        // past it. Only widths are fitted; heights keep their scale.
        positions.X.back() = printable.Right;
    } else {
        const int width = TwipsToPixels(totalWidth, ppiX);
        const int left = Layout.GetHorzAlignCenter() ? printable.Left + (printable.Width() - width) / 2 : printable.Left;
        positions.X = Edges(cols, left, 1.0, ppiX);
    }
    const int height = TwipsToPixels(totalHeight, ppiY);
    const int top = Layout.GetVertAlignCenter() ? printable.Top + (printable.Height() - height) / 2 : printable.Top;
    positions.Y = Edges(rows, top, 1.0, ppiY);
    return positions;
}
