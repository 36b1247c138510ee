/*
 * Sends a report's pages to a printer. PrintPages clamps the range and fills the field values. It
 * switches the report layout to the printer's resolution for the job and restores it afterwards,
 * even when printing throws. PrintLoop orders pages and copies by the Collate setting and stops
 * once cancelled or once the printer stops. PrintPage draws one page inside a saved canvas state:
 * titles, header, footer and marks, then the cells through PrintCells, then the frame and margin
 * guides.
 */
#include "print/GdPrnPrinter.h"

#include "cells/GdPageSetup.h"
#include "grid/GXGrid.h"
#include "grid/view/GXGridPrint.h"
#include "platform/GdPrinter.h"
#include "platform/GdProgress.h"
#include "print/GdPrintReport.h"
#include "print/GdPreviewMarks.h"
#include "print/GdPrintTitlesDraw.h"
#include "print/GdPrintUnits.h"

#include <algorithm>
#include <span>

namespace {

// Smaller tiles of a background picture are not drawn: they would cost a call per few pixels.
constexpr int MinTileSide = 8;

} // namespace

TGdPrnPrinter::TGdPrnPrinter(TGdPrintReport& Report, IGdPrinter& Printer, const IGdClock& Clock, const TGdLocale& Locale)
    : FReport(Report), FPrinter(Printer), FClock(Clock), FLocale(Locale)
{
}

void TGdPrnPrinter::PrintAll() { PrintPages(0, FReport.PageCount() - 1); }

void TGdPrnPrinter::PrintPages(int From, int To)
{
    // Cleared first, so an empty range also reports an incomplete job.
    FCompleted = false;
    From = std::max(0, From);
    To = std::min(FReport.PageCount() - 1, To);
    if (From > To) return;
    PrepareFields();
    FCancelled = false;
    // A document still open on the printer is ended before a new one begins.
    if (FPrinter.Printing()) FPrinter.EndDoc();

    const int savedX = FReport.Layout.GetPixelsPerInchX();
    const int savedY = FReport.Layout.GetPixelsPerInchY();
    FPrinter.SetTitle(FReport.DocumentName);
    FPrinter.BeginDoc();
    // PositionsOf and every margin measure read the layout's resolution, so it must match the
    // printer's before any page is laid out. A reported 0 becomes 1.
    FReport.Layout.SetPixelsPerInch(std::max(1, FPrinter.PixelsPerInchX()), std::max(1, FPrinter.PixelsPerInchY()));
    try {
        PrintLoop(From, To);
    } catch (...) {
        FPrinter.Abort();
        FReport.Layout.SetPixelsPerInch(savedX, savedY);
        throw;
    }
    // A printer that has stopped printing, as after an abort, also counts as not completed.
    FCompleted = !FCancelled && FPrinter.Printing();
    FReport.Layout.SetPixelsPerInch(savedX, savedY);
    FPrinter.EndDoc();
}

void TGdPrnPrinter::PrepareFields()
{
    FFields = PrintFieldValuesAt(FClock, FLocale);
    FFields.Pages = FReport.PageCount();
    FFields.ReportName = FReport.ReportName;
}

void TGdPrnPrinter::PrintLoop(int From, int To)
{
    const int copies = std::max(1, Copies);
    bool first = true;
    const auto stopped = [this] { return FCancelled || !FPrinter.Printing(); };
    TGdProgressScope progress(Progress, u"正在打印", std::int64_t{To - From + 1} * copies);
    // Example with pages 0 .. 1 and two copies: collated prints 0, 1, 0, 1, and uncollated prints
    // 0, 0, 1, 1. Either way the progress total is pages times copies.
    for (int pass = 0; pass < (Collate ? copies : 1); ++pass)
        for (int index = From; index <= To; ++index)
            for (int copy = 0; copy < (Collate ? 1 : copies); ++copy) {
                // Checked before each copy, so cancelling takes effect at the next page boundary.
                if (stopped()) return;
                PrintCopy(index, first);
                progress.Step();
            }
}

void TGdPrnPrinter::PrintCopy(int Index, bool& First)
{
    // Every page after the first in the job starts a new sheet.
    if (!First) FPrinter.NewPage();
    First = false;
    PrintPage(FPrinter.Canvas(), Index);
}

