#include "workbook/VelaSheet.h"

#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "workbook/GdFormulas.h"

std::unique_ptr<TGdCustomGrid> MakeSheet(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services)
{
    auto sheet = std::make_unique<TGdCustomGrid>(StandardCellClasses());
    sheet->SetPrompts(Services.Prompts);
    sheet->SetCommandSink(Services.History);
    sheet->SetTextMetrics(Services.TextMetrics);
    sheet->SetPictureDecoder(Services.PictureDecoder);
    auto formulas = std::make_unique<TGdDataGridFormulas>(*sheet, Graph);
    formulas->SetPrompts(Services.Prompts);
    sheet->SetFormulaHost(std::move(formulas));
    sheet->SetOptionsEx(sheet->GetOptionsEx() | TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
    return sheet;
}
