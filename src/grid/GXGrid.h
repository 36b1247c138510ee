#pragma once

#include "grid/model/GdCellClasses.h"
#include "grid/model/GdCellGroups.h"
#include "grid/model/GdCellFormats.h"
#include "grid/model/GdCellStore.h"
#include "grid/view/GdFixedCellStyle.h"
#include "grid/view/GdGradientCache.h"
#include "grid/model/GdGridClasses.h"
#include "grid/GdGridClipboard.h"
#include "grid/GdGridHosts.h"
#include "grid/model/GxSheet.h"
#include "core/GdGridLimits.h"
#include "grid/model/GdGridRowCol.h"
#include "grid/model/GdGridSelection.h"
#include "grid/model/GdNameCells.h"
#include "grid/model/GdPictureList.h"
#include "grid/model/GdRowHeights.h"
#include "core/GdSizes.h"
#include "grid/model/GdUnion.h"
#include "grid/view/GXGridLayout.h"
#include "grid/view/GXGridOverlays.h"
#include "platform/GdClock.h"
#include "platform/GdControl.h"
#include "platform/GdFont.h"
#include "platform/GdLocale.h"
#include "platform/GdSet.h"
#include "platform/GdTextEncoding.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

enum TGridOption {
    goRangeSelect, goRowSelect, goColSelect, goRowSizing, goColSizing, goRowMoving, goColMoving,
    goAlwaysShowEditor, goUnequalRowHeight, goCellNotMaintainData, goFixedRowShowNo, goFixedColShowNo,
    goAlwaysShowSelection, goShowTreeLine,
};
using TGridOptions = TGdSet<TGridOption>;

enum TGridOptionEx {
    goxHideHorzScrollBar, goxHideVertScrollBar, goxHorzFullSize, goxVertFullSize, goWrapText,
    goIgnoreMouseWheel, goTransparent, goxStringGrid, goxSupportFormula, goxAutoCalculate,
    goxCanSelectLocked, goxCanSelectUnLocked, goxAlwaysShowButton, goxHideVertLine, goxHideHorzLine,
};
using TGridOptionsEx = TGdSet<TGridOptionEx>;

// What the grid is busy with, as its one-byte code; other parts set it around their operations
// and restore the previous value afterwards.
enum TGdGridState : std::uint8_t {
    gsIdle = 0,
    gsRowSizing = 2,   // a row's edge is being dragged
    gsColSizing = 3,   // a column's edge is being dragged
    gsRowMoving = 4,   // a selected row is being dragged by its header
    gsColMoving = 5,   // the current column is being dragged by its header
    gsEditing = 6,     // the in-place editor is open
    gsPasting = 7,     // a text table is being pasted
    gsPrinting = 8,    // cells measure for the printer
    gsRowFitting = 9,  // a row's height was fitted by a double click on its edge
    gsColFitting = 10, // a column's width was fitted by a double click on its edge
    gsLoading = 11,
};

// Directions of keyboard moves; gdAuto stands for the grid's CurrentMoveDir.
enum TGridDir : std::uint8_t { gdAuto, gdLeft, gdRight, gdUp, gdDown, gdNone };

// The stages of custom cell drawing: around a position's background (erase) and content (paint).
enum TGxCustomDrawStage : std::uint8_t { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };

// The cell classes a grid makes by default: for fixed (header) cells and for data cells.
struct TGdDefaultCellClasses {
    const TGdCellClass& Fixed;
    const TGdCellClass& Data;
};

// The grid control: its cells (created on demand in a sparse store), the registry of cell
// classes, the cells' formats, named cells, and the update bracket that holds back events and
// repaints during bulk changes. Painting and input come through the window host (TGdControl).
class TGdEditor;
class TGdEditorControl;
class TGdGridInput;

// A chart shown in a cell, following the values of cells of the grid.
class IGdGridChart {
public:
    virtual void CellChanged(const TGdCell& Cell) = 0;

protected:
    ~IGdGridChart() = default;
};

class IGdProgress;
class IGdPrompts;

class TGdCustomGrid : public TGdControl {
public:
    // The cell types a grid makes are its owner's choice (the cell-type layer sits above the grid).
    explicit TGdCustomGrid(const TGdDefaultCellClasses& Classes);
    ~TGdCustomGrid() override;

    // The cell at a position, created when missing. A position beyond the grid's maximum raises
    // EGdRangeError; positions past the current counts but within the maximum are valid.
    TGdCell& Cells(int Col, int Row);
    // The cell at a position, or nil; never creates one.
    TGdCell* FindCell(int Col, int Row) const { return FCells.Find(Col, Row); }
    bool FindCell(int Col, int Row, TGdCell*& Cell) const
    {
        Cell = FindCell(Col, Row);
        return Cell != nullptr;
    }
    const TCells& GetCellStore() const { return FCells; }
    // Whether a position lies within the grid's maximum.
    bool IsValidPosition(int Col, int Row) const;
    // Raises EGdRangeError naming the position when it lies beyond the maximum.
    void CheckPosition(int Col, int Row) const;

    // A user's commit of text into a cell: through the edit history when the grid has one, else
    // as the cell's edit text.
    void EnterCellText(int Col, int Row, WideStringView Text);

    // Whether OnCompleteEditW (or OnCompleteEdit) lets Text be committed into the position.
    bool AllowsCompleteEdit(int Col, int Row, const WideString& Text);
    // A value a cell type sets on a click or key, described as Text typed into Cell: one step of
    // the edit history (with the cells in Others that Change alters too), else directly.
    void InputCellValue(TGdCell& Cell, const WideString& Text, const std::vector<TGdCell*>& Others,
                        const std::function<void()>& Change);

    // A user's edit of properties within Scope: through the edit history as one step named Text
    // when the grid has one (and is not loading), else directly.
    void RecordEdit(const TGdEditScope& Scope, const WideString& Text, const std::function<void()>& Change);

    // The update bracket: nests by a counter; while it is above zero, text events are not fired,
    // formulas are not calculated on assignment, dependents are not told and nothing repaints.
    void BeginUpdate() { ++FUpdateCount; }
    // Leaves one level; at the last one, repaints the whole grid when Repaint.
    void EndUpdate(bool Repaint = true);
    bool IsUpdating() const { return FUpdateCount > 0; }

    // The cell-class registry; each setter re-types the cells concerned at once.
    void SetColumnCellClass(int Col, const TGdCellClass* Class);
    void SetRowCellClass(int Row, const TGdCellClass* Class);
    void SetCellClass(int Col, int Row, const TGdCellClass* Class);
    void ClearCellClass(int Col, int Row) { SetCellClass(Col, Row, nullptr); }
    void ClearColumnCellClass(int Col) { SetColumnCellClass(Col, nullptr); }
    const TGdCellClass* GetColumnCellClass(int Col) const { return FClassManager.Infos().GetColumnClass(Col); }
    const TGdCellClass* GetRowCellClass(int Row) const { return FClassManager.Infos().GetRowClass(Row); }
    // The class a cell made at the position gets.
    const TGdCellClass& GetCellClass(int Col, int Row) const;
    // The class set for that very position (SetCellClass), or nil.
    const TGdCellClass* GetOwnCellClass(int Col, int Row) const { return FClassManager.Infos().GetCellClass(Col, Row); }
    // The positions inside the inclusive rectangle that have a class set for them, rows first.
    std::vector<TPoint> OwnCellClassPositions(const TRect& Inclusive) const { return FClassManager.Infos().OwnClassPositions(Inclusive); }

