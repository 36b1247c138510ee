/*
 * Holds the header cells' look, meaning gradient settings, per-state background, start and stop
 * colours, grid line and font colours, and applies the presets of the grid's visual styles.
 * Setters and ApplyVisualStyle end by signalling Changed. GradientColors gives a header state's
 * gradient either from explicit start and stop colours or by lightening its background by the
 * start and stop percentages, which LightenColor computes channel by channel.
 */
#include "grid/view/GdFixedCellStyle.h"

#include "platform/Geometry.h"

#include <algorithm>

// Headers centre their text unless told otherwise.
TGdFixedCellStyle::TGdFixedCellStyle() { SetHorzAlign(TGdGridHorzAlign::haCenter); }

void TGdFixedCellStyle::Assign(const TGdGridStyle& Source)
{
    TGdGridStyle::Assign(Source);
    const auto* header = dynamic_cast<const TGdFixedCellStyle*>(&Source);
    // A plain style source copies only the base attributes; assigning to itself skips the header
    // fields.
    if (!header || header == this) return;
    FShowGradient = header->FShowGradient;
    FUseGradientColorValue = header->FUseGradientColorValue;
    FShowFlatCol = header->FShowFlatCol;
    FGradientStart = header->FGradientStart;
    FGradientStop = header->FGradientStop;
    FBgColors = header->FBgColors;
    FStartColors = header->FStartColors;
    FStopColors = header->FStopColors;
    FGridLineColor = header->FGridLineColor;
    FGridLineHightlightColor = header->FGridLineHightlightColor;
    FFontColor = header->FFontColor;
    Changed();
}

// Percentages are clamped to 0..100, so 150 stores 100.
void TGdFixedCellStyle::SetGradientStart(int Percent) { Set(FGradientStart, std::clamp(Percent, 0, 100)); }

void TGdFixedCellStyle::SetGradientStop(int Percent) { Set(FGradientStop, std::clamp(Percent, 0, 100)); }

void TGdFixedCellStyle::GradientColors(TGdFixedCellState State, TColor& From, TColor& To) const
{
    if (FUseGradientColorValue) {
        From = FStartColors[State];
        To = FStopColors[State];
    } else {
        From = LightenColor(FBgColors[State], FGradientStart);
        To = LightenColor(FBgColors[State], FGradientStop);
    }
}

void TGdFixedCellStyle::ApplyVisualStyle(TGdGridVisualStyle Style)
{
    using enum TGdGridVisualStyle;
    switch (Style) {
    // vsCustom keeps every current colour and sends no Changed.
    case vsCustom: return;
    case vsDefault:
    case vsGradient:
        FShowGradient = true;
        FUseGradientColorValue = false;
        FShowFlatCol = false;
        FGridLineColor = 0x00CEB69E;
        FGridLineHightlightColor = 0x006A240A;
        FBgColors = {0x00E9DCD3, 0x008DD5FF, 0x00D1C4BB, 0x005CC0F1};
        break;
    case vsClassic:
        // The classic preset turns off only the gradient, leaving the gradient-value and flat
        // flags as they were.
        FShowGradient = false;
        FFontColor = clWindowText;
        FGridLineColor = clBtnShadow;
        FGridLineHightlightColor = 0x006A240A;
        FBgColors = {clBtnFace, 0x006FC0FF, ColorToRGB(clBtnFace) & 0x00BFBFDF, 0x006FBFCF};
        break;
    case vsExcel2007:
        FShowGradient = true;
        FUseGradientColorValue = true;
        FShowFlatCol = true;
        FBgColors = {0x00F7ECE4, 0x008DD5FF, 0x00D1C4BB, 0x005CC0F1};
        FStartColors = {0x00FDFCF9, 0x009CDBF7, 0x00E4E2DF, 0x008DD5FF};
        FStopColors = {0x00E9DCD3, 0x0063C3EF, 0x00D5CBC3, 0x003695F2};
        FFontColor = 0x003E4127;
        FGridLineColor = 0x00CEB69E;
        FGridLineHightlightColor = 0x003196F7;
        break;
    }
    Changed();
}

TColor LightenColor(TColor Color, int Percent)
{
    TColor rgb = ColorToRGB(Color);
    if (rgb == 0x00FFFFFF) rgb = 0;
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((rgb >> shift) & 0xFF);
        // Each channel moves Percent of the way to 255: channel 55 at 50 percent gives 55 + 100 =
        // 155.
        const int lightened = channel + MulDiv(255 - channel, Percent, 100);
        // Only the three low bytes are filled; the top byte stays 0.
        result |= static_cast<TColor>(std::min(lightened, 255)) << shift;
    }
    return result;
}

TColor PresetGridLineColor(TGdGridVisualStyle Style)
{
    switch (Style) {
    // Classic uses silver lines, vsCustom none so the grid keeps its colour, and every other look
    // one shared preset colour.
    case TGdGridVisualStyle::vsClassic: return clSilver;
    case TGdGridVisualStyle::vsCustom: return clNone;
    default: return 0x00E5D7D0;
    }
}
