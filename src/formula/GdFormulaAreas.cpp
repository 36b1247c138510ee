/*
 * Keeps one shared area per rectangle and kind for a grid, counts its holders, tracks the formulas
 * registered on it, and finds the areas that contain a grid position. Acquire turns a client
 * rectangle into grid coordinates and returns the stored area for that key, or makes a new one.
 * The last Release drops the area through its owner. An area joins the block lookup, or the large
 * list, when it gets its first dependent and leaves it when its last one goes. FollowLines moves
 * rectangles as lines change, and Reindex rebuilds both lookups. FIndex and FWatchIndex must match
 * the area's place in the owner's vectors, because each removal moves the last element into the
 * gap.
 */
#include "formula/GdFormulaAreas.h"

#include <algorithm>
#include <utility>

TGdSharedArea::TGdSharedArea(TGdFormulaAreas& Owner, const TGdAreaRect& Rect, TGdRangeType Type)
    : FOwner(Owner), FRect(Rect)
{
    RangeType = Type;
}

// The fixed counts are read anew on each call, so client values follow the grid. With 1 fixed
// column, grid Left 3 gives client Left 2.
int TGdSharedArea::GetClientLeft() const { return FRect.Left - FOwner.FixedCounts().Col; }
int TGdSharedArea::GetClientTop() const { return FRect.Top - FOwner.FixedCounts().Row; }
int TGdSharedArea::GetClientRight() const { return FRect.Right - FOwner.FixedCounts().Col; }
int TGdSharedArea::GetClientBottom() const { return FRect.Bottom - FOwner.FixedCounts().Row; }

void TGdSharedArea::Release()
{
    // Drop destroys this object, so nothing may touch it after this call.
    if (--FReferences <= 0) FOwner.Drop(*this);
}

std::size_t TGdSharedArea::Find(const TGdValue* Value) const
{
    // Past MappedFrom dependents the map gives the place directly; below that a scan of the short
    // vector is used.
    if (FIndexOf) {
        const auto found = FIndexOf->find(Value);
        return found == FIndexOf->end() ? NotFound : found->second;
    }
    const auto found = std::find(FDependents.begin(), FDependents.end(), Value);
    return found == FDependents.end() ? NotFound : static_cast<std::size_t>(found - FDependents.begin());
}

void TGdSharedArea::AddDependent(TGdValue* Value)
{
    // A value already registered only has its count raised, so each value appears once in
    // FDependents.
    if (const std::size_t index = Find(Value); index != NotFound) {
        ++FRegistrations[index];
        return;
    }
    FDependents.push_back(Value);
    FRegistrations.push_back(1);
    if (FIndexOf) {
        FIndexOf->emplace(Value, FDependents.size() - 1);
    } else if (FDependents.size() > MappedFrom) {
        FIndexOf = std::make_unique<std::unordered_map<const TGdValue*, std::size_t>>();
        for (std::size_t i = 0; i < FDependents.size(); ++i) FIndexOf->emplace(FDependents[i], i);
    }
    // A deleted area never enters the lookup, even when it gains a dependent.
    if (FDependents.size() == 1 && !FDeleted) FOwner.Watch(*this);
}

void TGdSharedArea::RemoveDependent(TGdValue* Value)
{
    const std::size_t index = Find(Value);
    // Only the last registration erases the value. Unknown values are ignored.
    if (index != NotFound && --FRegistrations[index] == 0) Erase(index);
}

void TGdSharedArea::RemoveDependentFully(TGdValue* Value)
{
    if (const std::size_t index = Find(Value); index != NotFound) Erase(index);
}

// The last dependent takes the place of the one leaving.
void TGdSharedArea::Erase(std::size_t Index)
{
    // The leaving value's map entry goes before its slot is overwritten. For [a,b,c], erasing
    // index 0 gives [c,b] and maps c to 0.
    if (FIndexOf) FIndexOf->erase(FDependents[Index]);
    const std::size_t last = FDependents.size() - 1;
    if (Index != last) {
        FDependents[Index] = FDependents[last];
        FRegistrations[Index] = FRegistrations[last];
        if (FIndexOf) (*FIndexOf)[FDependents[Index]] = Index;
    }
    FDependents.pop_back();
    FRegistrations.pop_back();
    // Unwatch does nothing for an area that was never watched, such as a deleted one.
    if (FDependents.empty()) {
        FIndexOf.reset();
        FOwner.Unwatch(*this);
    }
}

TGdFormulaAreas::TKey TGdFormulaAreas::KeyOf(const TGdSharedArea& Area)
{
    const TGdAreaRect rect = Area.GetRect();
    return {rect.Left, rect.Top, rect.Right, rect.Bottom, Area.RangeType};
}

