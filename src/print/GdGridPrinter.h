#pragma once

#include "cells/GdPageSetup.h"
#include "grid/GdGridHosts.h"
#include "platform/Color.h"
#include "platform/GdSet.h"

#include <cstdint>
#include <functional>
#include <memory>

class IGdClock;
class IGdPrinter;
class IGdProgress;
class TGdCustomGrid;
class TGdPrintReport;
class TGdPrnPrinter;
struct TGdLocale;

// The buttons a print preview window shows.
enum TGdPrintPreviewButton : std::uint8_t {
    pbPageNumber,
    pbPrevPage,
    pbNextPage,
    pbShowZoom,
    pbShowMargin,
    pbPageSetup,
    pbPrint,
    pbPrintZoom,
    pbClose,
    pbStatusBar,
    pbExportExcel,
};
using TGdPrintPreviewButtons = TGdSet<TGdPrintPreviewButton>;

// A grid printer's own settings: a page setup with grid lines printed 8 twips wide.
class TGdGridPrinterSettings final : public TGdCustomPageSetup {
public:
    TGdGridPrinterSettings();
};

// Prints a grid: paginates it for its settings on the printer, prints pages with the print
// dialog's copies and collation, runs the page setup dialog and the modal preview window that the
// application provides, and writes what the preview edited back into the grid and its page setup.
// The grid is referred to, not owned; the printer forgets it when it is destroyed.
class TVelaGridPrinter final : private IGdGridFreeListener {
public:
    static constexpr TColor DefaultPreviewBgColor = 15451044;
    static constexpr int ScreenResolution = 96;

    TVelaGridPrinter(IGdPrinter& Printer, const IGdClock& Clock, const TGdLocale& Locale);
    ~TVelaGridPrinter();
    TVelaGridPrinter(const TVelaGridPrinter&) = delete;
    TVelaGridPrinter& operator=(const TVelaGridPrinter&) = delete;

    // The grid to print, nil for none. Setting it drops the report.
    TGdCustomGrid* GetGrid() const { return FGrid; }
    void SetGrid(TGdCustomGrid* Grid);
    // Paper, margins, zoom, print range, titles, header and footer and the options.
    TGdCustomPageSetup& Settings() { return FSettings; }
    const TGdCustomPageSetup& Settings() const { return FSettings; }
    IGdPrinter& Printer() const { return FPrinter; }
    // The report of the last pagination; nil before one and after the grid changed.
    TGdPrintReport* Report() const;
    TGdPrnPrinter* Output() const;

    // Before every pagination the grid's own page setup (of a data grid) is copied into the
    // settings, and the page setup dialog edits the grid's.
    bool IsUseGridPageSetup = true;
    TGdPrintPreviewButtons PreviewButtons{pbPageNumber, pbPrevPage, pbNextPage, pbShowZoom,  pbShowMargin, pbPageSetup,
                                          pbPrint,      pbPrintZoom, pbClose,   pbStatusBar, pbExportExcel};
    TColor PreviewBgColor = DefaultPreviewBgColor;
    // The print loop's copies and collation, which the print dialog sets.
    int Copies = 1;
    bool Collate = false;

    // Cuts the grid into pages afresh (EGdError "Don't Assign Grid" without one). The report's
    // resolution is PixelsPerInch when above 0 (the preview's screen), else the one it had
    // (the printer's for a new report). Pages are the same at any resolution.
    TGdPrintReport& BuildReport(int PixelsPerInch = 0);
    // Clears the report and runs the preview window (ShowPreviewWindow); the report's
    // resolution is restored afterwards.
    void Preview();
    // The print dialog with pages 1 .. page count; on OK prints what it asks. The report is built
    // afresh, so a sheet changed or swapped since a preview prints as it is now.
    bool Print();
    // Pages From .. To (0-based) with the loop's copies and collation, paginated afresh.
    void PrintRange(int From, int To);
    void PrintAll();
    // The page setup dialog on the grid's page setup (IsUseGridPageSetup and a data grid), else
    // on a copy of the settings assigned back on OK. True on OK.
    bool PageSetup();
    // The printer's paper code, colour mode, orientation and paper size into the settings.
    void ReadPrinterSettings();
    // Without automatic page height: applies the settings' paper when the printer's code
    // differs; always sets the orientation.
    void EnsurePrinterPaper();

    // After a preview edit: the report layout's margins and centring go into the settings (and
    // the grid's page setup, with zoom and orientation), then the report is rebuilt at its
    // resolution.
    void Rebuild();
    // A column width or row height the preview dragged, in screen pixels at 100 %: set through
    // the grid's setter, one undoable step, when it changed.
    void WriteColumnWidth(int Col, int Width);
    void WriteRowHeight(int Row, int Height);

    // Events.
    std::function<void(TVelaGridPrinter&, TGdPrintReport&, int Page)> OnBeginPage;
    std::function<void(TVelaGridPrinter&, TGdPrintReport&, int Page)> OnEndPage;
    std::function<void(TVelaGridPrinter&, TGdPrintReport&)> OnBeforeBuildReport;
    // Replaces the page setup dialog; Done true when it handled the request.
    std::function<void(TVelaGridPrinter&, bool& Done)> OnPageSetup;
    // Asked before a preview button acts; Handled true suppresses the built-in action.
    std::function<void(TVelaGridPrinter&, TGdPrintPreviewButton Button, bool& Handled)> OnPreviewButtonClick;

    // What the application provides: the modal preview window and the page setup dialog
    // (true on OK). Without them Preview raises and PageSetup answers false.
    std::function<void(TVelaGridPrinter&)> ShowPreviewWindow;
    std::function<bool(TGdCustomPageSetup&)> ExecutePageSetupDialog;
    // Where printing reports each page and may be stopped; nil for none.
    IGdProgress* Progress = nullptr;

private:
    void GridDestroying(TGdCustomGrid& Grid) override;
    TGdCustomGrid& NeedGrid() const;
    // The grid's page setup when the settings follow it, else nil.
    TGdCustomPageSetup* GridPageSetup() const;
    void PrintPages(int From, int To);

    IGdPrinter& FPrinter;
    const IGdClock& FClock;
    const TGdLocale& FLocale;
    TGdGridPrinterSettings FSettings;
    TGdCustomGrid* FGrid = nullptr;
    struct TJob;
    std::unique_ptr<TJob> FJob;
};
