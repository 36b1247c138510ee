#pragma once

#include "platform/Color.h"
#include "platform/WideString.h"
#include "print/GdPageLayout.h"
#include "print/GdPrintAxis.h"

#include <memory>
#include <vector>

class TGdCustomGrid;
class TGdCustomPageSetup;

// A rectangle of grid cells on a page: its first page column and row slots, its size in slots
// and the grid column and row of its first slot.
struct TGdPrintBlock {
    int ColSlot = 0;
    int RowSlot = 0;
    int ColCount = 0;
    int RowCount = 0;
    int FirstCol = 0;
    int FirstRow = 0;
    friend bool operator==(const TGdPrintBlock&, const TGdPrintBlock&) = default;
};

// One page: up to nine blocks (title corners, title bands and the body) and, per page column and
// row slot, the grid line it shows.
struct TGdPrintPage {
    std::vector<TGdPrintBlock> Blocks;
    std::vector<int> Cols;
    std::vector<int> Rows;

    // Adds a block with at least one row and one column, writing its slots.
    void AddBlock(const TGdPrintBlock& Block);
};

// Where a page's slots lie in device pixels: X has one entry per column slot plus the right
// edge of the last, Y likewise for the rows.
struct TGdPagePositions {
    std::vector<int> X;
    std::vector<int> Y;
};

// A sheet cut into pages for a page setup, with the page geometry and the options the output
// draws with. Sizes are in twips; positions come in device pixels for the layout's resolution.
class TGdPrintReport {
public:
    TGdPrintReport(TGdCustomGrid& Grid, const TGdCustomPageSetup& Setup);
    ~TGdPrintReport();
    TGdPrintReport(const TGdPrintReport&) = delete;
    TGdPrintReport& operator=(const TGdPrintReport&) = delete;

    TGdCustomGrid& GetGrid() const { return FGrid; }
    const TGdCustomPageSetup& GetSetup() const { return FSetup; }
    int PageCount() const { return static_cast<int>(Pages.size()); }
    // The print zoom in percent, held to 10 .. 500.
    int GetZoom() const { return FZoom; }
    void SetZoom(int Percent);
    TGdPrintAxis& ColWidths() { return *FColWidths; }
    const TGdPrintAxis& ColWidths() const { return *FColWidths; }
    TGdPrintAxis& RowHeights() { return *FRowHeights; }
    const TGdPrintAxis& RowHeights() const { return *FRowHeights; }

    // The positions of a page's slots on the layout's device.
    TGdPagePositions PositionsOf(const TGdPrintPage& Page) const;

    std::vector<TGdPrintPage> Pages;
    TGdPageLayout Layout;
    bool FitToWidth = false;
    bool PrintGridLines = true;
    int GridLineTwips = 8;
    int BorderPoints = 0; // the frame's width in 1/16 points; 0: no frame
    TColor BorderColor = clBlack;
    WideString DocumentName;
    // The sheet's name, for the "&[ReportName]" field.
    WideString ReportName;
    // The number the first page shows.
    int FirstPageNumber = 1;

private:
    TGdCustomGrid& FGrid;
    const TGdCustomPageSetup& FSetup;
    int FZoom = 100;
    std::unique_ptr<TGdPrintAxis> FColWidths;
    std::unique_ptr<TGdPrintAxis> FRowHeights;
};