    // The items a data grid's column offers the cell at (Col, Row) when it has none of its own;
    // none here.
    virtual const std::vector<WideString>* GetColumnCellItems(int /*Col*/, int /*Row*/) const { return nullptr; }
    // The check-box groups of the grid's cells.
    TGdCellGroups& GetCellGroups() { return FCellGroups; }
    const TGdCellGroups& GetCellGroups() const { return FCellGroups; }

    // The charts drawn in the grid's cells, told of every changed cell of the grid.
    void RegisterChart(IGdGridChart& Chart) { FCharts.push_back(&Chart); }
    void UnregisterChart(const IGdGridChart& Chart) { std::erase(FCharts, &Chart); }

    // The grid's pictures, which picture cells show by number. Entries may be nil. The operations
    // are virtual: sheets share their sheet control's list.
    virtual int ImageCount() const { return FImages.Count(); }
    // The picture of that number; nil for a nil entry and for any index outside the list.
    virtual const TGdPicture* Images(int Index) const;
    // Negative, 0 or positive as row Row1 sorts before, with or after Row2 (ascending): per key
    // column OnSortRowCompare when assigned, else the cells' comparison (a missing cell before
    // any other, numbers by value, anything else by the 8-bit text); the first non-zero result.
    // A sort reads each key once instead, in the same order.
    virtual int CompareRows(std::span<const int> Keys, int Row1, int Row2);
    // Appends a copy of the picture, or a nil entry; its number.
    virtual int AddImage(std::optional<TGdPicture> Picture);
    // Reads a picture file, decodes it through the picture decoder and appends it. A file that
    // cannot be read or decoded raises EGdError naming it; the list stays as it was.
    virtual int AddImageFromFile(const std::string& FileName);
    // Makes the entry a copy of the picture, or nil. An index outside the list raises
    // EGdRangeError "指定的图片序号超出了列表范围" with the index; the list stays as it was.
    virtual void ReplaceImage(int Index, std::optional<TGdPicture> Picture);
    // The index checked first, then the file read as AddImageFromFile reads it.
    virtual void ReplaceImageFromFile(int Index, const std::string& FileName);
    // Whether the index lies within the list.
    virtual bool HasImage(int Index) const { return Index >= 0 && Index < ImageCount(); }
    virtual void ClearImages();
    // Drops the last entry (the undo of AddImage); an empty list stays empty.
    virtual void RemoveLastImage();
    // Empties the grid keeping its counts and sizes: an edit in progress ends unsaved and drags
    // stop; merges, pictures, the classes set for cells, columns and rows, and every cell go (row
    // heights and hiding with their rows). The grid's commands leave the edit history, whose
    // cells and lines are gone.
    virtual void ClearCellStore();
    // ClearCellStore, and every column width back to the default, the header rows and columns to
    // their default sizes, no comment boxes shown; the counts stay. Repaints once.
    virtual void ClearAll();
    // Decodes the picture files the grid reads (not owned); the host's, set by whoever makes the
    // grid. Reading a picture file without one raises EGdError.
    const IGdPictureDecoder* GetPictureDecoder() const { return FPictureDecoder; }
    void SetPictureDecoder(const IGdPictureDecoder* Decoder) { FPictureDecoder = Decoder; }

    // Exchanges two whole rows (cells, height, hiding, properties, cell classes), through the edit
    // history when the grid has one. Rows outside the count raise EGdRangeError; a merge on either
    // row refuses it.
    virtual void ExchangeRows(int A, int B);
    // Sorting rows by key columns: the first key decides, each further one breaks its ties. Rows
    // that compare equal keep their order; empty rows (no value from the first data column on) go
    // to the bottom in both directions. A sort is one step of the edit history when the grid has
    // one. Refused with EGdError "该操作不允许有合并单元格", nothing changed, when a merge meets
    // the rows; a key column beyond the grid's maximum raises EGdRangeError.
    // Every data row keyed by FromCol .. ToCol.
    virtual void SortColumns(int FromCol, int ToCol, bool Ascending);
    // Rows Row1..Row2 keyed by FromCol, FromCol + 1, ... ToCol (counting down when ToCol < FromCol).
    virtual void SortColumnRange(int FromCol, int ToCol, bool Ascending, int Row1, int Row2);
    // Every data row by the columns Keys.
    virtual void SortByColumns(std::span<const int> Keys, bool Ascending);
    // Rows Row1..Row2 (either order, kept within the data rows) by the columns Keys.
    virtual void SortRows(std::span<const int> Keys, bool Ascending, int Row1, int Row2);
    void SortColumn(int Col, bool Ascending) { SortColumns(Col, Col, Ascending); }
    // The raw reordering that sorting and the history's commands perform: the row at Top + i
    // comes from Top + Order[i] (a permutation of 0 .. size - 1, else EGdRangeError). Each row
    // moves once; formulas reading the rows recalculate once.
    void DoReorderRows(int Top, std::span<const int> Order);
    // Replaces the cells' comparison of a sort for every key column.
    std::function<int(TGdCustomGrid& Sender, int ARow1, int ARow2, int ACol)> OnSortRowCompare;

    // Counts, fixed (header) lines included. Shrinking a count frees the cells from the new count
    // on and cuts the merges there.
    int GetColCount() const { return FColCount; }
    int GetRowCount() const { return FRowCount; }
    // Counts never fall below the fixed counts; a count beyond the maximum raises EGdRangeError.
    void SetColCount(int Count);
    void SetRowCount(int Count);
    int GetFixedColCount() const { return FFixedColCount; }
    int GetFixedRowCount() const { return FFixedRowCount; }
    // Growing inserts header lines at 0, shrinking deletes them there; 0 or less is ignored.
    void SetFixedColCount(int Count);
    void SetFixedRowCount(int Count);

    // Sizes in pixels at 100 % zoom. Widths and heights of 0 hide a line.
    int GetColWidths(int Col) const { return FColWidths.GetSize(Col); }
    void SetColWidth(int Col, int Width);
    // The stored height, 0 while the row is hidden.
    int GetRowHeights(int Row) const { return FRowHeights.GetHeight(Row); }
    void SetRowHeight(int Row, int Height);
    // Bulk forms in one update bracket; MarkCustom flags each row's height as set explicitly.
    void SetColWidths(int FromCol, int Count, int Width);
    void SetRowHeights(int FromRow, int Count, int Height, bool MarkCustom);
    bool GetColVisible(int Col) const { return GetColWidths(Col) > 0; }
    // Hiding keeps the width to give back when shown (the default width when none was kept).
    void SetColVisible(int Col, bool Visible);
    // The width a column shows with: its width, or the one a hidden column gets back when shown.
    int GetShownColWidth(int Col) const;
    bool GetRowVisible(int Row) const { return FRowHeights.GetVisible(Row); }
    // Hiding keeps the height, so a shown row returns to it.
    void SetRowVisible(int Row, bool Visible);
    // The raw change, outside the edit history (a view that derives hiding from its own model).
    void DoSetRowVisible(int Row, bool Visible);
    // The columns and rows below the counts that take no pixels, derived from the sizes.
    int GetHiddenColCount() const { return FColWidths.CountZeroSizes(0, FColCount); }
    int GetHiddenRowCount() const { return FRowHeights.HiddenCount(); }
    const TSizes& GetColWidthList() const { return FColWidths; }
    const TGdRowHeights& GetRowHeightList() const { return FRowHeights; }

