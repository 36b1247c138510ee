/*
 * Cuts a grid's print area into pages. BuildReport fills the layout from the page setup and puts
 * the paper on the printer. When the height is automatic, that paper is a custom page as tall as
 * the rows. TPaginator then splits rows and columns into bands against the printable size in
 * twips. Each row band is paired with each column band, row bands outer, so pages run across
 * before down. Each page frames its body with the repeated title rows and columns.
 */
#include "print/GdPaginate.h"

#include "cells/GdPageSetup.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/GdPrinter.h"
#include "print/GdPaperApply.h"
#include "print/GdPrintBounds.h"
#include "print/GdPrintReport.h"
#include "print/GdPrintUnits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr double InchesOf(double MM) { return MM / MMPerInch; }

// The widest grid line printed, 1.5 points; a file may ask for any width.
constexpr int MaxGridLineTwips = 30;

// A run of body lines making one page's band.
struct TBand {
    int First;
    int Count;
};

// The setup's paper as it lies in its orientation.
TGdPaperSizeMM OrientedPaper(const TGdCustomPageSetup& Setup)
{
    const TGdPaperSizeMM paper = SetupPaperSize(Setup);
    // Landscape swaps width and height.
    if (Setup.GetOrientation() == TGdPrinterOrientation::poLandscape) return {paper.Height, paper.Width};
    return paper;
}

void SetMargins(TGdPageLayout& Layout, const TGdPageMargins& Margins)
{
    const std::pair<TGdPageLayout::TMargin, TGdMarginIndex> pairs[] = {
        {TGdPageLayout::mLeft, TGdMarginIndex::miLeft},     {TGdPageLayout::mTop, TGdMarginIndex::miTop},
        {TGdPageLayout::mRight, TGdMarginIndex::miRight},   {TGdPageLayout::mBottom, TGdMarginIndex::miBottom},
        {TGdPageLayout::mHeader, TGdMarginIndex::miHeader}, {TGdPageLayout::mFooter, TGdMarginIndex::miFooter},
    };
    // Each margin passes through SaneMarginMM and is then stored in inches.
    for (const auto& [margin, index] : pairs) Layout.SetMarginInch(margin, InchesOf(SaneMarginMM(Margins.Get(index))));
}

// The paper of a page as tall as the rows to print (capped at the largest paper): the width of
// the setup's paper in its orientation, selected on the printer as a custom size. Returns it.
TGdPaperSizeMM ApplyAutoPageHeight(TGdPrintReport& Report, const TGdPrintBounds& Bounds, IGdPrinter& Printer)
{
    const TGdCustomPageSetup& setup = Report.GetSetup();
    const TGdPrintAxis& rows = Report.RowHeights();
    const int pageRows = setup.GetPageRowCount();
    // Bounds with Bottom above Top give 0 rows.
    const int bodyRows = std::max(0, Bounds.Bottom - Bounds.Top + 1);
    // With a fixed number of rows per page, only one page's rows set the height.
    const std::int64_t body = rows.SumTwips(Bounds.Top, pageRows > 0 ? std::min(pageRows, bodyRows) : bodyRows);
    const std::int64_t titles = rows.SumTwips(Bounds.TopTitles.First, Bounds.TopTitles.Count) +
                                rows.SumTwips(Bounds.BottomTitles.First, Bounds.BottomTitles.Count);
    const TGdPageLayout& layout = Report.Layout;
    const double margins = layout.GetMarginInch(TGdPageLayout::mTop) + layout.GetMarginInch(TGdPageLayout::mHeader) +
                           layout.GetMarginInch(TGdPageLayout::mBottom) + layout.GetMarginInch(TGdPageLayout::mFooter);
    // A twip to spare, so that rounding the total never pushes the last row onto a second page.
    const double heightMM =
        std::min(MaxPaperMM, (margins + static_cast<double>(body + titles + 1) / TwipsPerInch) * MMPerInch);
    const TGdPaperSizeMM paper{OrientedPaper(setup).Width, heightMM};
    // The paper already has its oriented width, so the printer is set to portrait.
    Printer.SetLandscape(false);
    Printer.SetPaper(IGdPrinter::PaperCodeCustom, paper.Width, paper.Height);
    Printer.SetColorMode(setup.GetMonochrome() ? TGdPrinterColorMode::pcmGrayScale : TGdPrinterColorMode::pcmColor);
    return paper;
}

