#pragma once

#include "style/GdGridStyle.h"

#include <array>
#include <cstdint>

// Presets of the header look.
enum class TGdGridVisualStyle : std::uint8_t { vsDefault, vsGradient, vsClassic, vsCustom, vsExcel2007 };

// The grid window's edge: none, or a single line.
enum class TGdBorderStyle : std::uint8_t { bsNone, bsSingle };

// The four states of a header cell: normal, highlighted (its column or row is selected), hot
// (under the mouse), and highlighted and hot.
enum TGdFixedCellState : std::uint8_t { fcsNormal, fcsHighlight, fcsHot, fcsHighlightHot };
constexpr int FixedCellStateCount = 4;
using TGdFixedCellColors = std::array<TColor, FixedCellStateCount>;

// The appearance of the header (fixed) cells: a background per state, drawn flat or as a
// vertical gradient (derived from the background by lightening it, or from explicit colours),
// the header grid lines, the edge next to the selection and the caption colour. Every change runs
// OnChange (the grid repaints).
class TGdFixedCellStyle : public TGdGridStyle {
public:
    TGdFixedCellStyle();

    // The content of Source, and its header settings when it is a header style too.
    void Assign(const TGdGridStyle& Source) override;

    bool GetShowGradient() const { return FShowGradient; }
    void SetShowGradient(bool Value) { Set(FShowGradient, Value); }
    bool GetUseGradientColorValue() const { return FUseGradientColorValue; }
    void SetUseGradientColorValue(bool Value) { Set(FUseGradientColorValue, Value); }
    // Row headers are drawn flat (no gradient).
    bool GetShowFlatCol() const { return FShowFlatCol; }
    void SetShowFlatCol(bool Value) { Set(FShowFlatCol, Value); }
    // How far (0 to 100 percent) the derived gradient's start and stop lighten the background.
    int GetGradientStart() const { return FGradientStart; }
    void SetGradientStart(int Percent);
    int GetGradientStop() const { return FGradientStop; }
    void SetGradientStop(int Percent);

    TColor GetBgColor(TGdFixedCellState State) const { return FBgColors[State]; }
    void SetBgColor(TGdFixedCellState State, TColor Color) { Set(FBgColors[State], Color); }
    TColor GetGradientStartColor(TGdFixedCellState State) const { return FStartColors[State]; }
    void SetGradientStartColor(TGdFixedCellState State, TColor Color) { Set(FStartColors[State], Color); }
    TColor GetGradientStopColor(TGdFixedCellState State) const { return FStopColors[State]; }
    void SetGradientStopColor(TGdFixedCellState State, TColor Color) { Set(FStopColors[State], Color); }
    TColor GetGridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor Color) { Set(FGridLineColor, Color); }
    // The header edge next to the selected columns or rows.
    TColor GetGridLineHightlightColor() const { return FGridLineHightlightColor; }
    void SetGridLineHightlightColor(TColor Color) { Set(FGridLineHightlightColor, Color); }
    TColor GetFontColor() const { return FFontColor; }
    void SetFontColor(TColor Color) { Set(FFontColor, Color); }

    // The gradient a header cell in State is filled with (From at the top, To at the bottom):
    // the explicit colours, or the background lightened by GradientStart and GradientStop.
    void GradientColors(TGdFixedCellState State, TColor& From, TColor& To) const;

    // Sets the header settings of a preset; vsCustom changes nothing.
    void ApplyVisualStyle(TGdGridVisualStyle Style);

private:
    template <class T>
    void Set(T& Field, const T& Value)
    {
        if (Field == Value) return;
        Field = Value;
        Changed();
    }

    bool FShowGradient = true;
    bool FUseGradientColorValue = false;
    bool FShowFlatCol = false;
    int FGradientStart = 90;
    int FGradientStop = 10;
    TGdFixedCellColors FBgColors{0x00E9DCD3, 0x008DD5FF, 0x00D1C4BB, 0x005CC0F1};
    TGdFixedCellColors FStartColors{clNone, clNone, clNone, clNone};
    TGdFixedCellColors FStopColors{clNone, clNone, clNone, clNone};
    TColor FGridLineColor = 0x00CEB69E;
    TColor FGridLineHightlightColor = 0x006A240A;
    TColor FFontColor = clWindowText;
};

// A colour with each channel moved P percent of the way towards 255 (rounded to nearest); pure
// white is treated as black first. System colours are resolved first.
TColor LightenColor(TColor Color, int Percent);
// The grid line colour of the data cells a preset sets (clNone: the preset keeps it).
TColor PresetGridLineColor(TGdGridVisualStyle Style);