    int GetDefaultColWidth() const { return FColWidths.GetDefaultSize(); }
    // Custom widths are dropped (hidden columns stay hidden); fixed columns get their own width.
    void SetDefaultColWidth(int Width);
    int GetDefaultRowHeight() const { return FRowHeights.GetDefaultHeight(); }
    // Rows at the old default take the new one; other heights stay.
    void SetDefaultRowHeight(int Height);
    int GetDefaultFixedColWidth() const { return FDefaultFixedColWidth; }
    void SetDefaultFixedColWidth(int Width);
    int GetDefaultFixedRowHeight() const { return FDefaultFixedRowHeight; }
    void SetDefaultFixedRowHeight(int Height);

    // Zoom percentage of shown sizes; 4 or less is ignored.
    int GetZoom() const { return FZoom; }
    void SetZoom(int Percent);
    int ZoomValue(int Pixels) const { return MulDiv(Pixels, FZoom, 100); }
    int UnzoomValue(int Pixels) const { return MulDiv(Pixels, 100, FZoom); }

    bool GetAutoRowHeight() const { return FAutoRowHeight; }
    void SetAutoRowHeight(bool Value) { FAutoRowHeight = Value; }
    // Stored only.
    bool GetAutoColWidth() const { return FAutoColWidth; }
    void SetAutoColWidth(bool Value) { FAutoColWidth = Value; }
    bool GetAllowAutoAdjustCustomRowHeight() const { return FAllowAutoAdjustCustomRowHeight; }
    void SetAllowAutoAdjustCustomRowHeight(bool Value) { FAllowAutoAdjustCustomRowHeight = Value; }
    // Fits the row's height to the texts of its cells (never below the default height); rows
    // with an explicit height only with AllowAutoAdjustCustomRowHeight.
    void AdjustRowHeight(int Row);
    // A cell's text changed: the row is fitted now, or at the end of the update bracket.
    void RequestAdjustRowHeight(int Row);
    // Fits the column's width to its widest text (at most the client width); no text, no change.
    void AutoFitColumn(int Col);
    // Measuring text outside painting: the window's, else fixed metrics.
    // The host window's text metrics, else those set here; a grid that measures text (fitting
    // rows and columns, sizing the editor) needs one or the other.
    const IGdTextMetrics& GetTextMetrics() const;
    void SetTextMetrics(const IGdTextMetrics* Metrics) { FTextMetrics = Metrics; }

    // Structural operations as the user asks for them: through the edit history when the grid
    // has one, otherwise directly.
    virtual void InsertRows(int Index, int Count);
    virtual void DeleteRows(int Index, int Count);
    void InsertColumns(int Index, int Count);
    void DeleteColumns(int Index, int Count);
    // The raw operations the history's commands perform. Rows may be appended at RowCount;
    // columns are inserted only before an existing one. Counts are cut to what exists and to
    // the grid's maximum.
    void DoInsertRows(int Index, int Count);
    void DoDeleteRows(int Index, int Count);
    void DoInsertColumns(int Index, int Count);
    void DoDeleteColumns(int Index, int Count);
    // Moves a line with its cells, size and properties, through the edit history when the grid
    // has one. Refused with EGdError "该操作不允许有合并单元格" when a merge meets any line from
    // From to To.
    void MoveRow(int From, int To);
    void MoveColumn(int From, int To);
    // The raw moves the history's commands perform, with the same checks.
    void DoMoveRow(int From, int To);
    void DoMoveColumn(int From, int To);
    // A grid whose columns stand under this one's and follow its column edits (a data grid's
    // footer), or nil. Deleting columns through the edit history keeps its cells of those columns
    // too, so that undo brings them back.
    virtual TGdCustomGrid* GetColumnFollower() const { return nullptr; }
    // Lines follow structural changes through these listeners (not owned; remove before dying).
    void AddLineListener(IGdGridLineListener& Listener);
    void RemoveLineListener(IGdGridLineListener& Listener);
    // Told once when the grid starts being destroyed (not owned; remove before dying).
    void AddFreeListener(IGdGridFreeListener& Listener);
    void RemoveFreeListener(IGdGridFreeListener& Listener);

    // The selection: the current cell and the ranges formatting applies to.
    TGdGridSelection& GetSelection() { return *FSelection; }
    const TGdGridSelection& GetSelection() const { return *FSelection; }
    // Scrolls the least needed to show the cell whole (frozen cells always show).
    virtual void ScrollInView(int Col, int Row);

    // Merges. Rectangles are inclusive.
    TUnions& GetUnions() { return FUnions; }
    const TUnions& GetUnions() const { return FUnions; }
    // Merges the rectangle into its top-left cell, absorbing the merges it meets.
    void MergeCells(const TRect& Rect);
    // Splits every merge the rectangle meets.
    void SplitCells(const TRect& Rect);
    // One more than the highest column and row that ever held a value.
    int GetUsedColCount() const { return FUsedColCount; }
    int GetUsedRowCount() const { return FUsedRowCount; }

    // Row and column properties, created on first use; Find* never create.
    TGdGridRow& Rows(int Row);
    TGdGridColumn& Columns(int Col);
    const TGdGridColumnList& GetColumnList() const { return FColumns; }
    const TGdGridRow* FindRowData(int Row) const;
    const TGdGridColumn* FindColumn(int Col) const { return FColumns.Get(Col); }

    TGridOptions GetOptions() const { return FOptions; }
    void SetOptions(TGridOptions Options);
    TGridOptionsEx GetOptionsEx() const { return FOptionsEx; }
    void SetOptionsEx(TGridOptionsEx Options);
    bool GetAllowEdit() const { return FAllowEdit; }
    void SetAllowEdit(bool Value) { FAllowEdit = Value; }
    bool GetIsProtected() const { return FIsProtected; }
    void SetIsProtected(bool Value) { FIsProtected = Value; }
    bool GetDontShowZero() const { return FDontShowZero; }
    void SetDontShowZero(bool Value);
    TGdGridState GetGridState() const { return FGridState; }
    void SetGridState(TGdGridState State) { FGridState = State; }
    bool IsLoading() const { return FGridState == gsLoading; }
    bool IsDestroying() const { return FDestroying; }
    // The encoding of the text file the grid was read from; saving as text keeps it.
    std::optional<TGdTextEncoding> GetTextFileEncoding() const { return FTextFileEncoding; }
    void SetTextFileEncoding(std::optional<TGdTextEncoding> Encoding) { FTextFileEncoding = Encoding; }