class TPaginator {
public:
    TPaginator(TGdPrintReport& Report, const TGdPrintBounds& Bounds) : FReport(Report), FSetup(Report.GetSetup()), FBounds(Bounds) {}

    void Run()
    {
        const std::int64_t height = FReport.Layout.PrintableHeightTwips();
        const std::int64_t width = FReport.Layout.PrintableWidthTwips();
        const TRect printable = FReport.Layout.PrintableRect();
        // The twip size and the pixel rectangle must both be positive, or no line could fit.
        if (height <= 0 || printable.Height() <= 0) throw EGdError(u"有效页面高度太小，无法打印");
        if (width <= 0 || printable.Width() <= 0) throw EGdError(u"有效页面宽度太小，无法打印");
        const std::vector<TBand> rowBands = RowBands(height);
        const std::vector<TBand> colBands = ColBands(width);
        for (const TBand& rows : rowBands)
            for (const TBand& cols : colBands) AddPage(rows, cols);
    }

private:
    std::vector<TBand> RowBands(std::int64_t Height)
    {
        TGdPrintAxis& axis = FReport.RowHeights();
        const std::int64_t titles = axis.SumTwips(FBounds.TopTitles.First, FBounds.TopTitles.Count) +
                                    axis.SumTwips(FBounds.BottomTitles.First, FBounds.BottomTitles.Count);
        const int fixedCount = FSetup.GetPageRowCount();
        // When the grid extends to the page height, a band may take rows past the print bounds up
        // to the grid's last line. That also ends the loop.
        const int limit = FSetup.GetIsExtendGridToPageHeidht() ? axis.Count() - 1 : FBounds.Bottom;
        std::vector<TBand> bands;
        for (int i = FBounds.Top; i <= FBounds.Bottom;) {
            int end = 0;
            if (fixedCount >= 1) {
                // For example, Top 1, Bottom 10 and 4 rows per page give the bands 1..4, 5..8 and
                // 9..10.
                end = static_cast<int>(std::min<std::int64_t>(std::int64_t(i) + fixedCount, std::int64_t(FBounds.Bottom) + 1));
            } else {
                // Title rows repeat on every page, so body rows get only what the titles leave.
                if (titles >= Height) throw EGdError(u"标题行设置不合适，总高度超出了一页纸的高度");
                end = FillBand(axis, i, limit, Height - titles, true);
            }
            bands.push_back({i, end - i});
            i = end;
        }
        return bands;
    }

    std::vector<TBand> ColBands(std::int64_t Width)
    {
        TGdPrintAxis& axis = FReport.ColWidths();
        const std::int64_t titles = axis.SumTwips(FBounds.LeftTitles.First, FBounds.LeftTitles.Count) +
                                    axis.SumTwips(FBounds.RightTitles.First, FBounds.RightTitles.Count);
        const int fixedCount = FSetup.GetPageColCount();
        std::vector<TBand> bands;
        for (int j = FBounds.Left; j <= FBounds.Right;) {
            int end = 0;
            if (fixedCount >= 1) {
                end = static_cast<int>(std::min<std::int64_t>(std::int64_t(j) + fixedCount, std::int64_t(FBounds.Right) + 1));
            } else if (FSetup.GetIsFitGridToPageWidth()) {
                // All columns go into one band.
                end = FBounds.Right + 1;
            } else {
                if (titles >= Width) throw EGdError(u"标题列设置不合适，总宽度超出了一页纸的宽度");
                end = FillBand(axis, j, FBounds.Right, Width - titles, false);
            }
            bands.push_back({j, end - j});
            j = end;
        }
        return bands;
    }

    // The end (exclusive) of a band starting at First that fits Room twips: a line too large
    // alone makes the band and is cut to the room; rows stop before a manual page break.
    int FillBand(TGdPrintAxis& Axis, int First, int Last, std::int64_t Room, bool Rows)
    {
        // A line bigger than the room alone is overridden to the room. Every band therefore holds
        // at least one line, and the loops always advance.
        if (Axis.Twips(First) > Room) {
            Axis.SetOverride(First, Room);
            return First + 1;
        }
        std::int64_t total = 0;
        int d = First;
        // For example, with room 1000 and lines of 400 each, the totals are 400, 800 and then
        // 1200. The third line breaks off and starts the next band. Running past Last returns Last
        // + 1.
        for (; d <= Last; ++d) {
            // A break on the band's own first row is ignored, or the band would be empty.
            if (Rows && d > First && BreaksBefore(d)) break;
            total += Axis.Twips(d);
            if (total > Room) break;
        }
        return d;
    }

