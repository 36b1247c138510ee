#include "workbook/GdSheetFormulas.h"

#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaGridSheet.h"

TGdSheetFormulas::TGdSheetFormulas(TGdCustomGrid& Sheet, TGdGlobalSheetManager& Manager, TGdFormulaCalcGraph& Graph,
                                   TGdGridCalcExpress& Engine)
    : TGdDataGridFormulas(Sheet, Graph, Engine), FManager(Manager)
{
    Areas().SetSheetIndex([this] { return GetSheetIndex(); });
}

int TGdSheetFormulas::GetSheetIndex() const { return GetGrid().GetGlobalSheetIndex(); }

void TGdSheetFormulas::ForEachFormulaIn(const IGdFormulaArea& Area, const std::function<void(IGdCellFormula&)>& Visit)
{
    TVelaGridSheet* owner = FManager.SheetAt(Area.FormulaSheetIndex());
    TGdGridFormulas& registry = owner ? static_cast<TGdGridFormulas&>(owner->Formulas()) : *this;
    registry.TGdGridFormulas::ForEachFormulaIn(Area, Visit);
}

void TGdSheetFormulas::ReleaseOtherSheetsReaders()
{
    std::vector<IGdCellFormula*> readers;
    const auto otherSheet = [this](const TGdGridFormulas& registry) { return &registry != this; };
    Areas().ForEachLive([&](TGdSharedArea& area) { ReleaseReaders(area, otherSheet, readers); });
    if (!readers.empty()) Graph().FormulasChanged(readers);
}
