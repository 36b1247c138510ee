#include "workbook/VelaSheet.h"

#include "cells/VelaDataGrid.h"
#include "workbook/GdFormulas.h"

std::unique_ptr<TVelaDataGrid> MakeSheet(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services)
{
    IGdPrompts* prompts = Services.Prompts;
    auto sheet = std::make_unique<TVelaDataGrid>([&Graph, prompts](TGdCustomDataGrid& grid) {
        auto formulas = std::make_unique<TGdDataGridFormulas>(grid, Graph);
        formulas->SetPrompts(prompts);
        formulas->OnFormulaGetNameValue = [&grid](TGdFormulaName& name) {
            if (grid.OnFormulaGetNameValue) grid.OnFormulaGetNameValue(name);
        };
        return formulas;
    });
    sheet->SetPrompts(Services.Prompts);
    sheet->SetCommandSink(Services.History);
    sheet->SetTextMetrics(Services.TextMetrics);
    sheet->SetPictureDecoder(Services.PictureDecoder);
    return sheet;
}