    bool BreaksBefore(int Row) const
    {
        const TGdGridRow* row = FReport.GetGrid().FindRowData(Row);
        // A row without stored data has no page break.
        return row && row->GetPageBreak();
    }

    void AddPage(const TBand& Rows, const TBand& Cols)
    {
        const TGdLineBand& top = FBounds.TopTitles;
        const TGdLineBand& bottom = FBounds.BottomTitles;
        const TGdLineBand& left = FBounds.LeftTitles;
        const TGdLineBand& right = FBounds.RightTitles;
        const int r = Rows.Count;
        const int c = Cols.Count;
        const int tr = top.Count;
        const int lc = left.Count;
        TGdPrintPage page;
        // Nine blocks form a 3×3 arrangement: left titles, body columns and right titles across;
        // top titles, body rows and bottom titles down. The corners join the title bands. The
        // first four values place each block in lines on the page; the last two are the grid
        // column and row it starts from.
        page.AddBlock({0, 0, lc, tr, left.First, top.First});
        page.AddBlock({0, tr, lc, r, left.First, Rows.First});
        page.AddBlock({lc, 0, c, tr, Cols.First, top.First});
        page.AddBlock({lc, tr, c, r, Cols.First, Rows.First});
        page.AddBlock({lc + c, tr, right.Count, r, right.First, Rows.First});
        page.AddBlock({lc, tr + r, c, bottom.Count, Cols.First, bottom.First});
        page.AddBlock({lc + c, tr + r, right.Count, bottom.Count, right.First, bottom.First});
        page.AddBlock({lc + c, 0, right.Count, tr, right.First, top.First});
        page.AddBlock({0, tr + r, lc, bottom.Count, left.First, bottom.First});
        FReport.Pages.push_back(std::move(page));
    }

    TGdPrintReport& FReport;
    const TGdCustomPageSetup& FSetup;
    const TGdPrintBounds& FBounds;
};

} // namespace

void BuildReport(TGdPrintReport& Report, IGdPrinter& Printer)
{
    const TGdCustomPageSetup& setup = Report.GetSetup();
    // Cleared so that building again does not append pages.
    Report.Pages.clear();
    Report.SetZoom(setup.GetZoom());
    const TGdPrintBounds bounds = PrintBoundsOf(Report.GetGrid(), setup.GetPrintBounds());

    TGdPageLayout& layout = Report.Layout;
    SetMargins(layout, setup.GetMargins());
    layout.SetHorzAlignCenter(setup.GetCenterHorzAlign());
    layout.SetVertAlignCenter(setup.GetCenterVertAlign());
    // The layout keeps the paper's own size, not the printer's pixels, so that no resolution
    // rounds it differently.
    TGdPaperSizeMM paper;
    if (setup.GetIsAutoPageHeight()) {
        paper = ApplyAutoPageHeight(Report, bounds, Printer);
    } else {
        ApplyPaperToPrinter(setup, Printer);
        paper = OrientedPaper(setup);
    }
    layout.SetPaperInch(InchesOf(paper.Width), InchesOf(paper.Height));
    // Never 0, so pixel conversions have a resolution to scale by.
    layout.SetPixelsPerInch(std::max(1, Printer.PixelsPerInchX()), std::max(1, Printer.PixelsPerInchY()));

    Report.FitToWidth = setup.GetIsFitGridToPageWidth();
    Report.PrintGridLines = setup.GetIsPrintGridLines();
    // The grid line width a setup asks for is held to 0..30 twips.
    Report.GridLineTwips = std::clamp(setup.GetGridLineTwips(), 0, MaxGridLineTwips);
    Report.BorderPoints = setup.GetIsPrintGridBorders() ? 16 : 0;
    Report.DocumentName = setup.GetDocumentName();
    // Otherwise page numbers start at 1.
    Report.FirstPageNumber = setup.GetUseStartPageNumber() ? setup.GetStartPageNumber() : 1;

    TPaginator(Report, bounds).Run();
}