    // The font of every cell that has none of its own.
    const TGdFont& GetFont() const { return FFont; }
    void SetFont(const TGdFont& Font);
    // Conversions of typed text and numbers; the clock gives "this year" to dates typed without
    // one (without a clock such dates stay text).
    const TGdLocale& GetLocale() const { return *FLocale; }
    void SetLocale(const TGdLocale& Locale) { FLocale = &Locale; }
    const IGdClock* GetClock() const { return FClock; }
    void SetClock(const IGdClock* Clock) { FClock = Clock; }

    IGdGridFormulaHost* GetFormulaHost() const { return FFormulaHost; }
    // The formula host's recalculation graph; nil without a host.
    IGdRecalcGraph* GetRecalcGraph() const { return FFormulaHost ? &FFormulaHost->RecalcGraph() : nullptr; }
    // The grid owns its formula engine. It can be changed only while no cell holds a formula
    // (EGdError otherwise).
    void SetFormulaHost(std::unique_ptr<IGdGridFormulaHost> Host);
    // Computes with another grid's formula engine, not owned (a footer under its data grid); the
    // owner outlives this grid. The same check as SetFormulaHost.
    void SetSharedFormulaHost(IGdGridFormulaHost* Host);
    // Whether the formula host is the grid's own. A grid computing with another grid's host has
    // its cells in none of that host's ranges, which are the other grid's positions.
    bool OwnsFormulaHost() const { return FOwnFormulaHost != nullptr; }
    IGdGridCommandSink* GetCommandSink() const { return FCommandSink; }
    void SetCommandSink(IGdGridCommandSink* Sink) { FCommandSink = Sink; }
    IVelaGridEventSink* GetEventSink() const { return FEventSink; }
    void SetEventSink(IVelaGridEventSink* Sink) { FEventSink = Sink; }
    TGdNameCells& GetNameCells() { return FNameCells; }
    TGdCellFormats& GetCellFormats() { return FFormats; }
    const TGdCellFormats& GetCellFormats() const { return FFormats; }

    // The view: which part of the grid shows where. Columns 0 .. FixedColCount - 1 (row headers)
    // and the frozen columns FixedColCount .. ViewLockCol - 1 always show at the left; the
    // scrolled part shows the columns from LeftCol on. Rows likewise with TopRow.
    int GetLeftCol() const { return FLeftCol; }
    void SetLeftCol(int Col) { SetTopLeft(Col, FTopRow); }
    int GetTopRow() const { return FTopRow; }
    void SetTopRow(int Row) { SetTopLeft(FLeftCol, Row); }
    // The first column (row) that scrolls. Held between the fixed count and count - 1; setting it
    // also scrolls the frozen pane's start into view.
    int GetViewLockCol() const { return FViewLockCol; }
    void SetViewLockCol(int Col);
    int GetViewLockRow() const { return FViewLockRow; }
    void SetViewLockRow(int Row);
    // Scrolls so that Col and Row are the first scrolled column and row; the top row steps past
    // hidden rows in the direction of the change.
    void SetTopLeft(int Col, int Row);
    // The smallest first column (row) that still fills the client area scrolled to the end.
    int MaxLeftCol() const;
    int MaxTopRow() const;
    // Sets the scroll bars' ranges, pages and positions from the view, and tells the event sink.
    void UpdateScrollBars();
    // The horizontal scroll information of the view, also while the own bar is hidden (then with
    // the columns in view as the page); not visible when every column fits.
    TGdScrollInfo HorzScrollInfo() const;

    // Layout arithmetic of the current view, in client pixels.
    TGdAxisLayout ColumnLayout() const { return {FColumnSizes, FViewLockCol, FLeftCol, FColCount}; }
    TGdAxisLayout RowLayout() const { return {FRowSizes, FViewLockRow, FTopRow, FRowCount}; }
    int ColumnLeft(int Col) const { return ColumnLayout().Edge(Col); }
    int RowTop(int Row) const { return RowLayout().Edge(Row); }
    // The pixel rectangle of an inclusive cell rectangle (right and bottom exclusive).
    TRect CellRectToPixels(const TRect& Cells) const;
    // The pixels a cell (its merge, when merged) paints in: inside its left and top grid lines.
    TRect CellInsideRect(int Col, int Row) const;
    // The cell under a client point; -1 or the count on an axis outside the cells.
    TPoint CellAt(int X, int Y) const;
    // The bottom-right cell in view (with FullyOnly, the last one that shows whole).
    TPoint LastVisibleCell(bool FullyOnly) const;
    // The client size without what a control docked at the bottom covers, or none without a
    // window.
    TSize ViewSize() const;

    // The selection as the view shows it, in client pixels. The pixels of an inclusive cell
    // rectangle with its outer grid lines (CellRectToPixels one larger at right and bottom).
    TRect CellRectToPixelsWithLines(const TRect& Cells) const;
    // The fill handle: a 5 x 5 square centred on the selection's bottom-right grid corner.
    TRect FillHandleRect() const;
    // Whether the selection frame is drawn (shown, not hidden, no whole-row or whole-column
    // selecting; grey when inactive only with goAlwaysShowSelection).
    bool IsSelectionFrameShown() const;
    // The frame: a 3-pixel band from one pixel outside the selection's grid lines to two inside,
    // with a gap around the fill handle, and the handle; kept off the headers, and off the
    // frozen panes when the selection lies in the scrolled part.
    TGdRegion SelectionFrameRegion() const;
    // Repaints what changes when the selection rectangle goes from Old to New (inclusive): the
    // frames, the blended highlight and the header cells of the columns and rows concerned.
    void InvalidateSelectionChange(const TRect& Old, const TRect& New);

    // Overlays drawn over the cells in every paint. The outline of a copied range (inclusive),
    // its dashes marching on a timer.
    void ShowCopyOutline(const TRect& Cells);
    void HideCopyOutline();
    const TGdCopyOutline& GetCopyOutline() const { return FCopyOutline; }
    // The ranges the formula being edited refers to; an empty list removes the outlines.
    void SetReferenceOutlines(std::vector<TGdReferenceOutline> Outlines);
    const std::vector<TGdReferenceOutline>& GetReferenceOutlines() const { return FReferenceOutlines; }
    // Shows (or hides) the comment box of a cell next to it.
    void ShowPostil(int Col, int Row, bool Show);
    const std::vector<TPoint>& GetShownPostils() const { return FShownPostils; }
    // How long (milliseconds) the mouse rests on a commented cell before its comment shows.
    int GetPostilDelay() const { return FPostilDelay; }
    void SetPostilDelay(int Milliseconds) { FPostilDelay = std::max(0, Milliseconds); }
    // Where a cell's comment box shows: right of the cell (left of it near the right edge),
    // moved up to stay inside the client area but never above the column headers.
    TRect PostilBoxRect(int Col, int Row) const;
    // The header cell under the mouse, drawn hot; (-1, -1) for none.
    TPoint GetHotFixedCell() const { return FHotFixedCell; }
    void SetHotFixedCell(TPoint Cell);

