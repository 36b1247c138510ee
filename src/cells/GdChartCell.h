#pragma once

#include "cells/GdChartView.h"
#include "cells/GdDataCell.h"

#include <memory>

// A cell showing a chart of a rectangle of its own grid: in the column left of the rectangle the
// series names (one series per row), in the row above it the category labels (one per column),
// inside it the values. Bound, the chart reads the rectangle, then follows every change in it.
class TGdBaseChart : public TGdDataCell, public IGdGridChart {
public:
    static constexpr const char* ClassName = "TGdBaseChart";
    TGdBaseChart(TGxGridRow& Row, int Col);
    ~TGdBaseChart() override;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdBaseChart>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    // Binds the chart to the inclusive rectangle of data cells (first and last column and row).
    void Bind(const TRect& Source);
    const TRect& GetSource() const { return FSource; }
    bool IsBound() const { return FBound; }
    const TGdChartView& View() const { return *FView; }
    void CellChanged(const TGdCell& Cell) override;

private:
    void Take(int Col, int Row, const TGdCell& Cell);

    std::unique_ptr<TGdChartView> FView;
    TRect FSource{};
    bool FBound = false;
};

class TGdChart : public TGdBaseChart {
public:
    static constexpr const char* ClassName = "TGdChart";
    using TGdBaseChart::TGdBaseChart;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdChart>(); }
    TGdCellType GetCellType() const override { return cellChart; }
};
