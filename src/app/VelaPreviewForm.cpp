/*
 * Drives the print preview window. It builds the printer's report, lays out the toolbar, keeps the
 * page and zoom texts, and answers toolbar clicks, zoom edits and page entries. Clicks and zoom
 * edits run under Guard, which shows EGdError messages instead of letting them escape. Handled
 * changes end in Changed, which tells the view through OnChanged. The printer's hooks,
 * OnPreviewButtonClick and OnPageSetup, are asked before the built-in behaviour. Open binds the
 * panel to the printer, starts at screen resolution outside whole-page view and builds the first
 * report.
 */
#include "app/VelaPreviewForm.h"

#include "app/DialogIntegerEdit.h"
#include "app/VelaPreviewExport.h"
#include "cells/GdPageSetup.h"
#include "platform/GdError.h"
#include "platform/GdPrinter.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"
#include "print/GdPrintReport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// Each entry holds the toolbar control, the PreviewButtons flag that shows it, the gap after it
// and its caption. The three page controls share pbPageNumber and the three zoom controls share
// pbPrintZoom, so each group shows or hides together.
struct TToolEntry {
    TVelaPreviewControl Control;
    TGdPrintPreviewButton Button;
    int Gap;
    const char16_t* Caption;
};

constexpr TToolEntry ToolEntries[] = {
    {TVelaPreviewControl::pcPageLabel, pbPageNumber, 0, u" 第 "},
    {TVelaPreviewControl::pcPageEdit, pbPageNumber, 1, u""},
    {TVelaPreviewControl::pcPageSuffix, pbPageNumber, 2, u"页 "},
    {TVelaPreviewControl::pcNextPage, pbNextPage, 4, u"下一页"},
    {TVelaPreviewControl::pcPrevPage, pbPrevPage, 4, u"上一页"},
    {TVelaPreviewControl::pcShowZoom, pbShowZoom, 4, u"显示缩放"},
    {TVelaPreviewControl::pcShowMargin, pbShowMargin, 4, u"页边距"},
    {TVelaPreviewControl::pcPageSetup, pbPageSetup, 4, u"页面设置"},
    {TVelaPreviewControl::pcPrint, pbPrint, 4, u"打印"},
    {TVelaPreviewControl::pcExportExcel, pbExportExcel, 5, u"导出Excel"},
    {TVelaPreviewControl::pcZoomLabel, pbPrintZoom, 2, u"打印缩放:"},
    {TVelaPreviewControl::pcZoomEdit, pbPrintZoom, 1, u""},
    {TVelaPreviewControl::pcZoomSpin, pbPrintZoom, 5, u""},
    {TVelaPreviewControl::pcClose, pbClose, 4, u"关闭"},
};

WideString Number(int Value) { return Utf8ToWide(std::to_string(Value)); }

} // namespace

TVelaPreviewForm::TVelaPreviewForm(TVelaGridPrinter& Printer, IGdPrompts& Prompts, const TVelaSheetServices& Services)
    : FPrinter(Printer), FPrompts(Prompts), FServices(Services)
{
    FPanel.OnChange = [this] { Changed(); };
}

void TVelaPreviewForm::Open()
{
    FPanel.SetGridPrinter(&FPrinter);
    FPanel.Color = FPrinter.PreviewBgColor;
    FResolution = TVelaGridPrinter::ScreenResolution;
    FWholePage = false;
    Build();
    SetZoomControls(FPrinter.Settings().GetZoom());
    Changed();
}

std::vector<TVelaPreviewForm::TToolItem>
TVelaPreviewForm::LayoutToolbar(const std::function<int(TVelaPreviewControl)>& WidthOf) const
{
    std::vector<TToolItem> items;
    // Hidden items stay in the list but take no room. With widths of 30 and a gap of 4, two
    // visible buttons sit at ToolbarStart and ToolbarStart + 34, even with a hidden one between
    // them.
    int x = ToolbarStart;
    for (const TToolEntry& entry : ToolEntries) {
        TToolItem item{entry.Control, entry.Caption};
        item.Visible = FPrinter.PreviewButtons.Contains(entry.Button);
        if (item.Visible) {
            item.X = x;
            x += WidthOf(entry.Control) + entry.Gap;
        }
        items.push_back(std::move(item));
    }
    return items;
}

