/*
 * Assembles sheets. PrepareSheetFormulas wires a formula registry to prompts and to the grid's
 * name lookup, and ApplySheetServices gives a grid the services from TVelaSheetServices. MakeSheet
 * combines both for a standalone TVelaDataGrid bound to a recalculation graph.
 */
#include "workbook/VelaSheet.h"

#include "cells/VelaDataGrid.h"
#include "workbook/GdFormulas.h"

std::unique_ptr<TGdDataGridFormulas> PrepareSheetFormulas(std::unique_ptr<TGdDataGridFormulas> Formulas,
                                                          TGdCustomDataGrid& Grid, IGdPrompts* Prompts)
{
    Formulas->SetPrompts(Prompts);
    // The handler is looked up on each call, so one set after assembly is still used, and with
    // none the name is left as it is; Grid is held by reference and must outlive the registry.
    Formulas->OnFormulaGetNameValue = [&Grid](TGdFormulaName& name) {
        if (Grid.OnFormulaGetNameValue) Grid.OnFormulaGetNameValue(name);
    };
    return Formulas;
}

void ApplySheetServices(TGdCustomDataGrid& Sheet, const TVelaSheetServices& Services)
{
    Sheet.SetPrompts(Services.Prompts);
    Sheet.SetProgress(Services.Progress);
    Sheet.SetCommandSink(Services.History);
    Sheet.SetTextMetrics(Services.TextMetrics);
    Sheet.SetPictureDecoder(Services.PictureDecoder);
    Sheet.SetClock(Services.Clock);
    Sheet.SetClipboard(Services.Clipboard, Services.ClipboardForms);
}

std::unique_ptr<TVelaDataGrid> MakeSheet(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services)
{
    IGdPrompts* prompts = Services.Prompts;
    Graph.SetProgress(Services.Progress);
    // Prompts is copied out rather than Services captured, so the factory keeps no reference to
    // the services struct; Graph is captured by reference.
    auto sheet = std::make_unique<TVelaDataGrid>([&Graph, prompts](TGdCustomDataGrid& grid) {
        return PrepareSheetFormulas(std::make_unique<TGdDataGridFormulas>(grid, Graph), grid, prompts);
    });
    ApplySheetServices(*sheet, Services);
    return sheet;
}
