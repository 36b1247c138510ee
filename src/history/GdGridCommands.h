#pragma once

#include "grid/GdGridHosts.h"
#include "history/GdCellValueHolder.h"
#include "history/GdGridSnapshot.h"
#include "history/GdGridUnRedo.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TGdCell;
class TGdCustomGrid;

// The selection around a grid-level command: where it stood before the first execution and
// after it. Undo goes back to the first; redo takes each again.
class TGdSelectionMemo {
public:
    void BeforeExecute(TGdCustomGrid& Grid, bool FirstExecute);
    void AfterExecute(TGdCustomGrid& Grid, bool FirstExecute);
    void AfterUndo(TGdCustomGrid& Grid) const;

private:
    struct TState {
        TPoint Anchor; // the current cell
        TPoint Cursor; // the corner the selection extends to
    };
    static TState Read(const TGdCustomGrid& Grid);
    static void Select(TGdCustomGrid& Grid, const TState& State);

    TState FBefore{};
    TState FAfter{};
};

// A command on one grid. Outside a compound it keeps the selection in step with undo and redo;
// inside one the compound does that.
class TGdGridBaseCommand : public TGdGridCommand {
public:
    TGdCustomGrid& GetGrid() const { return FGrid; }
    bool IsRelatedTo(const void* Object) const override { return Object == &FGrid; }
    bool CanRecord() const override;

protected:
    explicit TGdGridBaseCommand(TGdCustomGrid& Grid) : FGrid(Grid) {}

    void BeforeExecute() override;
    void AfterExecute() override;
    void AfterUndo() override;

    TGdCustomGrid& FGrid;

private:
    TGdSelectionMemo FSelection;
};

// A command on one cell, found (and made when missing) by its grid position at every run.
class TGdGridCellBaseCommand : public TGdGridBaseCommand {
public:
    int GetCol() const { return FCol; }
    int GetRow() const { return FRow; }

protected:
    TGdGridCellBaseCommand(TGdCustomGrid& Grid, int Col, int Row) : TGdGridBaseCommand(Grid), FCol(Col), FRow(Row) {}
    TGdCell& Cell() const;
    // The A1 name of the cell.
    WideString CellName() const;

private:
    int FCol;
    int FRow;
};

// Text typed into a cell. The first run commits the text as the editor does (a formula, a typed
// number, date or format); undo writes back the value, style and font the cell had (and the
// row's height, which a grid with AutoRowHeight fits to the text); redo writes what the first run
// made. A first run that fails leaves the cell as it was.
class TGdGridInputCellValueCommand final : public TGdGridCellBaseCommand {
public:
    TGdGridInputCellValueCommand(TGdCell& Cell, WideStringView Text);
    TGdGridInputCellValueCommand(TGdCustomGrid& Grid, int Col, int Row, WideStringView Text);

    WideString GetDescription() const override;
    WideString GetCommandName() const override { return u"InputCellValueCommand"; }
    const WideString& GetOldText() const { return FOldText; }
    const WideString& GetNewText() const { return FNewText; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    WideString FOldText;
    WideString FNewText;
    std::unique_ptr<TGdCellValueHolder> FOldValue;
    std::unique_ptr<TGdCellValueHolder> FNewValue;
    std::unique_ptr<TGdGridSnapshot> FOldRow; // with AutoRowHeight
    std::unique_ptr<TGdGridSnapshot> FNewRow;
};

// A cell's value written from a holder; undo writes back the one kept before.
class TGdGridCellValueCommand : public TGdGridCellBaseCommand {
protected:
    TGdGridCellValueCommand(TGdCell& Cell, std::unique_ptr<TGdCellValueHolder> OldValue,
                            std::unique_ptr<TGdCellValueHolder> NewValue);