WideString TVelaPreviewForm::PageStatusText() const
{
    char text[64];
    // The panel counts pages from 0 and the screen from 1, so the current page 0 of 5 reads as
    // page 1 of 5.
    std::snprintf(text, sizeof text, "第%d页 共%d页", FPanel.GetCurrentPage() + 1, FPanel.PageCount());
    return Utf8ToWide(text);
}

WideString TVelaPreviewForm::PageEditText() const { return Number(FPanel.GetCurrentPage() + 1); }

void TVelaPreviewForm::Build()
{
    const auto start = std::chrono::steady_clock::now();
    FPrinter.BuildReport(FResolution);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    FElapsedText = u"耗时" + Number(static_cast<int>(elapsed.count())) + u"毫秒";
    // The vertical margin centres the paper. A client 800 tall with paper 700 tall gives 50.
    // Outside whole-page view the margin is at least 20, so paper taller than the client still
    // gets a top gap.
    const int spare = FPanel.Host() ? FPanel.Host()->ClientSize().cy - FPanel.PaperPixels().cy : 0;
    FPanel.SetVertMargin(FWholePage ? spare / 2 : std::max(20, spare / 2));
    FPanel.SetCurrentPage(0);
    FPanel.Refresh();
}

void TVelaPreviewForm::Rebuild()
{
    // Unlike Build, which returns to the first page, Rebuild keeps the scroll position.
    const TPoint scroll = FPanel.GetScroll();
    FPrinter.Rebuild();
    FPanel.ScrollTo(scroll.X, scroll.Y);
    FPanel.Refresh();
}

void TVelaPreviewForm::SetZoomControls(int Zoom)
{
    // The spin is held in its range while the text shows the real zoom, so a zoom above
    // ZoomSpinMax is shown in full next to a spin at its maximum.
    FZoomSpin = std::clamp(Zoom, ZoomSpinMin, ZoomSpinMax);
    FZoomText = Number(Zoom) + u"%";
}

void TVelaPreviewForm::Click(TGdPrintPreviewButton Button)
{
    Guard([&] { RunButton(Button); });
}

void TVelaPreviewForm::RunButton(TGdPrintPreviewButton Button)
{
    bool handled = false;
    // The printer's hook can claim the click by setting handled. Then no built-in action runs and
    // Changed is not called.
    if (FPrinter.OnPreviewButtonClick) FPrinter.OnPreviewButtonClick(FPrinter, Button, handled);
    if (handled) return;
    switch (Button) {
    case pbPrevPage: FPanel.SetCurrentPage(FPanel.GetCurrentPage() - 1); break;
    case pbNextPage: FPanel.SetCurrentPage(FPanel.GetCurrentPage() + 1); break;
    case pbShowZoom: ToggleWholePage(); break;
    case pbShowMargin: FPanel.SetMarginMode(!FPanel.GetMarginMode()); break;
    case pbPageSetup: RunPageSetup(); break;
    case pbPrint: PrintFromPreview(); break;
    case pbExportExcel: ExportExcel(); break;
    case pbClose:
        // Close reports true to OnClose and skips Changed; Escape reports false.
        if (OnClose) OnClose(true);
        return;
    default: break;
    }
    Changed();
}

// Whole-page view: the paper scaled to fit the client with WholePageInset to spare, by giving the
// report a lower resolution; pages stay as they are cut.
void TVelaPreviewForm::ToggleWholePage()
{
    TGdPrintReport* report = FPrinter.Report();
    if (!report) return;
    FWholePage = !FWholePage;
    const TSize client = FPanel.Host() ? FPanel.Host()->ClientSize() : TSize{300, 200};
    // The resolution is reset to the screen's first, so the fit is measured against full-size
    // paper whichever view was on. With WholePageInset 40, a 640 by 540 client and 800 by 1000
    // paper give factors 0.75 and 0.5, so the resolution becomes half the screen's.
    report->Layout.SetPixelsPerInch(TVelaGridPrinter::ScreenResolution, TVelaGridPrinter::ScreenResolution);
    FResolution = TVelaGridPrinter::ScreenResolution;
    if (FWholePage) {
        const TSize paper = report->Layout.PaperPixels();
        const double factor = std::min(static_cast<double>(client.cx - WholePageInset) / std::max(1, paper.cx),
                                       static_cast<double>(client.cy - WholePageInset) / std::max(1, paper.cy));
        // The resolution never drops below 1, even when the client is smaller than the inset and
        // the factor is zero or negative.
        FResolution = std::max(1, static_cast<int>(std::lround(TVelaGridPrinter::ScreenResolution * factor)));
        report->Layout.SetPixelsPerInch(FResolution, FResolution);
    }
    const int spare = client.cy - report->Layout.PaperPixels().cy;
    FPanel.SetVertMargin(FWholePage ? spare / 2 : std::max(20, spare / 2));
    FPanel.ScrollTo(0, 0);
    FPanel.Refresh();
}

