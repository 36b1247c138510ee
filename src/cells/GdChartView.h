#pragma once

#include "platform/GdCanvas.h"
#include "platform/WideString.h"

#include <vector>

// A plain bar chart: series of values over categories, drawn as groups of bars (one per series)
// above the category labels, with a legend of the series names.
class TGdChartView {
public:
    // Negative indexes are ignored; lists grow as needed.
    void SetSeriesName(int Series, const WideString& Name);
    void SetValue(int Series, int Index, double Value);
    void SetCategory(int Index, const WideString& Label);
    void Clear();

    int SeriesCount() const { return static_cast<int>(FSeries.size()); }
    int CategoryCount() const;
    const WideString& SeriesName(int Series) const { return FSeries[static_cast<std::size_t>(Series)].Name; }
    double Value(int Series, int Index) const;
    const WideString& Category(int Index) const;

    void Paint(TGdCanvas& Canvas, const TRect& Rect, const TGdFont& Font) const;
    // The colour of a series' bars.
    static TColor SeriesColor(int Series);

private:
    struct TSeries {
        WideString Name;
        std::vector<double> Values;
    };
    TSeries& SeriesAt(int Series);
    double LargestMagnitude() const;

    std::vector<TSeries> FSeries;
    std::vector<WideString> FCategories;
};