    void DoExecute() override;
    void DoUndo() override;

private:
    std::unique_ptr<TGdCellValueHolder> FOldValue;
    std::unique_ptr<TGdCellValueHolder> FNewValue;
};

// One cell copied onto another: what Mode carries of the source's value, style and font.
class TGdGridCopyCellCommand final : public TGdGridCellValueCommand {
public:
    TGdGridCopyCellCommand(TGdCell& Target, TGdGridPasteMode Mode, const TGdCell& Source);
    WideString GetDescription() const override;
    WideString GetCommandName() const override { return u"TGdGridCopyCellCommand"; }
};

// A value (and, given one, a style) that auto fill writes into a cell.
class TGdGridFillCellCommand final : public TGdGridCellValueCommand {
public:
    TGdGridFillCellCommand(TGdCell& Cell, const TGdGridStyle* Style, TGdGridPasteMode Mode, double Number);
    TGdGridFillCellCommand(TGdCell& Cell, const TGdGridStyle* Style, TGdGridPasteMode Mode, WideStringView Text);
    WideString GetDescription() const override;
    WideString GetCommandName() const override { return u"TGdGridFillCellCommand"; }

private:
    TGdGridFillCellCommand(TGdCell& Cell, const TGdGridStyle* Style, TGdGridPasteMode Mode,
                           std::unique_ptr<TGdCellValueHolder> NewValue);
};

// A cell's value cleared, and with ClearStyle its own style reset to the default.
class TGdGridClearCellCommand final : public TGdGridCellBaseCommand {
public:
    TGdGridClearCellCommand(TGdCell& Cell, bool ClearStyle);
    WideString GetDescription() const override { return u"清除"; }
    WideString GetCommandName() const override { return u"GridClearCellCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    std::unique_ptr<TGdCellValueHolder> FOldValue;
    bool FClearStyle;
};

// Lines inserted or deleted. Deleting keeps everything the lines held (cells with their values,
// styles and fonts, sizes, merges meeting them; for columns also the cells the grid following
// them held) and the formulas elsewhere whose references the deletion broke or cut, so that undo
// brings all of it back and the formulas read the restored lines again.
class TGdGridLinesCommand : public TGdGridBaseCommand {
public:
    TGdGridAxis GetAxis() const { return FAxis; }
    int GetFirst() const { return FFirst; }
    int GetCount() const { return FCount; }
    // Also related to the grids whose formulas a deletion broke: their going takes the command.
    bool IsRelatedTo(const void* Object) const override;

protected:
    TGdGridLinesCommand(TGdCustomGrid& Grid, TGdGridAxis Axis, int First, int Count, bool Insert);

    void DoExecute() override;
    void DoUndo() override;

private:
    struct TFormulaEntry {
        TGdCustomGrid* Grid; // this grid, or another that reads it
        int Col;
        int Row;
        WideString Text;
    };
    void Insert();
    void Delete();
    // The deleted lines of Grid (this grid, or the grid following its columns).
    TGdEditScope BandScope(const TGdCustomGrid& Grid) const;
    // The last column and row a cell may stand in.
    static int LastPossibleCol(const TGdCustomGrid& Grid);
    static int LastPossibleRow(const TGdCustomGrid& Grid);
    // The formulas outside the band, at their positions before the deletion, and those of other
    // grids reading this one.
    std::vector<TFormulaEntry> FormulasOutsideBand() const;
    // Keeps those whose text the deletion changed.
    void KeepChangedFormulas(std::vector<TFormulaEntry> Before);
    void RestoreFormulas() const;

