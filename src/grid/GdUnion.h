#pragma once

#include "platform/Geometry.h"

class TGdCell;

// A merge: a rectangle of cells shown as one, whose content and style are those of its top-left
// cell (the main cell). Every covered cell points back at it. The rectangle holds grid indexes
// with Right and Bottom exclusive.
class TUnion {
public:
    TUnion(TGdCell* MainCell, const TRect& Rect) : FMainCell(MainCell), FRect(Rect) {}
    TUnion(const TUnion&) = delete;
    TUnion& operator=(const TUnion&) = delete;

    TGdCell* GetMainCell() const { return FMainCell; }
    void SetMainCell(TGdCell* Cell) { FMainCell = Cell; }
    const TRect& GetRect() const { return FRect; }
    void SetRect(const TRect& Rect) { FRect = Rect; }

private:
    TGdCell* FMainCell;
    TRect FRect;
};
