#pragma once

// Reading an attribute of the selected cells as a dialog shows it: one value when every position
// inside the selection's ranges agrees, nothing when they differ. Only the stored cells are
// visited, so reading costs what the sheet holds, not the area, and creates no cell; a position
// without a cell counts with the value Read gives for no cell.
#include "app/GridHelper.h"
#include "grid/GXGrid.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The number of positions the rectangles (inclusive) cover, each counted once.
std::uint64_t CoveredPositions(const std::vector<TRect>& Rects);

// One value while every value met agrees.
template <class T>
class TUniformValue {
public:
    // False once the values differ: nothing more needs to be met.
    bool Meet(const T& Value)
    {
        if (!FFirst)
            FFirst = Value;
        else if (!(*FFirst == Value))
            FDiffers = true;
        return !FDiffers;
    }
    bool Differs() const { return FDiffers; }
    std::optional<T> Result() const { return FDiffers ? std::nullopt : FFirst; }

private:
    std::optional<T> FFirst;
    bool FDiffers = false;
};

template <class T>
std::optional<T> UniformAttribute(TGdCustomGrid& Sheet, TGridHelper& Helper,
                                  const std::function<T(const TGdCell* Cell)>& Read)
{
    TUniformValue<T> value;
    std::uint64_t stored = 0;
    Helper.ForEachSelectedStoredCell(Sheet, true, [&](TGdCell& cell) {
        ++stored;
        return value.Meet(Read(&cell));
    });
    if (!value.Differs() && stored < CoveredPositions(SelectedRanges(Sheet))) value.Meet(Read(nullptr));
    return value.Result();
}

// An attribute of the effective style of Group; a position without a cell has its lines' style.
template <class T>
std::optional<T> UniformStyleAttribute(TGdCustomGrid& Sheet, TGridHelper& Helper, TGdStyleGroup Group,
                                       T (*Get)(const TGdGridStyle& Style))
{
    TUniformValue<T> value;
    Helper.ForEachSelectedStoredCell(Sheet, true, [&](TGdCell& cell) { return value.Meet(Get(cell.EffectiveStyle(Group))); });
    if (!value.Differs())
        for (const TGdGridStyle* style : TGdLineFormats(Sheet).EmptyPositionStyles(SelectedRanges(Sheet), Group))
            if (!value.Meet(Get(*style))) break;
    return value.Result();
}
