#pragma once

#include "platform/GdPrinter.h"

#include <memory>
#include <string>

class QPrinter;
class TGdQtCanvas;

// The printer on Qt: a CUPS printer, or a PDF file once SetOutputFile named one. It prints at
// the device's high resolution on the whole paper (page coordinates from the paper's corner).
// The job's copy count stays 1: the print loop makes the copies, else the spooler would
// multiply them again.
class TGdQtPrinter final : public IGdPrinter {
public:
    TGdQtPrinter();
    ~TGdQtPrinter() override;

    // Prints into a PDF file at Path instead of a printer.
    void SetOutputFile(const std::string& Path);

    std::vector<TGdPrinterInfo> Printers() const override;
    std::string DefaultPrinterName() const override;
    void SelectPrinter(const std::string& Name) override;
    TGdPrinterInfo CurrentPrinter() const override;

    void SetPaper(int Code, double WidthMM, double HeightMM) override;
    int GetPaperCode() const override { return FPaperCode; }
    void SetLandscape(bool Landscape) override;
    bool GetLandscape() const override;
    void SetColorMode(TGdPrinterColorMode Mode) override;
    TGdPrinterColorMode GetColorMode() const override;
    void SetTitle(const WideString& Title) override;

    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    TSize PageSize() const override;

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return FCanvas != nullptr; }
    // QPrintDialog over the active window; it offers printing into a PDF file, which is how a
    // machine without printers prints.
    bool ExecutePrintDialog(TGdPrintDialogOptions& Options) override;

protected:
    TGdCanvas& PageCanvas() override;

private:
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<TGdQtCanvas> FCanvas;
    int FPaperCode = 9;
};
