#pragma once

#include "core/GdArea.h"
#include "grid/model/GdLineFormats.h"
#include "platform/Color.h"
#include "platform/GdFont.h"
#include "platform/Geometry.h"
#include "style/GdStyleRecord.h"

#include <functional>
#include <memory>
#include <vector>

class TGdCell;
class TGdCustomGrid;

// The edges SetBorders takes: bit 1 left, 2 top, 4 right, 8 bottom (the border slots 0-3); the
// diagonal and split lines above them (AllDiagonalSlots) go to every cell unchanged.
constexpr TGdBorderSlots bsLeft = 1;
constexpr TGdBorderSlots bsTop = 2;
constexpr TGdBorderSlots bsRight = 4;
constexpr TGdBorderSlots bsBottom = 8;

// A rectangle of cells of one grid with operations that apply to every cell in it. The bounds
// are grid indexes and inclusive; the rectangle is stored with Right and Bottom exclusive.
class TGdGridRange : public TGdArea {
public:
    // The range of cell (1, 1).
    explicit TGdGridRange(TGdCustomGrid& Grid);
    TGdGridRange(TGdCustomGrid& Grid, int Left, int Top, int Right, int Bottom);

    TGdCustomGrid& GetGrid() const { return FGrid; }
    int GetLeft() const override { return FRect.Left; }
    int GetTop() const override { return FRect.Top; }
    int GetRight() const override { return FRect.Right - 1; }
    int GetBottom() const override { return FRect.Bottom - 1; }
    void SetLeft(int Value) { FRect.Left = Value; }
    void SetTop(int Value) { FRect.Top = Value; }
    void SetRight(int Value) { FRect.Right = Value + 1; }
    void SetBottom(int Value) { FRect.Bottom = Value + 1; }
    int GetColCount() const { return GetRight() - GetLeft() + 1; }
    int GetRowCount() const { return GetBottom() - GetTop() + 1; }
    int GetClientLeft() const override;
    int GetClientTop() const override;
    int GetClientRight() const override;
    int GetClientBottom() const override;
    int GetSheetIndex() const override;
    int GetGlobalSheetIndex() const override;
    // The data rows from the first to the last (full columns), or the data columns (full rows).
    bool IsFullCol() const override;
    bool IsFullRow() const override;
    // The inclusive rectangle.
    TRect GetInclusiveRect() const { return {GetLeft(), GetTop(), GetRight(), GetBottom()}; }
    bool ContainsRect(const TRect& Inclusive) const;

    // Every position, rows top to bottom and columns left to right, creating the cells.
    virtual void ForEachCell(const std::function<void(TGdCell&)>& Proc);
    // Repaints the range (whole data rows with goRowSelect).
    virtual void Invalidate();

    // Formatting of every position (the selection: of all its ranges) into each cell's own style
    // or font; whole rows and columns keep it as their line format.
    void SetHorzAlign(TGdGridHorzAlign Align);
    void SetVertAlign(TGdGridVertAlign Align);
    void SetWrapText(bool Wrap);
    void SetShrinkToFit(bool Shrink);
    void SetFontStyles(TFontStyles Styles);
    // Background and borders run as one compound command of the grid's history when it has one.
    void SetBgColor(TColor Color);
    // Sides: a set of bsLeft .. bsBottom plus diagonal slots. Each cell gets a left line when it
    // lies in the range's first column and Sides has bsLeft, or in another column and
    // InnerVertical is set; likewise top (InnerHorizontal), right (InnerVertical) and bottom
    // (InnerHorizontal). Diagonal slots in Sides go to every cell. Pen 0 removes the lines.
    void SetBorders(TGdBorderSlots Sides, std::uint8_t Pen, TColor Color, bool InnerHorizontal, bool InnerVertical);

protected:
    // The inclusive rectangles formatting applies to: the range itself; the selection adds its
    // extra ranges.
    virtual std::vector<TRect> FormattedRects() const;
    // Runs Steps as one compound command named Text when the grid has a history (WithHistory),
    // else directly.
    void RunAsOneStep(const char16_t* Text, bool WithHistory, const std::function<void()>& Steps) const;
    // Formats every formatted rectangle (whole lines through their line formats) as one edit of
    // the grid named Text (undoable when it has a history).
    void EditFormat(const char16_t* Text, const TGdFormatChange& Change) const;
    // Whether a formatted rectangle spans whole lines.
    bool FormatsWholeLines() const;

    TGdCustomGrid& FGrid;
    TRect FRect; // Right and Bottom exclusive

private:
    // Which border slots a position of a rectangle gets from SetBorders, by the rectangle's
    // edges it lies on.
    struct TBorderRule {
        TGdBorderSlots Sides;
        std::uint8_t Pen;
        TColor Color;
        bool InnerHorizontal;
        bool InnerVertical;

        TGdBorderSlots SlotsAt(bool LeftEdge, bool TopEdge, bool RightEdge, bool BottomEdge) const;
        TGdBorderSlots SlotsAt(const TRect& Rect, int Col, int Row) const;
        TGdFormatChange Change(TGdBorderSlots Slots) const;
    };

    // Runs Change on every formatted cell, inside a compound command named Text when the grid
    // has a history.
    void FormatThroughHistory(const char16_t* Text, const std::function<void(TGdCell&, const TRect&)>& Change);
    void BorderLines(const TRect& Rect, const TBorderRule& Rule) const;
};

// An owning list of ranges.
using TGdGridRangeList = std::vector<std::unique_ptr<TGdGridRange>>;
