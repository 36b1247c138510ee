#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdArea.h"
#include "core/GdGridLimits.h"
#include "core/GdLineShift.h"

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
// cell that did not exist when they were compiled, reaches them. A formula registers once for
// each way it reads the area (each reference, each reference a function built) and stays a
// dependent until it has withdrawn them all. Whole-row and whole-column areas reach to the
// grid's maximum.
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

    std::int32_t FormulaSheetIndex() const override;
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
    // Withdraws every registration of Value.
    void RemoveDependentFully(TGdValue* Value);
    // Each dependent once.
    const std::vector<TGdValue*>& GetDependents() const { return FDependents; }

private:
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);
    // Many dependents are found through a map from each to its place, made once there are more
    // than this many (a long table read by thousands of lookups).
    static constexpr std::size_t MappedFrom = 8;
    std::size_t Find(const TGdValue* Value) const;
    void Erase(std::size_t Index);

    TGdFormulaAreas& FOwner;
    TGdAreaRect FRect;
    std::vector<TGdValue*> FDependents;
    std::vector<std::uint32_t> FRegistrations; // of each dependent
    std::unique_ptr<std::unordered_map<const TGdValue*, std::size_t>> FIndexOf; // into FDependents
    std::int32_t FReferences = 0;
    std::size_t FIndex = 0;      // its place in the owner's list
    bool FDeleted = false;       // its lines are gone: neither handed out nor looked up
    bool FWatched = false;       // in the owner's lookup of changed values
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
    // The sheet index its areas report to formulas (-1, the formula's own sheet, without one).
    void SetSheetIndex(std::function<std::int32_t()> SheetIndex) { FSheetIndex = std::move(SheetIndex); }
    // Every area still handed out.
    void ForEachLive(const std::function<void(TGdSharedArea&)>& Visit) const;

    // Areas follow the grid's rows (Rows) or columns as they are inserted, deleted and moved;
    // Follow gives the new place of an area's lines on that axis, the span [first, last + 1) in
    // grid indexes. The rules, the same ones rows and merges follow:
    // - insertion at or before an area's first line moves it; insertion after its first line and
    //   at or before its last one widens it (the new lines are inside); insertion just after its
    //   last line leaves it as it is;
    // - deletion keeps exactly the area's surviving lines, closed up: deleting its edge lines
    //   shrinks it, deleting all of them deletes it;
    // - a line moved within an area leaves it as it is; otherwise a move is a deletion at the
    //   line's old place followed by an insertion at its new one: a line moved out leaves the
    //   area, a line moved in between two of its lines joins it, one moved in before its first
    //   line or after its last one does not;
    // - whole rows keep every column and whole columns every row; lines pushed past the grid's
    //   maximum are cut off.
    // Areas whose cells changed (their rectangle, or the lines inside whole rows or columns) are
    // added to Changed; those whose lines are all gone to
    // Deleted: they keep their last rectangle and are no longer handed out or looked up, and the
    // formulas that read them must let go of them. Two areas that end up on the same rectangle
    // both stay valid; new formulas get one of them.
    void FollowLines(bool Rows, const std::function<TGdLineSpan(TGdLineSpan)>& Follow,
                     std::vector<TGdSharedArea*>& Changed, std::vector<TGdSharedArea*>& Deleted);

private:
    friend class TGdSharedArea;
    void Drop(TGdSharedArea& Area);
    void Watch(TGdSharedArea& Area);
    void Unwatch(TGdSharedArea& Area);
    // Hands out and looks up the areas anew after their rectangles changed.
    void Reindex();

    using TKey = std::tuple<int, int, int, int, TGdRangeType>;
    static TKey KeyOf(const TGdSharedArea& Area);

    std::function<TGdCellCoord()> FFixedCounts;
    std::function<std::int32_t()> FSheetIndex;
    std::vector<std::unique_ptr<TGdSharedArea>> FAreas;
    // The area handed out for each rectangle and kind.
    std::map<TKey, TGdSharedArea*> FByRect;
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
