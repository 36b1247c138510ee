/*
 * Stores series of values and category labels that grow on demand, and paints them as grouped bars
 * with an axis, labels and a legend. Setters pad the lists with empty entries, and reads outside
 * them give 0 or empty text, so series and labels may differ in length. Paint scales every bar
 * against the largest magnitude among all values.
 */
#include "cells/GdChartView.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int LabelHeight = 16;
constexpr int LegendWidth = 60;
constexpr int Padding = 4;

// Shared empty text, returned by reference for a category without a label.
const WideString NoText;

} // namespace

TGdChartView::TSeries& TGdChartView::SeriesAt(int Series)
{
    // Series skipped over get an empty name and no values.
    if (static_cast<std::size_t>(Series) >= FSeries.size()) FSeries.resize(static_cast<std::size_t>(Series) + 1);
    return FSeries[static_cast<std::size_t>(Series)];
}

void TGdChartView::SetSeriesName(int Series, const WideString& Name)
{
    if (Series >= 0) SeriesAt(Series).Name = Name;
}

void TGdChartView::SetValue(int Series, int Index, double Value)
{
    if (Series < 0 || Index < 0) return;
    std::vector<double>& values = SeriesAt(Series).Values;
    // The skipped indexes become 0.0.
    if (static_cast<std::size_t>(Index) >= values.size()) values.resize(static_cast<std::size_t>(Index) + 1, 0.0);
    // NaN and infinities are stored as 0.
    values[static_cast<std::size_t>(Index)] = std::isfinite(Value) ? Value : 0.0;
}

void TGdChartView::SetCategory(int Index, const WideString& Label)
{
    if (Index < 0) return;
    if (static_cast<std::size_t>(Index) >= FCategories.size()) FCategories.resize(static_cast<std::size_t>(Index) + 1);
    FCategories[static_cast<std::size_t>(Index)] = Label;
}

void TGdChartView::Clear()
{
    FSeries.clear();
    FCategories.clear();
}

int TGdChartView::CategoryCount() const
{
    // The category count is the longer of the label list and the longest series.
    std::size_t count = FCategories.size();
    for (const TSeries& series : FSeries) count = std::max(count, series.Values.size());
    return static_cast<int>(count);
}

double TGdChartView::Value(int Series, int Index) const
{
    if (Series < 0 || Series >= SeriesCount() || Index < 0) return 0.0;
    const std::vector<double>& values = FSeries[static_cast<std::size_t>(Series)].Values;
    return static_cast<std::size_t>(Index) < values.size() ? values[static_cast<std::size_t>(Index)] : 0.0;
}

const WideString& TGdChartView::Category(int Index) const
{
    return Index >= 0 && static_cast<std::size_t>(Index) < FCategories.size() ? FCategories[static_cast<std::size_t>(Index)] : NoText;
}

TColor TGdChartView::SeriesColor(int Series)
{
    static constexpr std::array<TColor, 6> colors{0x00C08040, 0x004080C0, 0x0040A040, 0x004040C0, 0x00A040A0, 0x0080A0A0};
    // The six colours repeat, so series 6 reuses the colour of series 0.
    return colors[static_cast<std::size_t>(Series) % colors.size()];
}

double TGdChartView::LargestMagnitude() const
{
    double largest = 0.0;
    for (const TSeries& series : FSeries)
        for (double value : series.Values) largest = std::max(largest, std::abs(value));
    return largest;
}

// The plot takes the rectangle left of the legend and above the labels; bars grow from the zero
// line, which sits in the middle when any value is negative.
void TGdChartView::Paint(TGdCanvas& Canvas, const TRect& Rect, const TGdFont& Font) const
{
    Canvas.SetBrush(TGdBrush::Solid(clWindow));
    Canvas.FillRect(Rect);
    // For Rect (0,0,200,100), the plot is (4,4,140,84), leaving 60 pixels for the legend and 16
    // for the labels.
    const TRect plot{Rect.Left + Padding, Rect.Top + Padding, Rect.Right - LegendWidth, Rect.Bottom - LabelHeight};
    const int categories = CategoryCount();
    // A rect too small for a plot shows only the background.
    if (plot.Width() <= 0 || plot.Height() <= 0) return;
    bool negative = false;
    for (const TSeries& series : FSeries)
        for (double value : series.Values) negative = negative || value < 0;
    // With plot rows 4 to 84, a negative value puts the zero line at 44 with a reach of 40;
    // otherwise the zero line is at 83 with a reach of 79.
    const int zeroY = negative ? (plot.Top + plot.Bottom) / 2 : plot.Bottom - 1;
    const int reach = negative ? plot.Height() / 2 : plot.Height() - 1;
    const double largest = LargestMagnitude();
    Canvas.SetFont(Font);
    if (categories > 0 && SeriesCount() > 0) {
        // Integer division; a width of 136 over 3 categories gives slots of 45, and with 2 series
        // each bar is (45 - 8) / 2 = 18 wide.
        const int slot = plot.Width() / categories;
        const int bar = std::max(1, (slot - 2 * Padding) / SeriesCount());
        for (int c = 0; c < categories; ++c) {
            const int slotLeft = plot.Left + c * slot;
            for (int s = 0; s < SeriesCount(); ++s) {
                const double value = Value(s, c);
                // When all values are 0, no bar has height, and no division by zero occurs; a
                // value of 5 against a largest value of 10 with a reach of 79 gives lround(39.5) =
                // 40.
                const int height = largest > 0 ? static_cast<int>(std::lround(std::abs(value) / largest * reach)) : 0;
                const int left = slotLeft + Padding + s * bar;
                // Positive bars rise from the zero line; negative bars hang below it.
                const TRect barRect = value >= 0 ? TRect{left, zeroY - height, left + bar, zeroY} : TRect{left, zeroY, left + bar, zeroY + height};
                Canvas.SetBrush(TGdBrush::Solid(SeriesColor(s)));
                Canvas.FillRect(barRect);
            }
            // Each category's label is centred under its slot, in the strip below the plot.
            TRect label{slotLeft, plot.Bottom, slotLeft + slot, Rect.Bottom};
            Canvas.SetBrush(TGdBrush::Clear());
            Canvas.DrawText(Category(c), label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    Canvas.SetPen({clBtnShadow, 1, TPenStyle::psSolid});
    // The vertical axis is drawn first, then the zero line across the plot.
    Canvas.Polyline({{plot.Left, plot.Top}, {plot.Left, plot.Bottom}});
    Canvas.Polyline({{plot.Left, zeroY}, {plot.Right, zeroY}});
    for (int s = 0; s < SeriesCount(); ++s) {
        // Legend rows stack from the top of the rect, one LabelHeight each.
        const int top = Rect.Top + Padding + s * LabelHeight;
        Canvas.SetBrush(TGdBrush::Solid(SeriesColor(s)));
        // An 8-pixel swatch sits 4 pixels into the row, with the name 12 pixels right of its left
        // edge.
        Canvas.FillRect({plot.Right + Padding, top + 4, plot.Right + Padding + 8, top + 12});
        TRect name{plot.Right + Padding + 12, top, Rect.Right, top + LabelHeight};
        Canvas.SetBrush(TGdBrush::Clear());
        Canvas.DrawText(SeriesName(s), name, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}
