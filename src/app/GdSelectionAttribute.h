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

template <class T>
std::optional<T> UniformAttribute(TGdCustomGrid& Sheet, TGridHelper& Helper,
                                  const std::function<T(const TGdCell* Cell)>& Read)
{
    std::optional<T> first;
    bool differs = false;
    const auto meet = [&](const T& value) {
        if (!first)
            first = value;
        else if (!(*first == value))
            differs = true;
        return !differs; // stop once it differs
    };
    std::uint64_t stored = 0;
    Helper.ForEachSelectedStoredCell(Sheet, true, [&](TGdCell& cell) {
        ++stored;
        return meet(Read(&cell));
    });
    if (!differs && stored < CoveredPositions(SelectedRanges(Sheet))) meet(Read(nullptr));
    if (differs) return std::nullopt;
    return first;
}

// An attribute of the cells' effective style of Group; a position without a cell has the
// default style.
template <class T>
std::optional<T> UniformStyleAttribute(TGdCustomGrid& Sheet, TGridHelper& Helper, TGdStyleGroup Group,
                                       T (*Get)(const TGdGridStyle& Style))
{
    const std::function<T(const TGdCell*)> read = [Group, Get](const TGdCell* cell) {
        return Get(cell ? cell->EffectiveStyle(Group) : DefaultStyle());
    };
    return UniformAttribute(Sheet, Helper, read);
}
