#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <vector>

class TGdCell;
class TGdCustomGrid;
class TGdScratchIntLists;

// The inclusive rectangles of a sheet's selection, its extra ranges first.
std::vector<TRect> SelectedRanges(const TGdCustomGrid& Sheet);

// Walks over what a sheet's selection covers. Ranges may overlap: each cell or column is visited
// once, whatever number of ranges hold it. A callback returns false to stop the walk, which then
// returns false. Unless NoUpdateLock, the walk runs inside the sheet's update bracket, which is
// left (with a repaint) also when a callback throws.
class TGridHelper {
public:
    using TCellVisit = std::function<bool(TGdCustomGrid& Sheet, int Row, int Col)>;
    using TStoredCellVisit = std::function<bool(TGdCell& Cell)>;
    using TColVisit = std::function<bool(TGdCustomGrid& Sheet, int Col)>;

    explicit TGridHelper(TGdScratchIntLists& Lists) : FLists(Lists) {}

    // Every position inside the selection's ranges, rows top to bottom, each row left to right.
    bool ForEachSelectedCell(TGdCustomGrid& Sheet, bool NoUpdateLock, const TCellVisit& Callback);
    // The same over the given inclusive rectangles instead of the selection's.
    bool ForEachCellIn(TGdCustomGrid& Sheet, const std::vector<TRect>& Ranges, bool NoUpdateLock,
                       const TCellVisit& Callback);
    // Only the cells that exist inside the selection's ranges, in the same order: the cost is
    // what the sheet stores, not the area (a whole-sheet selection holding few cells is cheap).
    bool ForEachSelectedStoredCell(TGdCustomGrid& Sheet, bool NoUpdateLock, const TStoredCellVisit& Callback);
    // Every column of any range, left to right, or right to left with Reverse (so that deleting
    // the visited column leaves the ones still to visit in place).
    bool ForEachSelectedCol(TGdCustomGrid& Sheet, bool Reverse, bool NoUpdateLock, const TColVisit& Callback);

private:
    TGdScratchIntLists& FLists;
};
