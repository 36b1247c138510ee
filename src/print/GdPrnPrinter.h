#pragma once

#include "print/GdPrintFields.h"

#include <functional>

class IGdClock;
class IGdPrinter;
class TGdCanvas;
class TGdPrintReport;
struct TGdPagePositions;
struct TGdLocale;

// Draws a report's pages onto the printer: the print loop with copies, collation and
// cancellation, and each page's titles, header and footer, cells and frame.
class TGdPrnPrinter {
public:
    TGdPrnPrinter(TGdPrintReport& Report, IGdPrinter& Printer, const IGdClock& Clock, const TGdLocale& Locale);

    int Copies = 1;
    bool Collate = false;
    // Called with the page index around drawing each page.
    std::function<void(int Index)> OnBeginPage;
    std::function<void(int Index)> OnEndPage;

    // Prints pages From .. To (clamped to the report) as one job, which always ends: delivered
    // when the loop ran, dropped when an error escaped it (the error goes on).
    void PrintPages(int From, int To);
    void PrintAll();
    // Asks the running job to stop after the page being drawn.
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    // Whether the last job printed every page it was asked for.
    bool Completed() const { return FCompleted; }

    // Draws page Index (nothing for an index outside the report) at the report's resolution.
    void PrintPage(TGdCanvas& Canvas, int Index);

private:
    void PrintLoop(int From, int To);
    void PrintCopy(int Index, bool& First);
    void PrintCells(TGdCanvas& Canvas, int Index, const TGdPagePositions& Positions);

    TGdPrintReport& FReport;
    IGdPrinter& FPrinter;
    const IGdClock& FClock;
    const TGdLocale& FLocale;
    TGdPrintFieldValues FFields;
    bool FCancelled = false;
    bool FCompleted = false;
};
