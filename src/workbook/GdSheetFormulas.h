#pragma once

#include "workbook/GdFormulas.h"

class TGdGlobalSheetManager;

// The formula registry of a workbook's sheet: it compiles with the workbook's engine, and it and
// its areas report the sheet's global index, so the engine reaches the sheet's cells from any
// sheet's formulas.
class TGdSheetFormulas final : public TGdDataGridFormulas {
public:
    TGdSheetFormulas(TGdCustomGrid& Sheet, TGdGlobalSheetManager& Manager, TGdFormulaCalcGraph& Graph,
                     TGdGridCalcExpress& Engine);

    int GetSheetIndex() const override;
    // The formulas inside an area of any sheet, found by the registry of the area's sheet.
    void ForEachFormulaIn(const IGdFormulaArea& Area, const std::function<void(IGdCellFormula&)>& Visit) override;
    // The sheet is going: its formulas stop reading, and the formulas of other sheets reading its
    // cells and areas let go of them, their references becoming "#REF!", and recalculate.
    void LeaveWorkbook();
    // The sheet moved to another workbook: its formulas keep what they read and recalculate on
    // that workbook's graph, compiling with its engine.
    void MoveToWorkbook(TGdFormulaCalcGraph& Graph, TGdGridCalcExpress& Engine) { MoveToGraph(Graph, Engine); }

private:
    TGdGlobalSheetManager& FManager;
};
