#pragma once

// The border page's sketch: one, two or four cells reading "文本" with every line of the page
// where it belongs; a present line in its style and colour, a mixed one grey and dotted. A
// click near a line toggles it.
#include "app/GdBorderHelper.h"
#include "platform/GdControl.h"

#include <functional>
#include <optional>

class TGdBorderPreview : public TGdControl {
public:
    static constexpr int Margin = 8;
    static constexpr int CornerMark = 4;

    // The lines shown; none draws the empty sample.
    void SetBorders(const TGdBorderHelper* Borders);
    // The sample's rectangle and a line's end points in it.
    TRect SampleRect() const;
    std::pair<TPoint, TPoint> LineEnds(int Index) const;
    // The line nearest a point, within a few pixels; only lines the page offers.
    std::optional<int> LineAt(int X, int Y) const;

    std::function<void(int Line)> OnLineClick;

    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    const TGdBorderHelper* FBorders = nullptr;
};
