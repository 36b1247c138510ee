/*
 * Keeps printer settings and runs a print job as a list of recording canvases, one per page.
 * BeginDoc clears the last job and starts page 0, NewPage adds pages only while printing, and
 * EndDoc or Abort ends the job and counts it in FJobsEnded. The pages stay readable after a job
 * until the next BeginDoc.
 */
#include "platform/headless/RecordingPrinter.h"

#include "platform/GdError.h"
#include "platform/GdPrinterPapers.h"

#include <algorithm>
#include <cmath>

TGdRecordingPrinter::TGdRecordingPrinter(int PixelsPerInchX, int PixelsPerInchY)
    : FPixelsPerInchX(PixelsPerInchX), FPixelsPerInchY(PixelsPerInchY)
{
}

void TGdRecordingPrinter::SetResolution(int X, int Y)
{
    FPixelsPerInchX = X;
    FPixelsPerInchY = Y;
}

void TGdRecordingPrinter::SetPrinters(std::vector<TGdPrinterInfo> Printers)
{
    FPrinters = std::move(Printers);
    // Each new list resets the selection to its first printer, or to an empty name when the list
    // is empty.
    FSelected = DefaultPrinterName();
}

std::string TGdRecordingPrinter::DefaultPrinterName() const { return FPrinters.empty() ? std::string() : FPrinters.front().Name; }

void TGdRecordingPrinter::SelectPrinter(const std::string& Name)
{
    if (Name.empty()) {
        FSelected = DefaultPrinterName();
        return;
    }
    const bool known = std::any_of(FPrinters.begin(), FPrinters.end(), [&](const TGdPrinterInfo& p) { return p.Name == Name; });
    // An unknown name throws and leaves the previous selection in place.
    if (!known) throw EGdError(u"打印机不存在");
    FSelected = Name;
}

TGdPrinterInfo TGdRecordingPrinter::CurrentPrinter() const
{
    for (const TGdPrinterInfo& printer : FPrinters)
        if (printer.Name == FSelected) return printer;
    // A selection that matches no printer, as when none are installed, gives default-constructed
    // info.
    return {};
}

void TGdRecordingPrinter::SetPaper(int Code, double WidthMM, double HeightMM)
{
    // A known paper code overrides the given millimetres, which are only used for codes
    // StandardPaperSize does not know.
    const std::optional<TGdPaperMM> standard = StandardPaperSize(Code);
    FPaperCode = Code;
    FPaperWidthMM = standard ? standard->Width : WidthMM;
    FPaperHeightMM = standard ? standard->Height : HeightMM;
}

TSize TGdRecordingPrinter::PageSize() const
{
    // For example, A4 at 600 dpi gives 210*600/25.4 = 4960.6, rounded to 4961, and 297 mm gives
    // 7016.
    const auto pixels = [](double MM, int PixelsPerInch) { return static_cast<int>(std::lround(MM * PixelsPerInch / 25.4)); };
    const TSize portrait{pixels(FPaperWidthMM, FPixelsPerInchX), pixels(FPaperHeightMM, FPixelsPerInchY)};
    return FLandscape ? TSize{portrait.cy, portrait.cx} : portrait;
}

void TGdRecordingPrinter::StartPage()
{
    const TSize size = PageSize();
    // The raster is clamped to 1..800 a side, so that A4 page gets an 800x800 canvas while
    // PageSize still reports 4961x7016.
    FPages.push_back(std::make_unique<TGdRecordingCanvas>(std::clamp(size.cx, 1, MaxRasterSide),
                                                          std::clamp(size.cy, 1, MaxRasterSide)));
    // The callback receives a zero-based index and runs after the page is pushed, so PageCanvas
    // already returns the new page.
    if (OnPageStarted) OnPageStarted(static_cast<int>(FPages.size()) - 1);
}

void TGdRecordingPrinter::BeginDoc()
{
    if (FPrinting) throw EGdError(u"Printing in progress");
    FPages.clear();
    FAborted = false;
    FPrinting = true;
    StartPage();
}

void TGdRecordingPrinter::NewPage()
{
    if (!FPrinting) throw EGdError(u"Printer is not currently printing");
    StartPage();
}

void TGdRecordingPrinter::EndDoc()
{
    // When no job is running, EndDoc and Abort do nothing, so a job is counted at most once.
    if (!FPrinting) return;
    FPrinting = false;
    ++FJobsEnded;
}

void TGdRecordingPrinter::Abort()
{
    if (!FPrinting) return;
    FPrinting = false;
    FAborted = true;
    ++FJobsEnded;
}

bool TGdRecordingPrinter::ExecutePrintDialog(TGdPrintDialogOptions& Options)
{
    return OnPrintDialog && OnPrintDialog(Options);
}
