/*
 * Keeps a chart view filled from a rectangle of the cell's own grid. The constructor registers the
 * cell with the grid, which then calls CellChanged; the destructor unregisters it. Bind clears the
 * view and reloads the rectangle together with the name column left of it and the label row above
 * it. CellChanged updates one cell within that same area. Take decides which role a position
 * plays.
 */
#include "cells/GdChartCell.h"

#include "grid/view/GdCellPaint.h"

TGdBaseChart::TGdBaseChart(TGxGridRow& Row, int Col) : TGdDataCell(Row, Col), FView(std::make_unique<TGdChartView>())
{
    GetGrid().RegisterChart(*this);
}

TGdBaseChart::~TGdBaseChart() { GetGrid().UnregisterChart(*this); }

void TGdBaseChart::PaintPosition(const TGdCellPaint& Paint)
{
    const auto* chart = dynamic_cast<const TGdBaseChart*>(Paint.Cell);
    if (chart && !Paint.Rect.IsEmpty()) chart->FView->Paint(Paint.Canvas, Paint.Rect, Paint.Font());
}

void TGdBaseChart::Bind(const TRect& Source)
{
    FSource = Source;
    FBound = true;
    FView->Clear();
    const TGdCustomGrid& grid = GetGrid();
    // The loops start one column left and one row above the source to include the series names and
    // the category labels.
    for (int row = Source.Top - 1; row <= Source.Bottom; ++row)
        for (int col = Source.Left - 1; col <= Source.Right; ++col)
            if (const TGdCell* cell = grid.FindCell(col, row)) Take(col, row, *cell);
    Invalidate();
}

void TGdBaseChart::CellChanged(const TGdCell& Cell)
{
    // The chart ignores changes before binding and changes to its own cell.
    if (!FBound || &Cell == this) return;
    const int col = Cell.GetCol();
    const int row = Cell.GetRow();
    if (col < FSource.Left - 1 || col > FSource.Right || row < FSource.Top - 1 || row > FSource.Bottom) return;
    Take(col, row, Cell);
    Invalidate();
}

// The corner left of the category row and above the names means nothing.
void TGdBaseChart::Take(int Col, int Row, const TGdCell& Cell)
{
    // With Left 2 and Top 3, cell (1,5) names series 2, cell (4,2) labels category 2, and cell
    // (4,5) is value 2 of series 2.
    if (Col == FSource.Left - 1 && Row >= FSource.Top)
        FView->SetSeriesName(Row - FSource.Top, Cell.GetText());
    else if (Row == FSource.Top - 1 && Col >= FSource.Left)
        FView->SetCategory(Col - FSource.Left, Cell.GetText());
    else if (Col >= FSource.Left && Row >= FSource.Top)
        FView->SetValue(Row - FSource.Top, Col - FSource.Left, Cell.IsNumeric() ? Cell.GetAsFloat() : 0.0);
}
