#pragma once

#include "print/GdPrintFields.h"

#include <functional>

class IGdClock;
class IGdProgress;
class IGdPrinter;
class TGdCanvas;
class TGdPrintReport;
struct TGdPagePositions;
struct TGdLocale;

// What a preview adds to a page: the margin and band edges, and marks at the column and row edges.
enum TGdPreviewMark : unsigned { pmMarginGuides = 1, pmColumnMarks = 2, pmRowMarks = 4 };

// Draws a report's pages onto the printer: the print loop with copies, collation and
// cancellation, and each page's titles, header and footer, cells and frame.
class TGdPrnPrinter {
public:
    TGdPrnPrinter(TGdPrintReport& Report, IGdPrinter& Printer, const IGdClock& Clock, const TGdLocale& Locale);

    int Copies = 1;
    bool Collate = false;
    // Each page printed is a step; stopped there (EGdCancelled), the job is dropped as after an
    // error, so no partial output is left. Nil for none.
    IGdProgress* Progress = nullptr;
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

    // Takes the date, time and page count that the fields show, as a job does when it starts;
    // a preview calls it before drawing pages.
    void PrepareFields();
    // Draws page Index (nothing for an index outside the report) at the report's resolution,
    // with the preview marks Flags asks for (TGdPreviewMark bits).
    void PrintPage(TGdCanvas& Canvas, int Index, unsigned Flags = 0);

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
