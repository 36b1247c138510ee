#pragma once

#include "grid/model/GdGridRange.h"
#include "platform/WideString.h"

#include <string>

// What a selection spans, for toolbars: whole columns, whole rows, both (everything), or neither.
enum class TGdSelectionKind : std::uint8_t { skNormal, skFullColumns, skFullRows, skAll };

// The grid's selection: the current cell, the corner the user extends to (the selection
// rectangle is the bounding box of both, grown over merges), further ranges of a multi-area
// selection, and the display settings of the highlight. Formatting applies to every range.
class TGdGridSelection : public TGdGridRange {
public:
    explicit TGdGridSelection(TGdCustomGrid& Grid);

    int GetCurCol() const { return FCurrent.X; }
    int GetCurRow() const { return FCurrent.Y; }
    TPoint GetCurrent() const { return FCurrent; }
    // Writing moves the current cell and collapses the selection to it.
    void SetCurCol(int Col) { SetCurrent({Col, FCurrent.Y}); }
    void SetCurRow(int Row) { SetCurrent({FCurrent.X, Row}); }
    int GetOldCurCol() const { return FOldCurrent.X; }
    int GetOldCurRow() const { return FOldCurrent.Y; }
    // The position last asked for, before it moved to a merge's main cell; keyboard moves start
    // from it so that passing through a merge keeps the column or row.
    TPoint GetIntended() const { return FIntended; }
    TPoint GetExtendEnd() const { return FExtendEnd; }

    // Whether a cell may become current: always, unless the grid is protected and the cell's
    // locking is not among the selectable kinds.
    bool IsSelectable(TPoint Point) const;
    // Moves the current cell (to the main cell of a merge at Point); with Collapse the
    // selection becomes that cell. Non-data and (protected) unselectable cells are ignored.
    void SetCurrent(TPoint Point, bool Collapse = true);
    // Moves the corner opposite the current cell and re-forms the rectangle.
    virtual void ExtendTo(TPoint Point);
    // Stores an inclusive rectangle, grown over merges; repaints what changed and tells
    // OnSelectionChange.
    void SetSelectionRect(const TRect& Rect);
    void SelectRange(int Left, int Top, int Right, int Bottom, bool AutoScroll = true);
    // -1 stands for the current column (From) and the extend end's column (To).
    void SelectColumns(int From, int To);
    void SelectRows(int From, int To);
    void SelectAll();
    // Keeps the selection inside the grid after its counts changed. The rectangle's right and
    // bottom edges are inclusive: they are pulled back to the last column and row. A grid
    // without data columns or rows leaves the selection on the first line past the headers.
    void Validate(bool ScrollToCurrent);

    // The multi-area selection: a rectangle already inside an extra range adds nothing; extra
    // ranges inside the new one are dropped.
    void AddRange(const TRect& Rect);
    void ClearRanges();
    int GetRangeCount() const { return static_cast<int>(FExtraRanges.size()) + 1; }
    // 0 .. RangeCount - 2: the extra ranges; the last index: the selection itself.
    const TGdGridRange& GetRanges(int Index) const;

    // Through the grid's history when it has one.
    void Merge();
    void Split();
    void MergeEachRow();
    void MergeEachColumn();
    // Clears the values of the existing cells of every range (styles stay); with ViaCommand
    // through the history as one compound command "清除".
    void ClearContents(bool ViaCommand);
    void DeleteSelectedRows();
    void DeleteSelectedColumns();

    // Per-cell formatting of every cell of every range, straight into own fonts and styles.
    void SetLocked(bool Locked);
    void SetHidden(bool Hidden);
    void SetBold(bool On) { ChangeFontStyle(fsBold, On); }
    void SetItalic(bool On) { ChangeFontStyle(fsItalic, On); }
    void SetUnderline(bool On) { ChangeFontStyle(fsUnderline, On); }
    void SetFontColor(TColor Color);
    void SetFontSize(int Points);
    void SetFontName(const std::string& Name);
    void SetFormatString(WideStringView Format);
    // The main rectangle only.
    void AssignFont(const TGdFont& Font);
    void AutoFitRowHeights();

    // What the toolbar shows: the current cell's font, background and vertical alignment.
    const TGdFont& GetCurrentFont() const;
    TColor GetCurrentBgColor() const;
    TGdGridVertAlign GetCurrentVertAlign() const;
    // Whether the rectangle is exactly one merge.
    bool IsMergedArea() const;
    TGdSelectionKind GetRangeKind() const;

    // Display settings (painting reads them); each setter repaints.
    bool GetShowSelection() const { return FShowSelection; }
    void SetShowSelection(bool Value) { SetDisplay(FShowSelection, Value); }
    bool GetActive() const { return FActive; }
    void SetActive(bool Value) { SetDisplay(FActive, Value); }
    bool GetAutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }
    bool GetAlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool Value) { SetDisplay(FAlphaBlend, Value); }
    int GetAlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(int Value);
    bool GetTransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(bool Value) { SetDisplay(FTransparentColor, Value); }
    TColor GetTransparentColorValue() const { return FTransparentColorValue; }
    void SetTransparentColorValue(TColor Value);
    bool GetDisableDrag() const { return FDisableDrag; }
    void SetDisableDrag(bool Value) { FDisableDrag = Value; }
    bool GetHideBorder() const { return FHideBorder; }
    void SetHideBorder(bool Value) { SetDisplay(FHideBorder, Value); }

    // Repaints the highlight with its frame and the header cells beside it.
    void Invalidate() override;

    // The grid inserted (Delta > 0) or deleted header lines before the data: positions move with them.
    void HeaderLinesShifted(bool Columns, int Delta);

protected:
    std::vector<TRect> FormattedRects() const override;

private:
    bool IsDataCell(TPoint Point) const;
    void ChangeFontStyle(TFontStyle Style, bool On);
    void ChangeFont(const std::function<void(TGdFont&)>& Change);
    void MergeRect(const TRect& Inclusive);
    void ClearRect(const TRect& Inclusive, bool ViaCommand);
    void SetDisplay(bool& Field, bool Value);

    TPoint FCurrent{1, 1};
    TPoint FOldCurrent{1, 1};
    TPoint FIntended{1, 1};
    TPoint FExtendEnd{1, 1};
    TGdGridRangeList FExtraRanges;
    bool FShowSelection = true;
    bool FActive = true;
    bool FAutoScroll = true;
    bool FAlphaBlend = false;
    int FAlphaBlendValue = 180;
    bool FTransparentColor = false;
    TColor FTransparentColorValue = clNone;
    bool FDisableDrag = false;
    bool FHideBorder = false;
};