    // Display settings; every setter repaints.
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Color) { SetDisplay(FColor, Color); }
    // The area right of the last column and below the last row.
    TColor GetBgColor() const { return FBgColor; }
    void SetBgColor(TColor Color) { SetDisplay(FBgColor, Color); }
    bool GetShowGridLine() const { return FShowGridLine; }
    void SetShowGridLine(bool Value) { SetDisplay(FShowGridLine, Value); }
    TColor GetGridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor Color) { SetDisplay(FGridLineColor, Color); }
    TColor GetSelectColor() const { return FSelectColor; }
    void SetSelectColor(TColor Color) { SetDisplay(FSelectColor, Color); }
    TColor GetLockedCellColor() const { return FLockedCellColor; }
    void SetLockedCellColor(TColor Color) { SetDisplay(FLockedCellColor, Color); }
    bool GetUseLockedCellColor() const { return FUseLockedCellColor; }
    void SetUseLockedCellColor(bool Value) { SetDisplay(FUseLockedCellColor, Value); }
    bool GetZebraRowColor() const { return FZebraRowColor; }
    void SetZebraRowColor(bool Value) { SetDisplay(FZebraRowColor, Value); }
    TColor GetOddRowColor() const { return FOddRowColor; }
    void SetOddRowColor(TColor Color) { SetDisplay(FOddRowColor, Color); }
    TColor GetEvenRowColor() const { return FEvenRowColor; }
    void SetEvenRowColor(TColor Color) { SetDisplay(FEvenRowColor, Color); }
    TGdGridVisualStyle GetVisualStyle() const { return FVisualStyle; }
    // Applies the preset's header settings and data grid line colour.
    void SetVisualStyle(TGdGridVisualStyle Style);
    // With bsSingle, vsExcel2007 draws the window's frame itself (Frame); the other styles leave
    // the window to the host.
    TGdBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TGdBorderStyle Style);
    TGdWindowFrame Frame() const override;
    // The first automatic header caption: column letters from ColumnName (FixedRowFirstNo),
    // row numbers from FixedColFirstNo.
    int GetFixedRowFirstNo() const { return FFixedRowFirstNo; }
    void SetFixedRowFirstNo(int Value) { SetDisplay(FFixedRowFirstNo, Value); }
    int GetFixedColFirstNo() const { return FFixedColFirstNo; }
    void SetFixedColFirstNo(int Value) { SetDisplay(FFixedColFirstNo, Value); }
    TGdFixedCellStyle& GetFixedCellStyle() { return FFixedCellStyle; }
    const TGdFixedCellStyle& GetFixedCellStyle() const { return FFixedCellStyle; }
    // A picture tiled behind the data cells and scrolling with them; cells without a colour of
    // their own show it.
    const TGdPicture& GetBackgroundImage() const { return FBackgroundImage; }
    void SetBackgroundImage(TGdPicture Picture);
    // The header gradients drawn so far, by size and colours (painting fills it).
    TGdGradientCache& GetHeaderGradients() const { return FHeaderGradients; }

    // Keyboard moves of the current cell (Extend: of the selection's extend end).
    void MoveCurrent(TGridDir Dir, bool Extend);
    TGridDir GetCurrentMoveDir() const { return FCurrentMoveDir; }
    void SetCurrentMoveDir(TGridDir Dir) { FCurrentMoveDir = Dir; }
    // Moving past the last column or row wraps around.
    bool GetCurrentCycleMove() const { return FCurrentCycleMove; }
    void SetCurrentCycleMove(bool Value) { FCurrentCycleMove = Value; }
    // The in-place editor of the current cell. HideEditor returns false while the editor stays
    // open (a refused or failing commit).
    void ShowEditor();
    bool HideEditor(bool Commit);
    // The name a range picked for a formula (inclusive) goes in as: the cell's, also for a whole
    // merge, else the range's.
    std::string PickedRangeName(const TRect& Picked) const;
    bool IsEditing() const { return FGridState == gsEditing; }
    TGdEditor& GetInplaceEditor();
    // The cell that tracks the mouse (a pressed button): it gets the moves and the button-up.
    // Setting one captures the window's mouse; nil releases it.
    void SetCaptureCell(TGdCell* Cell);
    TGdCell* GetCaptureCell() const;
    // The open editor's text; empty, and writing ignored, when no editor is open.
    WideString GetEditorText() const;
    void SetEditorText(const WideString& Text);
    // Fills Dest (which extends the inclusive rectangle Source downward or rightward) with copies
    // of Source or with the series it starts; one undoable step when the grid has a history.
    void FillRange(const TRect& Source, const TRect& Dest, TGdGridPasteMode PasteMode, bool Ctrl);
    // What a mouse drag shows over the cells (inclusive rectangles): the range the fill handle
    // reaches or where a selection dragged by its frame goes, and the reference being picked
    // while a formula is typed.
    std::optional<TRect> GetFillOutline() const;
    std::optional<TRect> GetPickingRect() const;
    // The picking outline marches on its timer while a range is picked; a fill outline stands still.
    std::optional<TGdCopyOutline> GetDragOutline() const;
    // The picking outline shows from now: it marches until no range is picked any more.
    void StartPickingOutline();
    // Reference-picking mode of the selection (a range picked here for a formula typed on
    // another sheet): while on, the selection shows as the marching picking outline instead of
    // its frame; off removes the outline.
    bool GetReferencePicking() const { return FReferencePicking; }
    void SetReferencePicking(bool On);
    // Where failures of the user's mouse and key actions are reported (not owned; may be nil,
    // then they are dropped: the action has changed nothing).
    IGdPrompts* GetPrompts() const { return FPrompts; }
    void SetPrompts(IGdPrompts* Prompts) { FPrompts = Prompts; }
    // Where long work on the grid (a sort) reports and learns it should stop; nil for nobody.
    IGdProgress* GetProgress() const { return FProgress; }
    void SetProgress(IGdProgress* Progress) { FProgress = Progress; }
    // The clipboard and what renders and reads its forms (not owned; they outlive the grid).
    // Without a clipboard the grid neither copies nor pastes.
    IGdClipboard* GetClipboard() const { return FClipboard; }
    IGdGridClipboardForms* GetClipboardForms() const { return FClipboardForms; }
    void SetClipboard(IGdClipboard* Clipboard, IGdGridClipboardForms* Forms);

    // Copying and pasting ranges (inclusive rectangles). A copy puts the range on the clipboard
    // and waits, with its outline marching, to be pasted into this grid or another one; a cut is
    // pasted once, moving its cells. Pastes are one undoable step named "粘贴".
    void DoCopy(const TRect& Rect);
    void DoCut(const TRect& Rect);
    void DoPaste(const TRect& Rect) { PasteInto(Rect, pmPasteNormal); }
    // With pmStyleBrush the copied formats are tiled over the whole of Rect; Transpose turns the
    // copy's rows into columns. Without a waiting copy a plain paste reads the clipboard's
    // richest form, and any other paste changes nothing.
    void PasteInto(const TRect& Rect, TGdGridPasteMode PasteMode, bool Transpose = false);
    // Pastes the clipboard's form of that name (a waiting copy's too, as another program would
    // read it) at Rect's top-left.
    void PasteForm(const TRect& Rect, std::string_view Format);
    // Cancels a drag of the selection, drops this grid's waiting copy (emptying the clipboard)
    // and ends an edit without saving it.
    void CancelCopyMode();
    // Drops this grid's waiting copy and empties the clipboard.
    void DropCopy();
    // The range this grid's copy offers while it waits, else nullopt.
    std::optional<TRect> GetCopiedRange() const;
    // The waiting copy of whichever grid, else nil.
    TGdGridCopyData* WaitingCopy() const;
    // Pastes the waiting copy of any grid at Rect's top-left; false when none waits or
    // OnBeforePaste refused. A cut is moved whole (or its formats tiled), whatever else is asked.
    bool PasteGridCopy(const TRect& Rect, TGdGridPasteMode PasteMode, bool Transpose = false);
    // Pastes SourceRect of Source (Move: moves it; Transpose: rows become columns) at Rect's
    // top-left, once OnBeforePaste agrees (Accepted runs then, before any cell changes), fits
    // the rows with AutoRowHeight, selects what it filled and reports it to OnAfterPaste; false
    // when OnBeforePaste refused. EGdError when the area reaches past the grid, or when a turned
    // copy or tiled formats would overlap their source.
    bool PasteCells(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& Rect, TGdGridPasteMode PasteMode, bool Move,
                    bool Transpose = false, const std::function<void()>& Accepted = {});
    // Copies (Move: moves) the cells of SourceRect of Source (this grid or another) to DestRect's
    // top-left, in an order that reads no overwritten cell, with the merges inside when the mode
    // carries formats; cells that cannot be edited are skipped. Transpose turns rows into columns
    // (EGdError "区域重叠不能执行该操作" when the two areas of one grid meet). ResultRect gets the
    // target range.
    void CopyRange(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect, TGdGridPasteMode PasteMode,
                   bool Move, TRect& ResultRect, bool Transpose = false);
    // Repeats the formats of SourceRect over DestRect; EGdError "区域重叠不能执行该操作" when both
    // lie on this grid and meet.
    void TileFormats(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect);
    // Puts a text table at Target's top-left as typed input, every position of its area written.
    void PasteTextSheet(const TGxSheet& Sheet, const TRect& Target);
    // EGdError "粘贴区域超出了工作表的范围" when Area reaches past the last row or column.
    void CheckPasteArea(const TRect& Area) const;
    // The context menu that the right button, the menu key and Shift+F10 show through the host
    // (not owned; nil shows none).
    TGdPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TGdPopupMenu* Menu) { FPopupMenu = Menu; }

    // Paints one position's content into Rect outside the grid's own painting (print output,
    // drag images), its pixel constants at Scale percent.
    void PaintCell(TGdCanvas& Canvas, const TRect& Rect, int Col, int Row, int Scale);

    // The window host's calls.
    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void Resize() override;
    void ScrollBar(TGdScrollBarKind Kind, TGdScrollCode Code, int Position) override;
    bool MouseWheel(int Delta, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseLeave() override;
    void FocusIn() override;
    void FocusOut() override;
    void Timer(int Id) override;
    // Over a data cell: its own hint, else its display text when that is cut off (wider than the
    // cell or reaching past the window).
    std::optional<TGdHint> HintAt(TPoint Point) override;
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    TRect CompositionArea() const override;
    bool WantsKey(TVirtualKey Key, TShiftState Shift) const override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CancelMode() override;

    virtual int GetSheetIndex() const { return -1; }
    virtual int GetGlobalSheetIndex() const { return -1; }

    // Repaints a cell; the base repaints the whole client area (the view narrows it to the
    // cell's rectangle). Nothing happens while updating or without a window.
    virtual void InvalidateCell(int Col, int Row);
    // Repaints the inclusive rectangle of cells, the columns or rows from an index to the edge;
    // the base repaints the whole client area.
    virtual void InvalidateCells(const TRect& Rect);
    virtual void InvalidateColumns(int FromCol);
    virtual void InvalidateRows(int FromRow);
    void InvalidateGrid();

    // Events. Text events come in an 8-bit (UTF-8) and a wide form; a wide handler, when
    // assigned, is used alone.
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, bool& Allow)> OnCellCanModify;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, bool& Allow)> OnCellCanEdit;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, WideString& NewValue, bool& Accept)> OnCellTextChangingW;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, std::string& NewValue, bool& Accept)> OnCellTextChanging;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, WideString& Value, bool DisplayText)> OnSetCellTextW;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, std::string& Value, bool DisplayText)> OnSetCellText;
    std::function<void(TGdCell& Sender, int Col, int Row)> OnCellTextChanged;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, WideString& Text, bool DisplayText)> OnGetCellTextW;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, std::string& Text, bool DisplayText)> OnGetCellText;
    std::function<void(TGdCustomGrid& Sender, TGdCell& Cell, WideString& DisplayText, bool& UseDefault)> OnFormatNumber;
    std::function<void(TGdCell& Sender)> OnCellValueChanged;
    std::function<void(TGdCustomGrid& Sender, int Col, int Row)> OnCellValueChanged2;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord Coord, TColor& Color)> OnCellGetColor;
    std::function<void(TGdCustomGrid& Sender, int Col, int Row)> OnCellFreeData;
    // After a size changed (not while loading), with the new stored size.
    std::function<void(TGdCustomGrid& Sender, int AIndex, int AValue)> OnColWidthChange;
    std::function<void(TGdCustomGrid& Sender, int AIndex, int AValue)> OnRowHeightChange;
    // Before rows are deleted.
    std::function<void(TGdCustomGrid& Sender, int AIndex, int ACount)> OnDeletingRow;
    // After rows were inserted (ACount > 0) or deleted (ACount < 0) at AIndex.
    std::function<void(TGdCustomGrid& Sender, int AIndex, int ACount)> OnRowCountChange;
    // The current cell is about to move to ACoord (not while updating); Allow starts true.
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, bool& Allow)> OnCurrentChanging;
    std::function<void(TGdCustomGrid& Sender, int Col, int Row)> OnCurrentChanged;
    // The selection rectangle (inclusive) changed.
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange)> OnSelectionChange;
    // Clearing a rectangle (inclusive) of the selection: before (may refuse), per non-empty cell
    // (clearing it is left to the handler when it sets AUseDefault false), and after.
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange, bool& Allow)> OnBeforeClear;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, bool AClearStyle, bool& AUseDefault)> OnCellCustomClear;
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange)> OnAfterClear;
    // Custom drawing of a position (data or header) before and after its background and its
    // content; a handler at a pre-stage that clears ADefaultDraw skips the default drawing.
    std::function<void(TGdCustomGrid& Sender, TGdCanvas& ACanvas, const TRect& ARect, TGdCellCoord ACoord,
                       TGxCustomDrawStage AStage, bool& ADefaultDraw)>
        OnDrawCell;
    // Before a position's text is drawn (in its font and colour); clearing ADefaultDraw skips it.
    std::function<void(TGdCustomGrid& Sender, TGdCanvas& ACanvas, const TRect& ARect, TGdCellCoord ACoord,
                       const WideString& Text, bool& ADefaultDraw)>
        OnDrawCellTextW;
    std::function<void(TGdCustomGrid& Sender, TGdCanvas& ACanvas, const TRect& ARect, TGdCellCoord ACoord,
                       const std::string& Text, bool& ADefaultDraw)>
        OnDrawCellText;
    // The font a position is drawn in, to adjust.
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, TGdFont& AFont)> OnCellGetFont;
    // A hint over a data cell: setting CanShow shows HintStr for HintInfo's area (the cell's pixels
    // to begin with) instead of the cell's own hint or cut-off text.
    std::function<void(TGdCustomGrid& Sender, WideString& HintStr, bool& CanShow, TGdHint& HintInfo, TGdCellCoord ACoord)>
        OnShowHint;
    // The view scrolled.
    std::function<void(TGdCustomGrid& Sender)> OnScroll;
    // The frozen panes changed.
    std::function<void(TGdCustomGrid& Sender)> OnViewLockChange;
    // A keyboard move is about to go to NewCurrent, which the handler may change.
    std::function<void(TGdCustomGrid& Sender, TPoint& NewCurrent, TGridDir ADir)> OnMoveCurrent;
    // A character typed into the editor; Accept starts true.
    std::function<void(TGdCustomGrid& Sender, char16_t& AKey, bool& Accept)> OnCanEditAcceptKey;
    // The editor is about to commit AText into the cell; Allow starts true.
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, const WideString& AText, bool& Allow)> OnCompleteEditW;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, const std::string& AText, bool& Allow)> OnCompleteEdit;
    // The control the in-place editor hosts for a position; nil leaves the default edit control.
    std::function<TGdEditorControl*(TGdCustomGrid& Sender, TGdCellCoord ACoord)> OnGetCellEditor;
    // The editor's control was loaded from, or saved into, the cell.
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, TGdControl& AControl)> OnEditorLoadCell;
    std::function<void(TGdCustomGrid& Sender, TGdCellCoord ACoord, TGdControl& AControl)> OnEditorSaveCell;
    std::function<void(TGdCustomGrid& Sender)> OnShowEditor;
    std::function<void(TGdCustomGrid& Sender)> OnHideEditor;
    // The editor's text changed while editing.
    std::function<void(TGdCustomGrid& Sender)> OnEditChange;
    // Keys typed into the editor, before the editor handles them; a handler may consume them.
    std::function<void(TGdCustomGrid& Sender, TVirtualKey& Key, TShiftState Shift)> OnEditKeyDown;
    std::function<void(TGdCustomGrid& Sender, char16_t& Key)> OnEditKeyPress;
    std::function<void(TGdCustomGrid& Sender, TVirtualKey& Key, TShiftState Shift)> OnEditKeyUp;
    // A drag of the fill handle is about to fill ADestRange from ASourRange; AAutoFill starts true.
    std::function<void(TGdCustomGrid& Sender, const TRect& ASourRange, const TRect& ADestRange, bool& AAutoFill)> OnDragFill;
    // A cell type's button was clicked.
    std::function<void(TGdCell& Sender, int Col, int Row)> OnCellButtonClick;
    // The focus went to a window other than the editor.
    std::function<void(TGdCustomGrid& Sender)> OnKillFocus;
    // Copy, cut and paste of a range may be refused (Allow starts true); a paste is announced
    // with the area it fills (refusing it falls back to the clipboard's forms for a waiting copy)
    // and reported with the area filled.
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange, bool& Allow)> OnCopy;
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange, bool& Allow)> OnCut;
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange, bool& Allow)> OnPaste;
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange, bool& Allow)> OnBeforePaste;
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange)> OnAfterPaste;
    // A stored source cell about to be copied onto ADestCell (both made when missing): a handler
    // that copies it itself leaves AUseDefault false (its start), else the paste mode's copy runs.
    std::function<void(TGdCustomGrid& Sender, TGdCell& ASourceCell, TGdCell& ADestCell, TGdGridPasteMode APasteMode, bool& AUseDefault)>
        OnCellCustomCopy;
    // A text table pasted over ARange: a handler takes the place of entering the fields.
    std::function<void(TGdCustomGrid& Sender, const TRect& ARange, const TGxSheet& ASourSheet)> OnCustomPaste;

