#pragma once

#include "cells/GdDataGridColumn.h"
#include "cells/GdDataGridDataColumns.h"
#include "cells/GdPageSetup.h"
#include "grid/GXGrid.h"
#include "platform/GdPopupMenu.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TGdCalendarCell;
class TGdCheckBoxCell;
class TGdComboBoxCell;
class TGdFooterGrid;
class TGdNumberSpinCell;
class TGdRadioBoxCell;
struct TGdFormulaName;

// The grid applications use: a grid with formulas supported and calculated as they change, a
// formula registry of its own, a page setup, per-column settings (cell type, items, formula, sort order) also
// reachable as a list of data columns, column headers with a sort button, check-box groups,
// charts following its cells, and edit commands routed to its edit history.
class TGdCustomDataGrid : public TGdCustomGrid {
public:
    // Makes the grid's formula registry; the layer that binds grids to the formula engine hands
    // it in. Without one the grid has no formula engine.
    using TFormulaHostFactory = std::function<std::unique_ptr<IGdGridFormulaHost>(TGdCustomDataGrid& Grid)>;

    explicit TGdCustomDataGrid(const TFormulaHostFactory& MakeFormulaHost = {});
    ~TGdCustomDataGrid() override;

    // Column headers show the sort button.
    bool GetShowHeaderMenu() const { return FShowHeaderMenu; }
    void SetShowHeaderMenu(bool Value);
    // On: the grid's own menu (named "DefaultPopupMenu") is its PopupMenu; off: a PopupMenu that
    // is the own menu is cleared, another stays.
    bool GetShowDefaultPopupMenu() const { return FShowDefaultPopupMenu; }
    void SetShowDefaultPopupMenu(bool Value);
    TGdPopupMenu& GetDefaultPopupMenu() { return FDefaultPopupMenu; }
    // Adds an entry to PopupMenu: the path's parts (separated by backslashes) are found by caption or
    // made, "-" always making a separator; the last gets the handler, tag and check mark.
    // Without a PopupMenu raises EGdError "PopupMenu is nil".
    TGdMenuItem& AddMenuItem(WideStringView Path, int Tag, bool Checked, std::function<void(TGdMenuItem& Item)> OnClick);

    // The column object of a column, created on first use.
    TGdDataGridColumn& DataColumn(int Col) { return static_cast<TGdDataGridColumn&>(Columns(Col)); }
    // How the grid prints: made with the grid as a sheet's page setup.
    TVelaSheetPageSetup& GetPageSetup() { return FPageSetup; }
    const TVelaSheetPageSetup& GetPageSetup() const { return FPageSetup; }
    // The data columns: item i stands for grid column i + FixedColCount.
    TGdDataGridDataColumns& GetDataColumns() { return FDataColumns; }
    const TGdDataGridDataColumns& GetDataColumns() const { return FDataColumns; }
    // The named check-box groups of the grid's cells.
    TGdCellGroups& CellGroups() { return GetCellGroups(); }
    // Set whenever a column's formula text changes.
    bool GetColumnFormulasChanged() const { return FColumnFormulasChanged; }
    void SetColumnFormulasChanged(bool Value) { FColumnFormulasChanged = Value; }

    // Runs the command through the edit history as one step; a grid without a history runs it.
    void ExecuteCommand(std::unique_ptr<IGdGridCommand> Command);
    // Calculates every formula of the grid afresh.
    void RecalcAll();

    // A type other than cellDefault sets the class of that type for the position; cellDefault
    // clears the position's own class.
    void SetCellType(int Col, int Row, TGdCellType Type);
    // The cell at a position (made when missing) as that class; a cell of another class raises
    // EGdError naming the class asked for.
    TGdCalendarCell& CalendarCells(int Col, int Row);
    TGdCheckBoxCell& CheckBoxCells(int Col, int Row);
    TGdComboBoxCell& ComboBoxCells(int Col, int Row);
    TGdRadioBoxCell& RadioBoxCells(int Col, int Row);
    TGdNumberSpinCell& NumberSpinCells(int Col, int Row);

    // The column's items when it has any, else those OnCellGetComboItems gives.
    const std::vector<WideString>* GetColumnCellItems(int Col, int Row) const override;

    // The sort button of a column header under a client point: the header's column, or none.
    std::optional<int> SortButtonColumnAt(int X, int Y) const;
    // A click on a column's sort button: an unsorted or ascending column sorts every data row
    // descending, a descending one ascending. The column's sort order changes only when the sort
    // succeeded; a refusal goes to the grid's prompts.
    void SortButtonClicked(int Col);

    // The footer: a grid of FooterRowCount data rows docked below the data in the grid's window,
    // following the grid's columns and horizontal scrolling. The first count above 0 makes it; it
    // then stays for the grid's lifetime (0 leaves it without rows). 0 without a footer.
    int GetFooterRowCount() const;
    void SetFooterRowCount(int Count);
    TGdFooterGrid* GetFooterGrid() const { return FFooter.get(); }
    TGdCustomGrid* GetColumnFollower() const override;
    // After the grid was loaded from a file: the footer takes the grid's look again.
    void Loaded();

    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The data area only: the footer paints itself.
    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void Resize() override;

    // The items the cells of a column offer when the column has none of its own.
    std::function<void(const TGdCustomDataGrid& Sender, int Col, int Row, std::vector<WideString>& Items)> OnCellGetComboItems;
    // Asked by the formula registry for a defined name's value it does not know.
    std::function<void(TGdFormulaName& Name)> OnFormulaGetNameValue;
    // The selective paste of ARange that the grid's menu asks for: the application shows its
    // dialog. Without a handler (or a clipboard) the menu's entry is disabled.
    std::function<void(TGdCustomDataGrid& Sender, const TRect& ARange)> OnSelectivePaste;

protected:
    // For a footer: a data grid with its own header cell class.
    TGdCustomDataGrid(const TGdDefaultCellClasses& Classes, const TFormulaHostFactory& MakeFormulaHost);
    std::unique_ptr<TGdGridColumn> CreateColumnData(int Col) override;
    // The footer follows column widths and the horizontal view.
    void SizeChanged(TGdGridAxis Axis, int Index) override;
    void ViewScrolled() override;
    int DockedBottomHeight() const override;

private:
    template <class TCellKind>
    TCellKind& TypedCell(int Col, int Row);
    // Places the footer's window at the bottom of the client area (making it on first need).
    void DockFooter();

    TVelaSheetPageSetup FPageSetup;
    TGdPopupMenu FDefaultPopupMenu;
    TGdDataGridDataColumns FDataColumns{*this};
    mutable std::vector<WideString> FEventItems; // the last answer of OnCellGetComboItems
    bool FShowHeaderMenu = true;
    bool FShowDefaultPopupMenu = true;
    bool FColumnFormulasChanged = false;
    // Declared last: the footer's window goes first, then the footer, while the grid stands.
    std::unique_ptr<TGdFooterGrid> FFooter;
    std::unique_ptr<IGdChildWindow> FFooterWindow;
    const IGdWindowHost* FFooterWindowHost = nullptr; // the host that made the footer's window
};