std::int32_t TGdSharedArea::FormulaSheetIndex() const { return FOwner.FSheetIndex ? FOwner.FSheetIndex() : -1; }

void TGdFormulaAreas::ForEachLive(const std::function<void(TGdSharedArea&)>& Visit) const
{
    // Visit may drop areas: walk a copy.
    std::vector<TGdSharedArea*> live;
    for (const auto& area : FAreas)
        if (!area->FDeleted) live.push_back(area.get());
    for (TGdSharedArea* area : live) Visit(*area);
}

TGdSharedArea* TGdFormulaAreas::Acquire(const TGdCellRect& ClientRect)
{
    TGdCellRect rect = ClientRect;
    // Both columns negative means whole rows. For (-1,5,-1,7) this gives columns 0 to the maximum
    // minus 1, rows 5 to 7, and kind zrtFullRow.
    const bool fullRow = rect.Left < 0 && rect.Right < 0;
    const bool fullColumn = rect.Top < 0 && rect.Bottom < 0;
    if (fullRow) rect.Left = 0, rect.Right = GdMaxClientCols - 1;
    if (fullColumn) rect.Top = 0, rect.Bottom = GdMaxClientRows - 1;
    if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
    // This also returns nil when a corner lies past the grid's maximum.
    if (rect.Left < 0 || rect.Top < 0 || rect.Right >= GdMaxClientCols || rect.Bottom >= GdMaxClientRows) return nullptr;

    const TGdCellCoord fixed = FFixedCounts();
    const TGdAreaRect gridRect{rect.Left + fixed.Col, rect.Top + fixed.Row, rect.Right + fixed.Col, rect.Bottom + fixed.Row};
    const TGdRangeType type = fullRow ? zrtFullRow : (fullColumn ? zrtFullColumn : zrtNormal);
    // operator[] stores a null pointer for an unseen key. A new area is then written through this
    // reference, which stays valid while FAreas grows.
    TGdSharedArea*& area = FByRect[{gridRect.Left, gridRect.Top, gridRect.Right, gridRect.Bottom, type}];
    if (!area) {
        FAreas.push_back(std::make_unique<TGdSharedArea>(*this, gridRect, type));
        area = FAreas.back().get();
        // A new area starts with no holders, and only Release can drop it.
        area->FIndex = FAreas.size() - 1;
    }
    return area;
}

void TGdFormulaAreas::FollowLines(bool Rows, const std::function<TGdLineSpan(TGdLineSpan)>& Follow,
                                  std::vector<TGdSharedArea*>& Changed, std::vector<TGdSharedArea*>& Deleted)
{
    const TGdCellCoord fixed = FFixedCounts();
    const int first = Rows ? fixed.Row : fixed.Col;
    const int limit = first + (Rows ? GdMaxClientRows : GdMaxClientCols);
    const TGdRangeType everyLine = Rows ? zrtFullColumn : zrtFullRow;
    // Areas spanning every line keep their rectangle, but lose the cells of deleted lines and
    // of lines pushed past the maximum.
    const bool everyLineChanged = Follow({first, limit}) != TGdLineSpan{first, limit};
    for (const std::unique_ptr<TGdSharedArea>& owned : FAreas) {
        TGdSharedArea& area = *owned;
        if (area.FDeleted) continue;
        TGdAreaRect rect = area.FRect;
        int& low = Rows ? rect.Top : rect.Left;
        int& high = Rows ? rect.Bottom : rect.Right;
        TGdLineSpan span{first, limit};
        if (area.RangeType != everyLine) {
            // An area on rows 10..12 sends {10,13}. After 2 rows are inserted at row 5 this
            // returns {12,15}, and the area becomes 12..14. An End past limit is clamped, so the
            // area stops at limit-1.
            span = Follow({low, high + 1});
            span.End = std::min(span.End, limit);
        }
        // A deleted area keeps its last rectangle and stays in FAreas until its holders release
        // it. Reindex leaves it out of both lookups.
        if (span.IsEmpty()) {
            area.FDeleted = true;
            Deleted.push_back(&area);
            continue;
        }
        low = span.Start;
        high = span.End - 1;
        if (rect == area.FRect && !(area.RangeType == everyLine && everyLineChanged)) continue;
        area.FRect = rect;
        Changed.push_back(&area);
    }
    if (!Changed.empty() || !Deleted.empty()) Reindex();
}