protected:
    // Raises the picture list's range error for an index outside it.
    void CheckImageIndex(int Index) const;
    // After a cell's value changed (not while updating): fires the value-changed events (not
    // re-entrantly, data cells only) and repaints the cell.
    virtual void CellValueChanged(TGdCell& Cell);
    // A cell is going away: the grid forgets it.
    virtual void CellDestroying(TGdCell& Cell);
    // The property objects of a new row or column; grids with their own kinds override them.
    virtual std::unique_ptr<TGdGridRow> CreateRowData(TGxGridRow& Row);
    virtual std::unique_ptr<TGdGridColumn> CreateColumnData(int Col);
    // A line's size changed (the view corrects its scrolling and editor here).
    virtual void SizeChanged(TGdGridAxis Axis, int Index);
    // The column or row count changed (the view updates its scroll bars here).
    virtual void LineCountChanged(TGdGridAxis Axis, int OldCount, int NewCount);
    // The current cell is about to move (the in-place editor and hints react in the view).
    virtual void CurrentChanging();
    // The first scrolled column or row, or where the frozen panes end, changed.
    virtual void ViewScrolled() {}
    // The pixels at the bottom of the client area that a docked control covers (a footer).
    virtual int DockedBottomHeight() const { return 0; }
    // The current cell moved from Old: the old cell is told it is left, the new one entered.
    void CurrentChanged(TPoint Old);
    // EGdError "该操作不允许有合并单元格" when a merge meets any line from From to To.
    void CheckNoMergeBetween(TGdGridAxis Axis, int From, int To) const;

