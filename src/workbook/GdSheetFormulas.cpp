/*
 * A sheet's formula registry compiles with the engine and graph shared across the workbook.
 * Searches of areas on other sheets go to the registry of the area's sheet through the global
 * sheet manager. The sheet index is asked of the grid each time, so it follows renumbering.
 * LeaveWorkbook cuts the sheet's links inside one graph hold.
 */
#include "workbook/GdSheetFormulas.h"

#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaGridSheet.h"

#include <limits>

TGdSheetFormulas::TGdSheetFormulas(TGdCustomGrid& Sheet, TGdGlobalSheetManager& Manager, TGdFormulaCalcGraph& Graph,
                                   TGdGridCalcExpress& Engine)
    : TGdDataGridFormulas(Sheet, Graph, Engine), FManager(Manager)
{
    // The areas ask through a lambda, so an index that dropped after an earlier sheet left is read
    // fresh.
    Areas().SetSheetIndex([this] { return GetSheetIndex(); });
}

int TGdSheetFormulas::GetSheetIndex() const { return GetGrid().GetGlobalSheetIndex(); }

void TGdSheetFormulas::ForEachFormulaIn(const IGdFormulaArea& Area, const std::function<void(IGdCellFormula&)>& Visit)
{
    TVelaGridSheet* owner = FManager.SheetAt(Area.FormulaSheetIndex());
    // An index the manager does not hold (SheetAt gives nil) falls back to this registry.
    TGdGridFormulas& registry = owner ? static_cast<TGdGridFormulas&>(owner->Formulas()) : *this;
    // The qualified call runs the base search rather than this override, so it does not forward
    // again.
    registry.TGdGridFormulas::ForEachFormulaIn(Area, Visit);
}

// A grid being destroyed frees its cells without telling their readers, and its formulas without
// withdrawing from what they read: both are done here, in one recalculation.
void TGdSheetFormulas::LeaveWorkbook()
{
    // The graph defers recalculation until EndHold(true), so all changes recalculate once.
    Graph().BeginHold();
    for (std::size_t i = 0; i < Count(); ++i)
        if (TGdValue* cell = Items(i).GetOwner()) Items(i).WithdrawFromPrecedents(*cell);
    GetGrid().GetCellStore().ForEachIn(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                       [](TGdCell& cell) { cell.NotifyDestroyed(); });
    std::vector<IGdCellFormula*> readers;
    // This sheet's own formulas are left out: they go with the sheet.
    const auto otherSheet = [this](const TGdGridFormulas& registry) { return &registry != this; };
    Areas().ForEachLive([&](TGdSharedArea& area) { ReleaseReaders(area, otherSheet, readers); });
    if (!readers.empty()) Graph().FormulasChanged(readers);
    Graph().EndHold(true);
}
