#pragma once

#include "platform/GdCanvas.h"
#include "platform/GdPrinterDialog.h"
#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <cstdint>
#include <string>
#include <vector>

// Printer status bits as print spoolers report them; 0 is a ready printer.
constexpr int PrinterStatusReady = 0;
constexpr int PrinterStatusError = 2;
constexpr int PrinterStatusPrinting = 16;

// What the page setup dialog shows of a printer.
struct TGdPrinterInfo {
    std::string Name;
    std::string Port;
    std::string Driver;
    std::string Comment;
    std::string Location;
    int Status = PrinterStatusReady;
};

enum class TGdPrinterColorMode : std::uint8_t { pcmColor, pcmGrayScale };

// The printing device: which printer, its paper and orientation, and a print job made of pages,
// each drawn on the printer's canvas. Sizes are device pixels at the printer's resolution; the
// canvas's origin is the paper's physical corner.
class IGdPrinter {
public:
    virtual ~IGdPrinter() = default;

    virtual std::vector<TGdPrinterInfo> Printers() const = 0;
    // The default printer's name; empty when none is installed.
    virtual std::string DefaultPrinterName() const = 0;
    // Selects a printer by name, the default one for an empty name; an unknown name raises EGdError.
    virtual void SelectPrinter(const std::string& Name) = 0;
    virtual TGdPrinterInfo CurrentPrinter() const = 0;

    // Paper by code (1 .. 68), or PaperCodeCustom with its portrait size in millimetres.
    virtual void SetPaper(int Code, double WidthMM, double HeightMM) = 0;
    virtual int GetPaperCode() const = 0;
    virtual void SetLandscape(bool Landscape) = 0;
    virtual bool GetLandscape() const = 0;
    virtual void SetColorMode(TGdPrinterColorMode Mode) = 0;
    virtual TGdPrinterColorMode GetColorMode() const = 0;
    // The job's title, as the spooler lists it.
    virtual void SetTitle(const WideString& Title) = 0;

    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    // The whole paper in device pixels, in the current orientation.
    virtual TSize PageSize() const = 0;

    // A print job: BeginDoc opens it on its first page, NewPage starts each further one, EndDoc
    // delivers it, Abort drops it. Printing tells whether a job is open.
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;

    // The print dialog on this printer; true on OK with Options holding the answer (its copies
    // are for the caller's print loop: the printer's own copy count stays 1).
    virtual bool ExecutePrintDialog(TGdPrintDialogOptions& Options) = 0;

    // The canvas of the current page; outside a job raises "Printer is not currently printing".
    TGdCanvas& Canvas();

    static constexpr int PaperCodeCustom = 256;

protected:
    virtual TGdCanvas& PageCanvas() = 0;
};

// The text the page setup dialog shows for a printer status value.
WideString PrinterStatusText(int Status);
