#pragma once

#include "platform/GdPrinter.h"
#include "platform/headless/RecordingCanvas.h"

#include <functional>
#include <memory>
#include <vector>

// The printer tests and the fuzzers print on: each page of a job is a recording canvas. Tests
// set the resolution, the installed printers and watch the pages; the paper size follows the
// paper chosen, as a real printer's does. Page rasters are capped at MaxRasterSide pixels a
// side so that high resolutions stay cheap: drawing beyond is recorded but not rasterised.
class TGdRecordingPrinter final : public IGdPrinter {
public:
    static constexpr int MaxRasterSide = 800;

    TGdRecordingPrinter(int PixelsPerInchX = 600, int PixelsPerInchY = 600);

    void SetResolution(int X, int Y);
    // The installed printers; the first is the default one. None by default.
    void SetPrinters(std::vector<TGdPrinterInfo> Printers);

    std::vector<TGdPrinterInfo> Printers() const override { return FPrinters; }
    std::string DefaultPrinterName() const override;
    void SelectPrinter(const std::string& Name) override;
    TGdPrinterInfo CurrentPrinter() const override;

    void SetPaper(int Code, double WidthMM, double HeightMM) override;
    int GetPaperCode() const override { return FPaperCode; }
    void SetLandscape(bool Landscape) override { FLandscape = Landscape; }
    bool GetLandscape() const override { return FLandscape; }
    void SetColorMode(TGdPrinterColorMode Mode) override { FColorMode = Mode; }
    TGdPrinterColorMode GetColorMode() const override { return FColorMode; }
    void SetTitle(const WideString& Title) override { FTitle = Title; }
    const WideString& GetTitle() const { return FTitle; }

    int PixelsPerInchX() const override { return FPixelsPerInchX; }
    int PixelsPerInchY() const override { return FPixelsPerInchY; }
    TSize PageSize() const override;

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FPrinting; }
    // Shows the options to OnPrintDialog, which answers for the user; without one the dialog is
    // cancelled.
    bool ExecutePrintDialog(TGdPrintDialogOptions& Options) override;

    // The pages of the last job, in the order printed.
    const std::vector<std::unique_ptr<TGdRecordingCanvas>>& Pages() const { return FPages; }
    int JobsEnded() const { return FJobsEnded; }
    bool Aborted() const { return FAborted; }
    // Called with the index of each page as it starts (tests cancel or fail a job from here).
    std::function<void(int PageIndex)> OnPageStarted;
    // The scripted user of the print dialog: edits the options, true for OK.
    std::function<bool(TGdPrintDialogOptions& Options)> OnPrintDialog;

protected:
    TGdCanvas& PageCanvas() override { return *FPages.back(); }

private:
    void StartPage();

    int FPixelsPerInchX;
    int FPixelsPerInchY;
    std::vector<TGdPrinterInfo> FPrinters;
    std::string FSelected;
    int FPaperCode = 9;
    double FPaperWidthMM = 210;
    double FPaperHeightMM = 297;
    bool FLandscape = false;
    TGdPrinterColorMode FColorMode = TGdPrinterColorMode::pcmColor;
    WideString FTitle;
    bool FPrinting = false;
    bool FAborted = false;
    int FJobsEnded = 0;
    std::vector<std::unique_ptr<TGdRecordingCanvas>> FPages;
};
