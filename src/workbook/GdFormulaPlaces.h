#pragma once

#include "core/GdArea.h"
#include "core/GdGridLimits.h"

#include <memory>
#include <set>
#include <vector>

class TGdGridFormulaItem;

// Where a registry's formulas stand (grid column and row of their cells), so that the formulas
// inside a rectangle are found without visiting its cells: a formula reading a large area asks
// for the few formulas in it. The places are recorded when first asked for, kept as formulas
// come, go and change cells, and recorded anew after lines moved. A formula is reported only
// where its cell stands now, so a place recorded before a move it did not hear of can hide a
// formula, never report one outside the rectangle.
class TGdFormulaPlaces {
public:
    using TItems = std::vector<std::unique_ptr<TGdGridFormulaItem>>;

    // Records where Item's cell stands now; a formula without a cell in a grid has no place.
    void Place(TGdGridFormulaItem& Item);
    // Item leaves the registry (Items), whose last formula takes its index.
    void Remove(TGdGridFormulaItem& Item, const TItems& Items);
    // Cells moved: every place is recorded anew from Items when next asked for.
    void Forget();
    // The formulas whose cells stand inside Rect, column by column and top to bottom; Items are
    // all the registry's formulas.
    std::vector<TGdGridFormulaItem*> In(const TGdAreaRect& Rect, const TItems& Items);

private:
    struct TPlace {
        int Col;
        int Row;
        TGdGridFormulaItem* Item;
    };
    // By column, then row, then formula; a column and row alone find the first formula there.
    struct TOrder {
        using is_transparent = void;
        bool operator()(const TPlace& A, const TPlace& B) const;
        bool operator()(const TPlace& A, const std::pair<int, int>& B) const;
        bool operator()(const std::pair<int, int>& A, const TPlace& B) const;
    };
    void Record(const TItems& Items);
    void Unplace(TGdGridFormulaItem& Item);

    std::set<TPlace, TOrder> FPlaces;
    // Where each formula of the registry was recorded, by its index there; -1 where it was not.
    // Kept only while places are recorded, so formulas cost nothing here until an area is read.
    std::vector<TGdCellCoord> FRecordedAt;
    bool FRecorded = false; // while false, nothing is kept and the first question records all
};
