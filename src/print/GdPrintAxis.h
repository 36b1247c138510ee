#pragma once

#include <cstdint>
#include <unordered_map>

class TGdCustomGrid;

// The printed sizes of a grid's columns or rows in twips: each line's screen size at the print
// zoom, hidden lines at 0 unless hidden cells print (then at the size they keep). An override
// replaces the size of a line too large for a page.
class TGdPrintAxis {
public:
    enum class TKind : std::uint8_t { akColumns, akRows };

    TGdPrintAxis(const TGdCustomGrid& Grid, TKind Kind, int ZoomPercent, bool PrintHidden);

    int Count() const;
    std::int64_t Twips(int Index) const;
    // The sum over Count lines from First.
    std::int64_t SumTwips(int First, int Count) const;
    void SetOverride(int Index, std::int64_t Twips) { FOverrides[Index] = Twips; }
    void ClearOverrides() { FOverrides.clear(); }
    int GetZoom() const { return FZoom; }

private:
    int ScreenPixels(int Index) const;

    const TGdCustomGrid& FGrid;
    TKind FKind;
    int FZoom;
    bool FPrintHidden;
    std::unordered_map<int, std::int64_t> FOverrides;
};