    TGdGridAxis FAxis;
    int FFirst;
    int FCount;
    bool FInsert;
    std::unique_ptr<TGdGridSnapshot> FDeleted;
    std::unique_ptr<TGdGridSnapshot> FFollowerDeleted; // the column follower's deleted columns
    std::vector<TFormulaEntry> FBrokenFormulas;
};

class TGdGridInsertRowCommand final : public TGdGridLinesCommand {
public:
    TGdGridInsertRowCommand(TGdCustomGrid& Grid, int FirstRow, int RowCount)
        : TGdGridLinesCommand(Grid, TGdGridAxis::gaRows, FirstRow, RowCount, true) {}
    WideString GetDescription() const override { return u"插入行"; }
    WideString GetCommandName() const override { return u"TGdGridInsertRowCommand"; }
};

class TGdGridDeleteRowCommand final : public TGdGridLinesCommand {
public:
    TGdGridDeleteRowCommand(TGdCustomGrid& Grid, int RowCount, int FirstRow)
        : TGdGridLinesCommand(Grid, TGdGridAxis::gaRows, FirstRow, RowCount, false) {}
    WideString GetDescription() const override { return u"删除行"; }
    WideString GetCommandName() const override { return u"DeleteRowCommand"; }
};

class TGdGridInsertColumnCommand final : public TGdGridLinesCommand {
public:
    TGdGridInsertColumnCommand(TGdCustomGrid& Grid, int FirstCol, int ColCount)
        : TGdGridLinesCommand(Grid, TGdGridAxis::gaColumns, FirstCol, ColCount, true) {}
    WideString GetDescription() const override { return u"插入列"; }
    WideString GetCommandName() const override { return u"TGdGridInsertColumnCommand"; }
};

class TGdGridDeleteColumnCommand final : public TGdGridLinesCommand {
public:
    TGdGridDeleteColumnCommand(TGdCustomGrid& Grid, int ColCount, int FirstCol)
        : TGdGridLinesCommand(Grid, TGdGridAxis::gaColumns, FirstCol, ColCount, false) {}
    WideString GetDescription() const override { return u"删除列"; }
    WideString GetCommandName() const override { return u"TGdGridDeleteColumnCommand"; }
};

// A row or column moved with everything it holds; undo moves it back.
class TGdGridMoveLineCommand final : public TGdGridBaseCommand {
public:
    TGdGridMoveLineCommand(TGdCustomGrid& Grid, TGdGridAxis Axis, int From, int To)
        : TGdGridBaseCommand(Grid), FAxis(Axis), FFrom(From), FTo(To) {}
    WideString GetDescription() const override { return FAxis == TGdGridAxis::gaRows ? u"移动行" : u"移动列"; }
    WideString GetCommandName() const override { return u"TGdGridMoveLineCommand"; }

protected:
    void DoExecute() override { Move(FFrom, FTo); }
    void DoUndo() override { Move(FTo, FFrom); }

private:
    void Move(int From, int To) const;

    TGdGridAxis FAxis;
    int FFrom;
    int FTo;
};

// Rows reordered by a sort, kept as their new order: redo applies it again without comparing,
// undo applies the inverse order.
class TGdGridReorderRowsCommand final : public TGdGridBaseCommand {
public:
    // The row at Top + i comes from Top + Order[i].
    TGdGridReorderRowsCommand(TGdCustomGrid& Grid, int Top, std::vector<int> Order)
        : TGdGridBaseCommand(Grid), FTop(Top), FOrder(std::move(Order)) {}
    WideString GetDescription() const override { return u"排序"; }
    WideString GetCommandName() const override { return u"TGdGridReorderRowsCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    int FTop;
    std::vector<int> FOrder;
};

// A new default row height: rows at the old default take it. Undo gives the old default back
// and the new height to the rows that had it before.
class TGdGridDefaultRowHeightCommand final : public TGdGridBaseCommand {
public:
    TGdGridDefaultRowHeightCommand(TGdCustomGrid& Grid, int Height);
    WideString GetDescription() const override { return u"默认行高"; }
    WideString GetCommandName() const override { return u"TGdGridDefaultRowHeightCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    int FOldHeight;
    int FNewHeight;
    std::vector<int> FRowsAtNewHeight; // rows that had the new height before the change
};

// A change of one cell's own style; undo gives the cell back the whole style it had.
class TGdGridCellStyleBaseCommand : public TGdGridCellBaseCommand {
protected:
    TGdGridCellStyleBaseCommand(TGdCell& Cell);

