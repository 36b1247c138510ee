#pragma once

// A grid of 56 colours, 8 to a row: five rows, a sunken line, two more rows; above them, with
// ShowAuto, an "Auto" strip that stands for no colour (ActiveIndex -1).
#include "platform/GdControl.h"

#include <array>
#include <functional>
#include <optional>

inline constexpr int ColorBoxColors = 56;
using TGdColorPalette = std::array<TColor, ColorBoxColors>;

// The palette boxes start with.
const TGdColorPalette& StandardColorPalette();

class TGdColorBox : public TGdControl {
public:
    static constexpr int DefaultWidth = 144;
    static constexpr int DefaultHeight = 153;

    int GetActiveIndex() const { return FActiveIndex; }
    // Below -1 is ignored, above 55 becomes -1; a new value fires OnChange and repaints.
    void SetActiveIndex(int Index);
    bool GetShowAuto() const { return FShowAuto; }
    void SetShowAuto(bool Value);
    // The colour of ActiveIndex; clNone for none.
    TColor SelectedColor() const;
    // Activates the first entry equal to Color, or -1.
    void SelectColor(TColor Color);
    const TGdColorPalette& Palette() const { return FPalette; }

    // The strip's and each cell's rectangle in a box of the given client size.
    static int AutoHeight(const IGdTextMetrics& Metrics);
    TRect AutoRect() const;
    TRect CellRect(int Index) const;
    // -1 for the strip, a cell's index, or nothing outside them.
    std::optional<int> IndexAt(int X, int Y) const;

    std::function<void(TGdColorBox&)> OnChange;
    std::function<void(TGdColorBox&)> OnClick;

    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TSize Size() const;
    int StripHeight() const;
    void Invalidate();

    TGdColorPalette FPalette = StandardColorPalette();
    int FActiveIndex = -1;
    bool FShowAuto = true;
    bool FTracking = false;
};