void TGdPrnPrinter::PrintPage(TGdCanvas& Canvas, int Index, unsigned Flags)
{
    if (Index < 0 || Index >= FReport.PageCount()) return;
    if (OnBeginPage) OnBeginPage(Index);
    const TGdPageLayout& layout = FReport.Layout;
    const TGdCustomPageSetup& setup = FReport.GetSetup();
    const TGdPagePositions positions = FReport.PositionsOf(FReport.Pages[static_cast<std::size_t>(Index)]);
    FFields.Page = FReport.FirstPageNumber + Index;
    // First and last refer to the report's pages, not to the printed range.
    const TGdPageInJob page{Index == 0, Index == FReport.PageCount() - 1};

    Canvas.SaveState();
    // Text scales with the zoom: at 600 pixels per inch and 150%, fonts render as at 900 pixels
    // per inch.
    Canvas.SetFontPixelsPerInch(MulDiv(layout.GetPixelsPerInchY(), FReport.GetZoom(), 100));
    const TSize paper = layout.PaperPixels();
    DrawReportTitles(Canvas, setup.GetReportTitles(), layout.MarginPixels(TGdPageLayout::mLeft),
                     layout.MarginPixels(TGdPageLayout::mTop), paper.cx - layout.MarginPixels(TGdPageLayout::mRight), page,
                     FFields);
    DrawPageHeader(Canvas, setup.GetPageHeader(), layout.HeaderBand(), page, FFields);
    DrawPageFooter(Canvas, setup.GetPageFooter(), layout.FooterBand(), page, FFields);
    DrawLineMarks(Canvas, layout, positions, Flags);
    PrintCells(Canvas, Index, positions);
    if (FReport.BorderPoints > 0 && !positions.X.empty() && !positions.Y.empty()) {
        // BorderPoints is in 1/16 points and an inch is 72 points, which makes 1152 units per
        // inch. Sixteen units at 600 pixels per inch give about 8 pixels, and the width is never
        // less than 1.
        const int width = std::max(1, MulDiv(FReport.BorderPoints, layout.GetPixelsPerInchX(), 1152));
        Canvas.SetPen({FReport.BorderColor, width, TPenStyle::psSolid});
        Canvas.SetBrush(TGdBrush::Clear());
        Canvas.Rectangle({positions.X.front(), positions.Y.front(), positions.X.back() + 1, positions.Y.back() + 1});
    }
    if ((Flags & pmMarginGuides) != 0) DrawMarginGuides(Canvas, layout);
    Canvas.RestoreState();
    if (OnEndPage) OnEndPage(Index);
}

void TGdPrnPrinter::PrintCells(TGdCanvas& Canvas, int Index, const TGdPagePositions& Positions)
{
    const TGdPageLayout& layout = FReport.Layout;
    const int ppiX = layout.GetPixelsPerInchX();
    const int zoom = FReport.GetZoom();
    TGdCustomGrid& grid = FReport.GetGrid();
    Canvas.SaveState();
    Canvas.IntersectClipRect(layout.PrintableRect().Inflate(2, 2));
    if (FReport.GetSetup().GetPrintBackgroundImage() && !Positions.X.empty() && !Positions.Y.empty()) {
        const TGdPicture& picture = grid.GetBackgroundImage();
        // Tiles are sized from screen pixels to device pixels at the zoom. A picture one screen
        // inch wide tiles one inch wide at 100%.
        const int width = MulDiv(picture.Width(), ppiX * zoom, ScreenPixelsPerInch * 100);
        const int height = MulDiv(picture.Height(), layout.GetPixelsPerInchY() * zoom, ScreenPixelsPerInch * 100);
        const TRect area{Positions.X.front(), Positions.Y.front(), Positions.X.back(), Positions.Y.back()};
        if (width >= MinTileSide && height >= MinTileSide) {
            Canvas.SaveState();
            Canvas.IntersectClipRect(area);
            for (int y = area.Top; y < area.Bottom; y += height)
                for (int x = area.Left; x < area.Right; x += width) Canvas.DrawPicture({x, y, x + width, y + height}, picture);
            Canvas.RestoreState();
        }
    }
    // 0 turns grid lines off. Otherwise the 8-twip default comes out at least 1 pixel, about 3 at
    // 600 pixels per inch.
    const int lineWidth = FReport.PrintGridLines ? std::max(1, MulDiv(FReport.GridLineTwips, ppiX, TwipsPerInch)) : 0;
    const std::span<const int> xs(Positions.X);
    const std::span<const int> ys(Positions.Y);
    for (const TGdPrintBlock& block : FReport.Pages[static_cast<std::size_t>(Index)].Blocks) {
        TGdGridPrintBlock request;
        request.FirstCol = block.FirstCol;
        request.FirstRow = block.FirstRow;
        request.ColCount = block.ColCount;
        request.RowCount = block.RowCount;
        // A block of ColCount slots needs ColCount + 1 edges. X holds one entry per page slot plus
        // one, and AddBlock sized the slots to cover every block, so the subspan stays inside.
        request.ColEdges = xs.subspan(static_cast<std::size_t>(block.ColSlot), static_cast<std::size_t>(block.ColCount) + 1);
        request.RowEdges = ys.subspan(static_cast<std::size_t>(block.RowSlot), static_cast<std::size_t>(block.RowCount) + 1);
        request.GridLineWidth = lineWidth;
        request.Scale = MulDiv(ppiX, zoom, ScreenPixelsPerInch);
        request.PixelsPerInch = Canvas.GetFontPixelsPerInch();
        request.PrintButtons = FReport.GetSetup().GetPrint3DControls();
        PrintGridBlock(grid, Canvas, request);
    }
    Canvas.RestoreState();
}