    void DoExecute() override;
    void DoUndo() override;
    virtual void ChangeStyle(TGdGridStyle& Style) const = 0;

private:
    std::unique_ptr<TGdGridStyle> FSavedStyle;
};

class TGdGridSetCellBorderCommand final : public TGdGridCellStyleBaseCommand {
public:
    TGdGridSetCellBorderCommand(TGdCell& Cell, TColor Color, std::uint8_t LineStyle, TGdBorderSlots Slots);
    WideString GetCommandName() const override { return u"TGdGridSetCellBorderCommand"; }

protected:
    void ChangeStyle(TGdGridStyle& Style) const override;

private:
    TGdBorderSlots FSlots;
    std::uint8_t FLineStyle;
    TColor FColor;
};

class TGdGridSetCellBgColorCommand final : public TGdGridCellStyleBaseCommand {
public:
    TGdGridSetCellBgColorCommand(TGdCell& Cell, TColor Color);
    WideString GetCommandName() const override { return u"TGdGridSetCellBgColorCommand"; }

protected:
    void ChangeStyle(TGdGridStyle& Style) const override;

private:
    TColor FColor;
};

// Merging or splitting a rectangle. The first run keeps the merges the rectangle meets and the
// cells of everything they cover together (values, styles, fonts, borders), which a merge
// clears and restyles; undo puts merges and cells back as they were.
class TGdGridMergeBaseCommand : public TGdGridBaseCommand {
public:
    const TRect& GetArea() const { return FArea; }

protected:
    TGdGridMergeBaseCommand(TGdCustomGrid& Grid, const TRect& Area) : TGdGridBaseCommand(Grid), FArea(Area) {}

    void DoExecute() override;
    void DoUndo() override;
    virtual void Perform() = 0;

    TRect FArea; // inclusive

private:
    std::unique_ptr<TGdGridSnapshot> FSaved;
};

class TGdGridMergeCommand final : public TGdGridMergeBaseCommand {
public:
    TGdGridMergeCommand(TGdCustomGrid& Grid, const TRect& Area) : TGdGridMergeBaseCommand(Grid, Area) {}
    WideString GetDescription() const override { return u"合并单元格"; }
    WideString GetCommandName() const override { return u"TGdGridMergeCommand"; }

protected:
    void Perform() override;
};

class TGdGridSplitCommand final : public TGdGridMergeBaseCommand {
public:
    TGdGridSplitCommand(TGdCustomGrid& Grid, const TRect& Area) : TGdGridMergeBaseCommand(Grid, Area) {}
    WideString GetDescription() const override { return u"取消合并单元格"; }
    WideString GetCommandName() const override { return u"TGdGridSplitCommand"; }

protected:
    void Perform() override;
};

// Any other edit of a grid: the first run captures the scope, performs the change and captures
// the scope again; undo and redo write back the one or the other. A change that fails leaves the
// scope as it was.
class TGdGridChangeCommand final : public TGdGridBaseCommand {
public:
    TGdGridChangeCommand(TGdCustomGrid& Grid, const TGdEditScope& Scope, WideString Text, std::function<void()> Change);
    WideString GetDescription() const override { return FText; }
    WideString GetCommandName() const override { return u"TGdGridChangeCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    TGdEditScope FScope;
    WideString FText;
    std::function<void()> FChange; // run once, then dropped
    std::unique_ptr<TGdGridSnapshot> FBefore;
    std::unique_ptr<TGdGridSnapshot> FAfter;
};

// A compound of edits on one grid (a paste, a range format): one step in the history that keeps
// the selection in step like a single grid command.
class TGdBaseGridCompoundCommand : public TGdCompoundCommand {
public:
    TGdBaseGridCompoundCommand(TGdCustomGrid& Grid, WideString Text = u"粘贴");
    TGdCustomGrid& GetGrid() const { return FGrid; }

protected:
    bool RefersTo(const void* Object) const override { return Object == &FGrid; }
    void BeforeExecute() override;
    void AfterExecute() override;
    void AfterUndo() override;

private:
    TGdCustomGrid& FGrid;
    TGdSelectionMemo FSelection;
};
