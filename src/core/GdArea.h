#pragma once

#include "core/GdGridObject.h"

#include <cstdint>

enum TGdRangeType : std::uint8_t { zrtNormal, zrtFullRow, zrtFullColumn };

// A rectangle of cells; all four sides are inclusive grid indexes.
struct TGdAreaRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TGdAreaRect&, const TGdAreaRect&) = default;
};

// A rectangular area of a grid, the base of ranges and of the selection. Coordinates are grid
// indexes (fixed rows and columns included); the client ones count from the first non-fixed
// column or row. The base knows no grid: its coordinates are -1.
class TGdArea : public TGdGridObject {
public:
    TGdRangeType RangeType = zrtNormal;

    virtual int GetBottom() const { return -1; }
    virtual int GetLeft() const { return -1; }
    virtual int GetRight() const { return -1; }
    virtual int GetSheetIndex() const { return -1; }
    virtual int GetGlobalSheetIndex() const { return -1; }
    virtual int GetTop() const { return -1; }
    virtual int GetClientBottom() const = 0;
    virtual int GetClientLeft() const = 0;
    virtual int GetClientRight() const = 0;
    virtual int GetClientTop() const = 0;
    virtual TGdAreaRect GetRect() const { return {GetLeft(), GetTop(), GetRight(), GetBottom()}; }
    virtual bool IsFullCol() const { return false; }
    virtual bool IsFullRow() const { return false; }
};
