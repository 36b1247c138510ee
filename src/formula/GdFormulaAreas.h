#pragma once

#include "formula/GdFormulaHost.h"
#include "grid/GdArea.h"
#include "grid/GdGridLimits.h"

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <memory>
#include <vector>

class TGdFormulaAreas;
class TGdValue;

// A rectangle of a grid shared by every formula that reads it. Formulas hold it counted; the
// formulas that read it register as its dependents, so a value entered anywhere inside it, in a
// cell that did not exist when they were compiled, reaches them. Whole-row and whole-column
// areas reach to the grid's maximum.
class TGdSharedArea final : public TGdArea, public IGdFormulaArea {
public:
    TGdSharedArea(TGdFormulaAreas& Owner, const TGdAreaRect& Rect, TGdRangeType Type);

    int GetLeft() const override { return FRect.Left; }
    int GetTop() const override { return FRect.Top; }
    int GetRight() const override { return FRect.Right; }
    int GetBottom() const override { return FRect.Bottom; }
    int GetClientLeft() const override;
    int GetClientTop() const override;
    int GetClientRight() const override;
    int GetClientBottom() const override;
    bool IsFullCol() const override { return RangeType == zrtFullColumn; }
    bool IsFullRow() const override { return RangeType == zrtFullRow; }
    bool Contains(int Col, int Row) const
    {
        return Col >= FRect.Left && Col <= FRect.Right && Row >= FRect.Top && Row <= FRect.Bottom;
    }
    void SetRect(const TGdAreaRect& Rect) { FRect = Rect; }

    std::int32_t FormulaSheetIndex() const override { return -1; }
    std::int32_t FormulaClientLeft() const override { return GetClientLeft(); }
    std::int32_t FormulaClientTop() const override { return GetClientTop(); }
    std::int32_t FormulaClientRight() const override { return GetClientRight(); }
    std::int32_t FormulaClientBottom() const override { return GetClientBottom(); }
    bool FormulaIsFullColumn() const override { return IsFullCol(); }
    bool FormulaIsFullRow() const override { return IsFullRow(); }
    void AddRef() override { ++FReferences; }
    void Release() override;

    void AddDependent(TGdValue* Value);
    void RemoveDependent(TGdValue* Value);
    const std::vector<TGdValue*>& GetDependents() const { return FDependents; }

private:
    TGdFormulaAreas& FOwner;
    TGdAreaRect FRect;
    std::vector<TGdValue*> FDependents;
    std::int32_t FReferences = 0;
    bool FLarge = false;         // watched in the owner's list of large areas, not by blocks
    std::size_t FWatchIndex = 0; // its place in that list

    friend class TGdFormulaAreas;
};

// The shared areas of one grid: one object per rectangle and kind, dropped when the last formula
// lets go of it.
class TGdFormulaAreas {
public:
    // Fixed rows and columns of the grid: areas are kept in grid coordinates.
    explicit TGdFormulaAreas(std::function<TGdCellCoord()> FixedCounts) : FFixedCounts(std::move(FixedCounts)) {}
    TGdFormulaAreas(const TGdFormulaAreas&) = delete;
    TGdFormulaAreas& operator=(const TGdFormulaAreas&) = delete;

    // The area for a rectangle in client coordinates (both columns -1: whole rows; both rows -1:
    // whole columns); corners are ordered. Nil when a corner is negative.
    TGdSharedArea* Acquire(const TGdCellRect& ClientRect);
    // Calls Visit for each area holding the grid position that formulas read.
    void ForEachContaining(int Col, int Row, const std::function<void(const TGdSharedArea&)>& Visit) const;
    std::size_t Count() const { return FAreas.size(); }
    TGdCellCoord FixedCounts() const { return FFixedCounts(); }

private:
    friend class TGdSharedArea;
    void Drop(TGdSharedArea& Area);
    void Watch(TGdSharedArea& Area);
    void Unwatch(TGdSharedArea& Area);

    using TKey = std::tuple<int, int, int, int, TGdRangeType>;
    static TKey KeyOf(const TGdSharedArea& Area);

    std::function<TGdCellCoord()> FFixedCounts;
    std::map<TKey, std::unique_ptr<TGdSharedArea>> FAreas;
    // Areas that formulas are registered on, the ones a changed value is looked up in: each in
    // the blocks of 64 rows by 16 columns it covers, or, when it covers many, in a list of its own.
    static constexpr int BlockRows = 64;
    static constexpr int BlockCols = 16;
    static constexpr std::int64_t MaxBlocksPerArea = 64;
    template <typename Visit>
    static void ForEachBlock(const TGdAreaRect& Rect, Visit&& VisitBlock);
    std::unordered_map<std::uint64_t, std::vector<TGdSharedArea*>> FBlocks;
    std::vector<TGdSharedArea*> FLargeAreas;
};
