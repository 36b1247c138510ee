#include "formula/GdFormulaAreas.h"

#include <algorithm>
#include <utility>

TGdSharedArea::TGdSharedArea(TGdFormulaAreas& Owner, const TGdAreaRect& Rect, TGdRangeType Type)
    : FOwner(Owner), FRect(Rect)
{
    RangeType = Type;
}

int TGdSharedArea::GetClientLeft() const { return FRect.Left - FOwner.FixedCounts().Col; }
int TGdSharedArea::GetClientTop() const { return FRect.Top - FOwner.FixedCounts().Row; }
int TGdSharedArea::GetClientRight() const { return FRect.Right - FOwner.FixedCounts().Col; }
int TGdSharedArea::GetClientBottom() const { return FRect.Bottom - FOwner.FixedCounts().Row; }

void TGdSharedArea::Release()
{
    if (--FReferences <= 0) FOwner.Drop(*this);
}

void TGdSharedArea::AddDependent(TGdValue* Value)
{
    if (std::find(FDependents.begin(), FDependents.end(), Value) != FDependents.end()) return;
    FDependents.push_back(Value);
    if (FDependents.size() == 1) FOwner.Watch(*this);
}

void TGdSharedArea::RemoveDependent(TGdValue* Value)
{
    if (std::erase(FDependents, Value) > 0 && FDependents.empty()) FOwner.Unwatch(*this);
}

TGdFormulaAreas::TKey TGdFormulaAreas::KeyOf(const TGdSharedArea& Area)
{
    const TGdAreaRect rect = Area.GetRect();
    return {rect.Left, rect.Top, rect.Right, rect.Bottom, Area.RangeType};
}

TGdSharedArea* TGdFormulaAreas::Acquire(const TGdCellRect& ClientRect)
{
    TGdCellRect rect = ClientRect;
    const bool fullRow = rect.Left < 0 && rect.Right < 0;
    const bool fullColumn = rect.Top < 0 && rect.Bottom < 0;
    if (fullRow) rect.Left = 0, rect.Right = GdMaxClientCols - 1;
    if (fullColumn) rect.Top = 0, rect.Bottom = GdMaxClientRows - 1;
    if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
    if (rect.Left < 0 || rect.Top < 0 || rect.Right >= GdMaxClientCols || rect.Bottom >= GdMaxClientRows) return nullptr;

    const TGdCellCoord fixed = FFixedCounts();
    const TGdAreaRect gridRect{rect.Left + fixed.Col, rect.Top + fixed.Row, rect.Right + fixed.Col, rect.Bottom + fixed.Row};
    const TGdRangeType type = fullRow ? zrtFullRow : (fullColumn ? zrtFullColumn : zrtNormal);
    std::unique_ptr<TGdSharedArea>& area = FAreas[{gridRect.Left, gridRect.Top, gridRect.Right, gridRect.Bottom, type}];
    if (!area) area = std::make_unique<TGdSharedArea>(*this, gridRect, type);
    return area.get();
}

void TGdFormulaAreas::ForEachContaining(int Col, int Row, const std::function<void(const TGdSharedArea&)>& Visit) const
{
    for (const TGdSharedArea* area : FWatched)
        if (area->Contains(Col, Row)) Visit(*area);
}

void TGdFormulaAreas::Drop(TGdSharedArea& Area)
{
    if (!Area.FDependents.empty()) Unwatch(Area);
    FAreas.erase(KeyOf(Area));
}

void TGdFormulaAreas::Watch(TGdSharedArea& Area)
{
    Area.FWatchIndex = FWatched.size();
    FWatched.push_back(&Area);
}

void TGdFormulaAreas::Unwatch(TGdSharedArea& Area)
{
    TGdSharedArea* last = FWatched.back();
    FWatched[Area.FWatchIndex] = last;
    last->FWatchIndex = Area.FWatchIndex;
    FWatched.pop_back();
}
