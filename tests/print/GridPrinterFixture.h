#pragma once

#include "print/PrintFixture.h"

#include "platform/GdLocale.h"
#include "platform/headless/ManualClock.h"
#include "print/GdGridPrinter.h"

// A grid printer on the fixture's recording printer, printing its sheet cut into Pages pages of
// ten rows each (a page setup the printer copies from the sheet).
struct TGridPrinterFixture : TPrintFixture {
    explicit TGridPrinterFixture(int Pages, int Cols = 4) : TPrintFixture(Cols, 1 + 10 * Pages)
    {
        Setup().SetPageRowCount(10);
        FillCorner();
        Printer.SetResolution(96, 96);
        GridPrinter.SetGrid(&Grid());
    }

    TManualClock Clock{46369.5};
    TVelaGridPrinter GridPrinter{Printer, Clock, TGdLocale::ChineseSimplified()};
};
