/*
 * Prints one grid. It keeps a job, a report plus the output drawing it. BuildReport creates the
 * job when there is none and paginates it again through the free BuildReport. Preview, Print,
 * PrintRange and PrintAll build or print that job. The job is dropped whenever the grid is set or
 * destroyed; the printer hears of destruction as the grid's free listener. PrintPages needs a job,
 * so each printing path builds the report first.
 */
#include "print/GdGridPrinter.h"

#include "cells/GdDataGrid.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/GdPrinter.h"
#include "print/GdPaginate.h"
#include "print/GdPaperApply.h"
#include "print/GdPrintReport.h"
#include "print/GdPrintUnits.h"
#include "print/GdPrnPrinter.h"
#include "workbook/VelaGridSheet.h"

#include <algorithm>
#include <utility>

namespace {

// Maps each layout margin to its page setup slot, for copying edited margins back in Rebuild.
constexpr std::pair<TGdPageLayout::TMargin, TGdMarginIndex> MarginPairs[] = {
    {TGdPageLayout::mLeft, TGdMarginIndex::miLeft},     {TGdPageLayout::mTop, TGdMarginIndex::miTop},
    {TGdPageLayout::mRight, TGdMarginIndex::miRight},   {TGdPageLayout::mBottom, TGdMarginIndex::miBottom},
    {TGdPageLayout::mHeader, TGdMarginIndex::miHeader}, {TGdPageLayout::mFooter, TGdMarginIndex::miFooter},
};

} // namespace

TGdGridPrinterSettings::TGdGridPrinterSettings()
{
    SetIsPrintGridLines(true);
    SetGridLineTwips(8);
}

// The report of the current grid and the output drawing it; made again for another grid.
struct TVelaGridPrinter::TJob {
    std::unique_ptr<TGdPrintReport> Report;
    std::unique_ptr<TGdPrnPrinter> Output;
};

TVelaGridPrinter::TVelaGridPrinter(IGdPrinter& Printer, const IGdClock& Clock, const TGdLocale& Locale)
    : FPrinter(Printer), FClock(Clock), FLocale(Locale)
{
}

// Unregisters from the grid so that it never calls back into a destroyed printer.
TVelaGridPrinter::~TVelaGridPrinter() { SetGrid(nullptr); }

void TVelaGridPrinter::SetGrid(TGdCustomGrid* Grid)
{
    // Dropped even when the same grid is set again, which forces a fresh report.
    FJob.reset();
    if (FGrid == Grid) return;
    if (FGrid) FGrid->RemoveFreeListener(*this);
    FGrid = Grid;
    if (FGrid) FGrid->AddFreeListener(*this);
}

void TVelaGridPrinter::GridDestroying(TGdCustomGrid& Grid)
{
    // Only the grid being printed matters; the report that refers to it goes with it.
    if (&Grid != FGrid) return;
    FJob.reset();
    FGrid = nullptr;
}

TGdPrintReport* TVelaGridPrinter::Report() const { return FJob ? FJob->Report.get() : nullptr; }

TGdPrnPrinter* TVelaGridPrinter::Output() const { return FJob ? FJob->Output.get() : nullptr; }

TGdCustomGrid& TVelaGridPrinter::NeedGrid() const
{
    if (!FGrid) throw EGdError(u"not assigned grid");
    return *FGrid;
}

TGdCustomPageSetup* TVelaGridPrinter::GridPageSetup() const
{
    auto* dataGrid = dynamic_cast<TGdCustomDataGrid*>(FGrid);
    // Only a data grid has its own page setup; any other grid leaves the settings as they are.
    return IsUseGridPageSetup && dataGrid ? &dataGrid->GetPageSetup() : nullptr;
}

TGdPrintReport& TVelaGridPrinter::BuildReport(int PixelsPerInch)
{
    if (!FGrid) throw EGdError(u"Don't Assign Grid");
    // The grid's page setup overwrites edits made directly to the settings.
    if (const TGdCustomPageSetup* own = GridPageSetup()) FSettings.Assign(*own);
    const bool fresh = !FJob;
    if (fresh) {
        auto job = std::make_unique<TJob>();
        job->Report = std::make_unique<TGdPrintReport>(*FGrid, FSettings);
        // The output draws this report, so both live in the job. The page handlers capture the
        // report by reference for the same reason.
        job->Output = std::make_unique<TGdPrnPrinter>(*job->Report, FPrinter, FClock, FLocale);
        job->Output->Progress = Progress;
        TGdPrintReport& report = *job->Report;
        job->Output->OnBeginPage = [this, &report](int Page) {
            if (OnBeginPage) OnBeginPage(*this, report, Page);
        };
        job->Output->OnEndPage = [this, &report](int Page) {
            if (OnEndPage) OnEndPage(*this, report, Page);
        };
        FJob = std::move(job);
    }
    TGdPrintReport& report = *FJob->Report;
    // A reused report remembers its resolution, because the pagination below resets it to the
    // printer's.
    const int kept = fresh ? 0 : report.Layout.GetPixelsPerInchX();
    if (const auto* sheet = dynamic_cast<const TVelaGridSheet*>(FGrid)) report.ReportName = sheet->GetCaption();
    if (OnBeforeBuildReport) OnBeforeBuildReport(*this, report);
    ::BuildReport(report, FPrinter);
    // For example, a preview report at 96 rebuilt with 0 stays at 96. A fresh report built with 0
    // keeps the printer's resolution.
    const int resolution = PixelsPerInch > 0 ? PixelsPerInch : kept;
    if (resolution > 0) report.Layout.SetPixelsPerInch(resolution, resolution);
    return report;
}

