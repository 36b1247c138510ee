#pragma once

#include "grid/GdCellClasses.h"
#include "grid/GdCellFormats.h"
#include "grid/GdCellStore.h"
#include "grid/GdGridClasses.h"
#include "grid/GdGridHosts.h"
#include "grid/GdGridLimits.h"
#include "grid/GdGridRowCol.h"
#include "grid/GdNameCells.h"
#include "platform/GdClock.h"
#include "platform/GdControl.h"
#include "platform/GdFont.h"
#include "platform/GdLocale.h"
#include "platform/GdSet.h"

#include <functional>
#include <memory>
#include <string>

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

// What the grid is busy with; other parts set it around their operations.
enum TGdGridState : std::uint8_t { gsIdle, gsResizing, gsMoving, gsEditing, gsPasting, gsPrinting, gsFitting, gsLoading };

// The cell classes a grid makes by default: for fixed (header) cells and for data cells.
struct TGdDefaultCellClasses {
    const TGdCellClass& Fixed;
    const TGdCellClass& Data;
};
// The standard pair: header cells and text-box cells.
TGdDefaultCellClasses StandardCellClasses();

// The grid control: its cells (created on demand in a sparse store), the registry of cell
// classes, the cells' formats, named cells, and the update bracket that holds back events and
// repaints during bulk changes. Painting and input come through the window host (TGdControl).
class TGdCustomGrid : public TGdControl {
public:
    explicit TGdCustomGrid(const TGdDefaultCellClasses& Classes = StandardCellClasses());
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
    const GXGrid::TCells& GetCellStore() const { return FCells; }
    // Whether a position lies within the grid's maximum.
    bool IsValidPosition(int Col, int Row) const;
    // Raises EGdRangeError naming the position when it lies beyond the maximum.
    void CheckPosition(int Col, int Row) const;

    // A user's commit of text into a cell: through the edit history when the grid has one, else
    // as the cell's edit text.
    void EnterCellText(int Col, int Row, WideStringView Text);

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

    int GetColCount() const { return FColCount; }
    int GetRowCount() const { return FRowCount; }
    // Counts never fall below the fixed counts; a count beyond the maximum raises EGdRangeError.
    void SetColCount(int Count);
    void SetRowCount(int Count);
    int GetFixedColCount() const { return FFixedColCount; }
    int GetFixedRowCount() const { return FFixedRowCount; }
    // One more than the highest column and row that ever held a value.
    int GetUsedColCount() const { return FUsedColCount; }
    int GetUsedRowCount() const { return FUsedRowCount; }

    // Row and column properties, created on first use; Find* never create.
    TGdGridRow& Rows(int Row);
    TGdGridColumn& Columns(int Col);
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

    // The font of every cell that has none of its own.
    const TGdFont& GetFont() const { return FFont; }
    void SetFont(const TGdFont& Font);
    // Conversions of typed text and numbers; the clock gives "this year" to dates typed without
    // one (without a clock such dates stay text).
    const TGdLocale& GetLocale() const { return *FLocale; }
    void SetLocale(const TGdLocale& Locale) { FLocale = &Locale; }
    const IGdClock* GetClock() const { return FClock; }
    void SetClock(const IGdClock* Clock) { FClock = Clock; }

    IGdGridFormulaHost* GetFormulaHost() const { return FFormulaHost.get(); }
    // The grid owns its formula engine. It can be changed only while no cell holds a formula
    // (EGdError otherwise).
    void SetFormulaHost(std::unique_ptr<IGdGridFormulaHost> Host);
    IGdGridCommandSink* GetCommandSink() const { return FCommandSink; }
    void SetCommandSink(IGdGridCommandSink* Sink) { FCommandSink = Sink; }
    TGdNameCells& GetNameCells() { return FNameCells; }
    TGdCellFormats& GetCellFormats() { return FFormats; }
    const TGdCellFormats& GetCellFormats() const { return FFormats; }

    virtual int GetSheetIndex() const { return -1; }
    virtual int GetGlobalSheetIndex() const { return -1; }

    // Repaints a cell; the base repaints the whole client area (the view narrows it to the
    // cell's rectangle). Nothing happens while updating or without a window.
    virtual void InvalidateCell(int Col, int Row);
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

protected:
    // After a cell's value changed (not while updating): fires the value-changed events (not
    // re-entrantly, data cells only) and repaints the cell.
    virtual void CellValueChanged(TGdCell& Cell);
    // A cell is going away: the grid forgets it.
    virtual void CellDestroying(TGdCell& Cell);

private:
    TGdCell& CreateCell(int Col, int Row);
    // Re-creates every existing cell of the inclusive rectangle whose class differs from the
    // registry's, carrying its content over.
    void RetypeCells(int Left, int Top, int Right, int Bottom);
    TGdCell& RetypeCell(TGdCell& Old, const TGdCellClass& Class);
    void WidenUsedExtent(const TGdCell& Cell);

    // Declared before the store: cells use them until the last one is gone.
    std::unique_ptr<IGdGridFormulaHost> FFormulaHost;
    TGdCellFormats FFormats;
    TGdNameCells FNameCells;
    TCellClassManager FClassManager;
    TGdObjectList<TGdGridColumn> FColumns;
    GXGrid::TCells FCells;

    TGdFont FFont;
    const TGdLocale* FLocale = &TGdLocale::ChineseSimplified();
    const IGdClock* FClock = nullptr;
    IGdGridCommandSink* FCommandSink = nullptr;
    TGridOptions FOptions;
    TGridOptionsEx FOptionsEx;
    int FColCount = 5;
    int FRowCount = 5;
    int FFixedColCount = 1;
    int FFixedRowCount = 1;
    int FUsedColCount = 0;
    int FUsedRowCount = 0;
    int FUpdateCount = 0;
    TGdGridState FGridState = gsIdle;
    bool FAllowEdit = true;
    bool FIsProtected = false;
    bool FDontShowZero = false;
    bool FDestroying = false;
    bool FInValueChanged = false;

    friend class TGdCell;
};