private:
    void StartCopy(const TRect& Rect, bool Cut);
    // The clipboard let go of a copy of this grid.
    void CopyReleased(const TGdGridCopyData& Data);
    // OnPaste agrees, editing is allowed and the editor is closed.
    bool MayPaste(const TRect& Rect);
    // The clipboard's form of that name, or with none its richest, pasted at Rect's top-left.
    void PasteClipboard(const TRect& Rect, std::string_view Format);
    // EGdError "区域重叠不能执行该操作" when both areas lie on this grid and meet.
    void CheckApart(const TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect) const;
    // With AutoRowHeight (and the editor closed) the rows of Area fit their texts.
    void FitPastedRows(const TRect& Area);
    // Enters the fields of a text table over Area as typed input, one "粘贴" step.
    void EnterTextSheet(const TGxSheet& Sheet, const TRect& Area);
    // Rows or columns of this grid were inserted, deleted, moved or sorted: its copy is stale.
    void LinesRearranged()
    {
        if (FCopyData) DropCopy();
    }
    // Tells the host when the window's frame differs from OldFrame.
    void FrameMayHaveChanged(const TGdWindowFrame& OldFrame);
    TGdCell& CreateCell(int Col, int Row);
    // Re-creates every existing cell of the inclusive rectangle whose class differs from the
    // registry's, carrying its content over.
    void RetypeCells(int Left, int Top, int Right, int Bottom);
    TGdCell& RetypeCell(TGdCell& Old, const TGdCellClass& Class);
    void WidenUsedExtent(const TGdCell& Cell);
    // Frees the rows (columns) from Index on and cuts the merges there.
    void TruncateRows(int Index);
    void TruncateColumns(int Index);
    // Cells pushed past the grid's maximum by an insertion go.
    void DropBeyondMaximum(TGdGridAxis Axis);
    void FillCell(TPoint At, const TGdCell* Source, const WideString& Text, TGdGridPasteMode PasteMode);
    void ApplyFixedColWidths();
    void ApplyFixedRowHeights();
    void SizeStored(TGdGridAxis Axis, int Index, int Value);
    void NotifyLinesShifted(TGdGridAxis Axis, int Index, int Delta);
    void NotifyLineMoved(TGdGridAxis Axis, int From, int To);
    void NotifyRowsReordered(int Top, int Bottom);
    // EGdError while a cell holds a formula (the formula engine cannot change then).
    void CheckNoFormulas() const;
    // A picture file read and decoded, or EGdError naming the file.
    TGdPicture ReadPictureFile(const std::string& Path) const;
    // A new order of the rows from Top on, through the edit history when the grid has one.
    void ApplyRowOrder(int Top, std::vector<int> Order);
    void NotifyCountChanged(TGdGridAxis Axis, int OldCount, int NewCount);
    template <class T>
    void SetDisplay(T& Field, const T& Value)
    {
        if (Field == Value) return;
        Field = Value;
        InvalidateGrid();
    }
    // Scrolling: moves the scrolled part's pixels by the change of the first line and tells the
    // scroll bar and OnScroll.
    void ScrollView(int OldLeftCol, int OldTopRow, const TGdRegion& OverlayBefore);
    // Keeps the locks and the first scrolled lines inside the counts.
    void ClampView();
    void ScrollColumns(TGdScrollCode Code, int Position);
    void ScrollRows(TGdScrollCode Code, int Position);
    // Shown rows between the frozen ones and Row, and the row a vertical bar position stands for.
    int ShownRowsBefore(int Row) const;
    int RowAtScrollPosition(int Position) const;
    void FillClientWithLastLines();
    // The pixels of what is drawn over the cells (selection frame, outlines, comment boxes).
    TGdRegion OverlayPixels() const;
    TGdRegion CopyOutlinePixels() const;
    // The outline of the range a fill-handle drag reaches or a reference being picked.
    TGdRegion DragOutlinePixels() const;
    TGdRegion OverlayChange(const TGdRegion& Before, const TRect& MovedArea, int Dx, int Dy) const;
    TRect PostilPixels(TPoint Cell) const;
    void InvalidateOverlay(const TGdRegion& Pixels);
    void TrackHover(int X, int Y);
    void TrackPostil(TPoint Cell);

    // Declared before the store: cells use them until the last one is gone.
    std::unique_ptr<IGdGridFormulaHost> FOwnFormulaHost;
    IGdGridFormulaHost* FFormulaHost = nullptr; // the own host or a shared one
    TGdCellFormats FFormats;
    TGdNameCells FNameCells;
    TGdCellGroups FCellGroups;
    std::vector<IGdGridChart*> FCharts;
    TGdPictureList FImages; // the grid's own; a sheet uses its workbook's
    const IGdPictureDecoder* FPictureDecoder = nullptr;
    TCellClassManager FClassManager;
    TGdGridColumnList FColumns;
    TCells FCells;
    TUnions FUnions;
    TGdRowHeights FRowHeights;
    TSizes FColWidths;
    std::unique_ptr<TSizes> FSavedWidths; // widths of hidden columns, made on first use
    std::vector<IGdGridLineListener*> FLineListeners;
    std::vector<IGdGridFreeListener*> FFreeListeners;
    std::set<int> FPendingRowFits;        // rows to fit when the update bracket closes
    std::unique_ptr<TGdGridSelection> FSelection;
    std::unique_ptr<TGdGridInput> FInput; // keys, mouse, the editor
    TGdAxisSizesOf<TSizes> FColumnSizes{FColWidths};
    TGdAxisSizesOf<TGdRowHeights> FRowSizes{FRowHeights};
    TGdFixedCellStyle FFixedCellStyle;
    mutable TGdGradientCache FHeaderGradients;
    TGdPicture FBackgroundImage;
    TGdCopyOutline FCopyOutline;
    bool FReferencePicking = false;
    int FPickingPhase = 0; // how far the picking outline's dashes have marched
    std::vector<TGdReferenceOutline> FReferenceOutlines;
    std::vector<TPoint> FShownPostils;
    TPoint FHotFixedCell{-1, -1};
    TPoint FPostilUnderMouse{-1, -1};
    int FPostilDelay = 300;

    TGdFont FFont;
    const TGdLocale* FLocale = &TGdLocale::ChineseSimplified();
    const IGdClock* FClock = nullptr;
    IGdGridCommandSink* FCommandSink = nullptr;
    IVelaGridEventSink* FEventSink = nullptr;
    IGdPrompts* FPrompts = nullptr;
    IGdProgress* FProgress = nullptr;
    IGdClipboard* FClipboard = nullptr;
    IGdGridClipboardForms* FClipboardForms = nullptr;
    TGdGridCopyData* FCopyData = nullptr; // this grid's copy while the clipboard holds it
    TGdPopupMenu* FPopupMenu = nullptr;
    const IGdTextMetrics* FTextMetrics = nullptr;
    TGridOptions FOptions;
    TGridOptionsEx FOptionsEx;
    int FColCount = 5;
    int FRowCount = 5;
    int FFixedColCount = 1;
    int FFixedRowCount = 1;
    int FUsedColCount = 0;
    int FUsedRowCount = 0;
    int FUpdateCount = 0;
    int FDefaultFixedColWidth = 40;
    int FDefaultFixedRowHeight = 19;
    int FZoom = 100;
    bool FAutoRowHeight = false;
    bool FAutoColWidth = false;
    bool FAllowAutoAdjustCustomRowHeight = false;
    int FLeftCol = 1;
    int FTopRow = 1;
    int FViewLockCol = 1;
    int FViewLockRow = 1;
    int FFixedRowFirstNo = 1;
    int FFixedColFirstNo = 1;
    TColor FColor = clWindow;
    TColor FBgColor = 0x00F4F4F4;
    TColor FGridLineColor = 0x00E5D7D0;
    TColor FSelectColor = clHighlight;
    TColor FLockedCellColor = 0x00FFF8FF;
    TColor FOddRowColor = clWindow;
    TColor FEvenRowColor = 0x00FFEEEE;
    TGdGridVisualStyle FVisualStyle = TGdGridVisualStyle::vsDefault;
    TGdBorderStyle FBorderStyle = TGdBorderStyle::bsSingle;
    bool FShowGridLine = true;
    bool FUseLockedCellColor = false;
    bool FZebraRowColor = false;
    TGdGridState FGridState = gsIdle;
    std::optional<TGdTextEncoding> FTextFileEncoding;
    TGridDir FCurrentMoveDir = gdDown;
    bool FCurrentCycleMove = true;
    bool FAllowEdit = true;
    bool FIsProtected = false;
    bool FDontShowZero = false;
    bool FDestroying = false;
    bool FInValueChanged = false;

    friend class TGdCell;
    friend class TGdGridCopyData;
    friend class TGdGridSelection;
    friend class TGdGridInput;
};