void TVelaGridPrinter::Preview()
{
    NeedGrid();
    if (!ShowPreviewWindow) throw EGdError(u"没有打印预览窗口");
    // Dropped so that the preview window builds its own report.
    FJob.reset();
    ShowPreviewWindow(*this);
    // The preview may leave the report at screen resolution; it is put back to the printer's, at
    // least 1.
    if (TGdPrintReport* report = Report())
        report->Layout.SetPixelsPerInch(std::max(1, FPrinter.PixelsPerInchX()), std::max(1, FPrinter.PixelsPerInchY()));
}

bool TVelaGridPrinter::Print()
{
    NeedGrid();
    const int count = BuildReport().PageCount();
    TGdPrintDialogOptions options;
    // The dialog offers at least page 1 even when there are no pages.
    options.MaxPage = std::max(1, count);
    options.ToPage = options.MaxPage;
    options.Copies = Copies;
    options.Collate = Collate;
    if (!FPrinter.ExecutePrintDialog(options)) return false;
    Copies = options.Copies;
    Collate = options.Collate;
    switch (options.Range) {
    case TGdPrintRange::prAllPages: PrintPages(0, count - 1); break;
    // The dialog's page numbers start at 1; the output's start at 0.
    case TGdPrintRange::prPageNums: PrintPages(options.FromPage - 1, options.ToPage - 1); break;
    default: break; // no selection outside the preview
    }
    return true;
}

void TVelaGridPrinter::PrintRange(int From, int To)
{
    NeedGrid();
    BuildReport();
    PrintPages(From, To);
}

void TVelaGridPrinter::PrintAll()
{
    NeedGrid();
    PrintPages(0, BuildReport().PageCount() - 1);
}

void TVelaGridPrinter::PrintPages(int From, int To)
{
    // Needs a job; every caller here builds the report just before.
    TGdPrnPrinter& output = *FJob->Output;
    output.Copies = Copies;
    output.Collate = Collate;
    output.PrintPages(From, To);
}

bool TVelaGridPrinter::PageSetup()
{
    if (!ExecutePageSetupDialog) return false;
    if (TGdCustomPageSetup* own = GridPageSetup()) return ExecutePageSetupDialog(*own);
    // A copy is edited so that Cancel leaves the settings unchanged.
    TGdGridPrinterSettings edited;
    edited.Assign(FSettings);
    if (!ExecutePageSetupDialog(edited)) return false;
    FSettings.Assign(edited);
    return true;
}

void TVelaGridPrinter::ReadPrinterSettings()
{
    FSettings.SetPaperSize(FPrinter.GetPaperCode());
    FSettings.SetMonochrome(FPrinter.GetColorMode() == TGdPrinterColorMode::pcmGrayScale);
    const bool landscape = FPrinter.GetLandscape();
    FSettings.SetOrientation(landscape ? TGdPrinterOrientation::poLandscape : TGdPrinterOrientation::poPortrait);
    const TSize page = FPrinter.PageSize();
    // Pixels to millimetres: 4960 pixels at 600 dots per inch give 4960 × 25.4 / 600 ≈ 210 mm.
    const double width = page.cx * MMPerInch / std::max(1, FPrinter.PixelsPerInchX());
    const double height = page.cy * MMPerInch / std::max(1, FPrinter.PixelsPerInchY());
    // The printer's page lies as printed; landscape swaps it back so the paper is stored upright.
    FSettings.SetPaperWidthMM(landscape ? height : width);
    FSettings.SetPaperHeightMM(landscape ? width : height);
}

void TVelaGridPrinter::EnsurePrinterPaper()
{
    // With automatic page height the pagination picks a custom paper itself.
    if (FSettings.GetIsAutoPageHeight()) return;
    if (FPrinter.GetPaperCode() != FSettings.GetPaperSize()) ApplyPaperToPrinter(FSettings, FPrinter);
    FPrinter.SetLandscape(FSettings.GetOrientation() == TGdPrinterOrientation::poLandscape);
}

void TVelaGridPrinter::Rebuild()
{
    TGdPrintReport* report = Report();
    if (!report) return;
    const TGdPageLayout& layout = report->Layout;
    // Layout margins are in inches; the settings hold millimetres.
    for (const auto& [margin, index] : MarginPairs) FSettings.GetMargins().Set(index, layout.GetMarginInch(margin) * MMPerInch);
    FSettings.SetCenterHorzAlign(layout.GetHorzAlignCenter());
    FSettings.SetCenterVertAlign(layout.GetVertAlignCenter());
    if (TGdCustomPageSetup* own = GridPageSetup()) {
        own->GetMargins() = FSettings.GetMargins();
        own->SetCenterHorzAlign(FSettings.GetCenterHorzAlign());
        own->SetCenterVertAlign(FSettings.GetCenterVertAlign());
        own->SetZoom(FSettings.GetZoom());
        own->SetOrientation(FSettings.GetOrientation());
    }
    // Rebuilt at the report's own resolution, so a preview at screen resolution stays there.
    BuildReport(layout.GetPixelsPerInchX());
}

void TVelaGridPrinter::WriteColumnWidth(int Col, int Width) { NeedGrid().SetColWidth(Col, std::max(0, Width)); }

void TVelaGridPrinter::WriteRowHeight(int Row, int Height) { NeedGrid().SetRowHeight(Row, std::max(0, Height)); }
