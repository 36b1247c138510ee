/*
 * Draws a page's header, footer and report titles on a canvas, expanding the field codes of each
 * caption first. Header and footer share DrawColontitles: cells are ordered by row, and a new line
 * starts whenever the row changes. Each line's height comes from the first cell drawn for that
 * row. The header walks the rows in reverse, so they stack upward from its band's bottom. Items
 * not printed on all pages appear only on the first page for the header and report titles, and
 * only on the last page for the footer.
 */
#include "print/GdPrintTitlesDraw.h"

#include "grid/view/GdDrawCellText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A title height given in screen pixels, at the canvas's font resolution like its text.
int ScaledHeight(const TGdCanvas& Canvas, int ScreenPixels)
{
    // The clamp keeps the product in range. The height scales from screen resolution to the
    // canvas's font resolution.
    return MulDiv(std::clamp(ScreenPixels, 0, 100000), Canvas.GetFontPixelsPerInch(), ScreenPixelsPerInch);
}

// The height of an item's line: its own height, else Percent of its text's height.
int LineHeight(TGdCanvas& Canvas, const TGdPrintTitleItem& Item, const WideString& Text, int Percent)
{
    if (Item.GetHeight() > 0) return ScaledHeight(Canvas, Item.GetHeight());
    Canvas.SetFont(Item.GetFont());
    // An empty text is measured as one space, so a blank line keeps its height. Header and footer
    // pass 150, making their lines half again the text height.
    return Canvas.TextHeight(Text.empty() ? WideString(u" ") : Text) * Percent / 100;
}

unsigned HorzFlags(TGdGridHorzAlign Align)
{
    switch (Align) {
    case TGdGridHorzAlign::haCenter: return DT_CENTER;
    case TGdGridHorzAlign::haRight: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

// The cells in the order of their rows, cells of one row in their list order.
std::vector<const TGdPageColontitle*> ByRow(const TGdPageColontitles& Cells)
{
    std::vector<const TGdPageColontitle*> cells;
    for (int i = 0; i < Cells.GetCount(); ++i) cells.push_back(&Cells.GetItem(i));
    std::stable_sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->GetRow() < b->GetRow(); });
    return cells;
}

void DrawColontitles(TGdCanvas& Canvas, const TGdPageColontitles& Cells, const TRect& Band, bool Header, bool Shown,
                     const TGdPrintFieldValues& Fields)
{
    if (Cells.GetCount() == 0) return;
    int lowest = Cells.GetItem(0).GetCol();
    int highest = lowest;
    for (int i = 0; i < Cells.GetCount(); ++i) {
        lowest = std::min(lowest, Cells.GetItem(i).GetCol());
        highest = std::max(highest, Cells.GetItem(i).GetCol());
    }
    // The table spans from the lowest column to the highest. The divisor never exceeds the band
    // width, so a column is at least one pixel wide. Example: columns 1 .. 3 in a 600-pixel band
    // give three columns of 200 pixels.
    const std::int64_t columns = std::max<std::int64_t>(1, std::int64_t(std::max(1, highest)) - lowest + 1);
    const int columnWidth = static_cast<int>(Band.Width() / std::min<std::int64_t>(columns, std::max(1, Band.Width())));
    std::vector<const TGdPageColontitle*> cells = ByRow(Cells);
    // Reversing also reverses the order of cells within a row.
    if (Header) std::reverse(cells.begin(), cells.end());

    int lineEdge = Header ? Band.Bottom : Band.Top; // the edge the next line starts from
    const TGdPageColontitle* previous = nullptr;
    TRect line;
    for (const TGdPageColontitle* cell : cells) {
        if (!cell->GetPrintOnAllPages() && !Shown) continue;
        const WideString text = ExpandFields(cell->GetCaption(), Fields);
        if (!previous || previous->GetRow() != cell->GetRow()) {
            const int height = LineHeight(Canvas, *cell, text, 150);
            // The line's horizontal bounds are unused; each cell takes its own left and right
            // below.
            line = Header ? TRect{0, lineEdge - height, 0, lineEdge} : TRect{0, lineEdge, 0, lineEdge + height};
            lineEdge = Header ? line.Top : line.Bottom;
        }
        previous = cell;
        const std::int64_t offset = (std::int64_t(cell->GetCol()) - lowest) * columnWidth;
        // Example, with the columns above: a cell in column 2 starts 200 pixels in. The offset is
        // held at the band's right edge.
        const int left = static_cast<int>(std::min<std::int64_t>(Band.Left + offset, Band.Right));
        const int right = Header ? std::min(Band.Right, left + columnWidth) : Band.Right;
        TGdFont font = cell->GetFont();
        Canvas.SetFont(font);
        const TGdGridStyle& style = cell->GetStyle();
        // General alignment prints as left alignment.
        const TGdCellTextLayout layout{style.GetHorzAlign() == TGdGridHorzAlign::haGeneral ? TGdGridHorzAlign::haLeft
                                                                                             : style.GetHorzAlign(),
                                       style.GetVertAlign(), style.WrapText(), style.ShrinkToFit()};
        DrawCellText(Canvas, {left, line.Top, right, line.Bottom}, text, layout);
    }
}

} // namespace

void DrawPageHeader(TGdCanvas& Canvas, const TGdPageColontitles& Header, const TRect& Band, TGdPageInJob Page,
                    const TGdPrintFieldValues& Fields)
{
    DrawColontitles(Canvas, Header, Band, true, Page.First, Fields);
}

void DrawPageFooter(TGdCanvas& Canvas, const TGdPageColontitles& Footer, const TRect& Band, TGdPageInJob Page,
                    const TGdPrintFieldValues& Fields)
{
    DrawColontitles(Canvas, Footer, Band, false, Page.Last, Fields);
}

void DrawReportTitles(TGdCanvas& Canvas, const TGdReprotTitles& Titles, int Left, int Top, int Right, TGdPageInJob Page,
                      const TGdPrintFieldValues& Fields)
{
    int y = Top;
    for (int i = 0; i < Titles.GetCount(); ++i) {
        const TGdReportTitle& title = Titles.GetItem(i);
        if (!title.GetPrintOnAllPages() && !Page.First) continue;
        const WideString text = ExpandFields(title.GetCaption(), Fields);
        const int height = LineHeight(Canvas, title, text, 100);
        Canvas.SetFont(title.GetFont());
        Canvas.SetBrush(TGdBrush::Clear());
        TRect rect{Left, y, Right, y + height};
        Canvas.DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | HorzFlags(title.GetAlign()));
        y += height;
    }
}
