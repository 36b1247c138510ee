#pragma once

#include "cells/GdDataGrid.h"
#include "cells/GdPageSetup.h"
#include "platform/headless/RecordingPrinter.h"
#include "print/GdPaginate.h"
#include "print/GdPrintReport.h"
#include "support/TestSheet.h"

#include <memory>
#include <string>
#include <vector>

// A sheet with its page setup, a recording printer and the report built from them. The sheet has
// no header or footer margins unless a test sets them, so printable heights are simple to reckon.
struct TPrintFixture {
    TPrintFixture(int Cols, int Rows) : Sheet(Cols, Rows)
    {
        Setup().GetMargins().SetHeaderMarginMM(0);
        Setup().GetMargins().SetFooterMarginMM(0);
    }

    TGdCustomPageSetup& Setup() { return dynamic_cast<TGdCustomDataGrid&>(Sheet.Grid).GetPageSetup(); }
    TGdCustomGrid& Grid() { return Sheet.Grid; }
    // Gives the last cell a value, so that printing all reaches it.
    void FillCorner() { Sheet.At(Grid().GetColCount() - 1, Grid().GetRowCount() - 1).SetEditText(u"x"); }

    TGdPrintReport& Build(int PixelsPerInch = 96)
    {
        Printer.SetResolution(PixelsPerInch, PixelsPerInch);
        Report = std::make_unique<TGdPrintReport>(Grid(), Setup());
        BuildReport(*Report, Printer);
        return *Report;
    }
    // The body rows of each page: the grid rows of its body block.
    std::vector<std::pair<int, int>> BodyRows() const
    {
        std::vector<std::pair<int, int>> bands;
        for (const TGdPrintPage& page : Report->Pages)
            for (const TGdPrintBlock& block : page.Blocks)
                if (block.ColSlot == Setup().GetPrintBounds().LeftTitleColCount &&
                    block.RowSlot == Setup().GetPrintBounds().TopTitleRowCount)
                    bands.emplace_back(block.FirstRow, block.RowCount);
        return bands;
    }
    const TGdCustomPageSetup& Setup() const { return dynamic_cast<const TGdCustomDataGrid&>(Sheet.Grid).GetPageSetup(); }

    TTestSheet Sheet;
    TGdRecordingPrinter Printer;
    std::unique_ptr<TGdPrintReport> Report;
};