void TVelaPreviewForm::RunPageSetup()
{
    if (FPrinter.OnPageSetup) {
        bool done = false;
        FPrinter.OnPageSetup(FPrinter, done);
        // When the hook leaves done false, the report is rebuilt here. The zoom controls are
        // refreshed in every case, as the setup may have changed the zoom.
        if (!done) Build();
    } else if (FPrinter.PageSetup()) {
        Build();
    }
    SetZoomControls(FPrinter.Settings().GetZoom());
}

void TVelaPreviewForm::PrintFromPreview()
{
    TGdPrintDialogOptions options;
    // An empty report still offers page 1. The dialog counts pages from 1 while PrintRange counts
    // from 0, so pages 2 to 3 print as 1 to 2. Any other range, selection included, prints only
    // the current page.
    options.MaxPage = std::max(1, FPanel.PageCount());
    options.ToPage = options.MaxPage;
    options.AllowSelection = true;
    if (!FPrinter.Printer().ExecutePrintDialog(options)) return;
    FPrinter.Copies = options.Copies;
    FPrinter.Collate = options.Collate;
    const int current = FPanel.GetCurrentPage();
    switch (options.Range) {
    case TGdPrintRange::prAllPages: FPrinter.PrintAll(); break;
    case TGdPrintRange::prPageNums: FPrinter.PrintRange(options.FromPage - 1, options.ToPage - 1); break;
    default: FPrinter.PrintRange(current, current); break;
    }
    FPanel.Refresh();
}

void TVelaPreviewForm::ExportExcel()
{
    const TGdPrintReport* report = FPrinter.Report();
    if (!report) return;
    std::optional<std::string> name = FPrompts.SaveFileName(u"导出Excel", u"Excel工作薄(*.xls)|*.xls", {});
    if (!name) return;
    // Only ".xls" and ".XLS" count as endings, so "a.Xls" becomes "a.Xls.xls".
    if (!name->ends_with(".xls") && !name->ends_with(".XLS")) *name += ".xls";
    ExportPreviewPages(*report, *name, FServices);
}

void TVelaPreviewForm::ZoomTextEdited(const WideString& Text)
{
    Guard([&] { ApplyZoomText(Text); });
}

void TVelaPreviewForm::ApplyZoomText(const WideString& Text)
{
    FZoomText = Text;
    // Only the text before the first % is read, so "150%" and "150" both give 150. Unreadable
    // text, or a value outside the page-setup limits, keeps the typed text but changes nothing
    // else.
    const std::size_t percent = Text.find(u'%');
    const std::optional<int> zoom = ReadCountText(percent == WideString::npos ? WideStringView(Text) : WideStringView(Text).substr(0, percent));
    if (!zoom || *zoom < TGdCustomPageSetup::MinZoom || *zoom > TGdCustomPageSetup::MaxZoom) return;
    FZoomSpin = std::clamp(*zoom, ZoomSpinMin, ZoomSpinMax);
    FPrinter.Settings().SetZoom(*zoom);
    Rebuild();
    Changed();
}

void TVelaPreviewForm::ZoomSpinChanged(int Value)
{
    // Spin values are clamped and then take the same path as typed text, with the same checks and
    // error handling.
    ZoomTextEdited(Number(std::clamp(Value, ZoomSpinMin, ZoomSpinMax)) + u"%");
}

void TVelaPreviewForm::PageEntered(const WideString& Text)
{
    const std::optional<int> page = ReadCountText(Text);
    // Typed page numbers count from 1, and unreadable text goes to page 0.
    FPanel.SetCurrentPage(page ? *page - 1 : 0);
    Changed();
}

// Only EGdError is caught here; other exceptions pass through to the caller.
void TVelaPreviewForm::Guard(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const EGdError& error) {
        FPrompts.ShowError(error.Message());
        Changed();
    }
}

void TVelaPreviewForm::Escape()
{
    if (OnClose) OnClose(false);
}

void TVelaPreviewForm::Changed()
{
    if (OnChanged) OnChanged();
}