void TGdFormulaAreas::Reindex()
{
    // Everything is cleared and FWatched is reset first, so no area is unwatched through a
    // rectangle that has since changed. When two areas share a key, emplace keeps the earlier one
    // in FAreas.
    FByRect.clear();
    FBlocks.clear();
    FLargeAreas.clear();
    for (const std::unique_ptr<TGdSharedArea>& area : FAreas) {
        area->FWatched = false;
        if (area->FDeleted) continue;
        FByRect.emplace(KeyOf(*area), area.get());
        if (!area->FDependents.empty()) Watch(*area);
    }
}

namespace {

std::uint64_t BlockKey(int RowBlock, int ColBlock)
{
    // The row block goes in the high half. The column is cast through uint32 first, so a negative
    // value cannot sign-extend into the row half.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(RowBlock)) << 32) | static_cast<std::uint32_t>(ColBlock);
}

std::int64_t BlockCount(const TGdAreaRect& Rect, int BlockRows, int BlockCols)
{
    // Rows 0..64 touch blocks 0 and 1, and columns 0..15 touch block 0, which gives 2. 64-bit math
    // keeps counts for whole rows or columns from overflowing.
    const std::int64_t rows = Rect.Bottom / BlockRows - Rect.Top / BlockRows + 1;
    const std::int64_t cols = Rect.Right / BlockCols - Rect.Left / BlockCols + 1;
    return rows * cols;
}

} // namespace

template <typename Visit>
void TGdFormulaAreas::ForEachBlock(const TGdAreaRect& Rect, Visit&& VisitBlock)
{
    for (int row = Rect.Top / BlockRows; row <= Rect.Bottom / BlockRows; ++row)
        for (int col = Rect.Left / BlockCols; col <= Rect.Right / BlockCols; ++col) VisitBlock(BlockKey(row, col));
}

void TGdFormulaAreas::ForEachContaining(int Col, int Row, const std::function<void(const TGdSharedArea&)>& Visit) const
{
    for (const TGdSharedArea* area : FLargeAreas)
        if (area->Contains(Col, Row)) Visit(*area);
    // Integer division rounds toward zero, so without this check -1 would land in block 0.
    if (Col < 0 || Row < 0) return;
    const auto block = FBlocks.find(BlockKey(Row / BlockRows, Col / BlockCols));
    if (block == FBlocks.end()) return;
    for (const TGdSharedArea* area : block->second)
        if (area->Contains(Col, Row)) Visit(*area);
}

void TGdFormulaAreas::Drop(TGdSharedArea& Area)
{
    // Unwatch runs while the rectangle is still the one the area was watched under. The key is
    // erased only when it maps to this area, because after FollowLines another area may hold it.
    Unwatch(Area);
    const auto keyed = FByRect.find(KeyOf(Area));
    if (keyed != FByRect.end() && keyed->second == &Area) FByRect.erase(keyed);
    const std::size_t index = Area.FIndex;
    // The moved-out pointer destroys the area when Drop returns. Dropping index 0 of [A,B,C] gives
    // [C,B] with C.FIndex 0.
    std::unique_ptr<TGdSharedArea> dropped = std::move(FAreas[index]);
    if (index + 1 != FAreas.size()) {
        FAreas[index] = std::move(FAreas.back());
        FAreas[index]->FIndex = index;
    }
    FAreas.pop_back();
}

void TGdFormulaAreas::Watch(TGdSharedArea& Area)
{
    Area.FWatched = true;
    // Unwatch relies on the same rectangle and FLarge, so a watched area's rectangle may change
    // only if Reindex follows. Rows 0..4095 over columns 0..15 cover 64 blocks, which is not
    // large; rows 0..4096 cover 65, which is.
    Area.FLarge = BlockCount(Area.GetRect(), BlockRows, BlockCols) > MaxBlocksPerArea;
    if (Area.FLarge) {
        Area.FWatchIndex = FLargeAreas.size();
        FLargeAreas.push_back(&Area);
        return;
    }
    ForEachBlock(Area.GetRect(), [this, &Area](std::uint64_t key) { FBlocks[key].push_back(&Area); });
}

void TGdFormulaAreas::Unwatch(TGdSharedArea& Area)
{
    if (!Area.FWatched) return;
    Area.FWatched = false;
    if (Area.FLarge) {
        TGdSharedArea* last = FLargeAreas.back();
        FLargeAreas[Area.FWatchIndex] = last;
        last->FWatchIndex = Area.FWatchIndex;
        FLargeAreas.pop_back();
        return;
    }
    ForEachBlock(Area.GetRect(), [this, &Area](std::uint64_t key) {
        const auto block = FBlocks.find(key);
        if (block == FBlocks.end()) return;
        // Empty blocks are erased so the map holds only the blocks in use.
        std::erase(block->second, &Area);
        if (block->second.empty()) FBlocks.erase(block);
    });
}
