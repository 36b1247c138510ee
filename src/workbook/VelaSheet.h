#pragma once

#include "cells/VelaDataGrid.h"

#include <memory>

class IGdClipboard;
class IGdClock;
class IGdGridClipboardForms;
class IGdGridCommandSink;
class IGdPictureDecoder;
class IGdProgress;
class IGdPrompts;
class IGdTextMetrics;
class IVelaPageSetupView;
class TGdDataGridFormulas;
class TGdFormulaCalcGraph;

// What a sheet reports to and measures with; each may be left out.
struct TVelaSheetServices {
    IGdPrompts* Prompts = nullptr;               // errors of the user's actions, cycles, evaluation faults
    IGdGridCommandSink* History = nullptr;       // the workbook's edit history
    const IGdTextMetrics* TextMetrics = nullptr; // for measuring text while no window hosts the grid
    const IGdPictureDecoder* PictureDecoder = nullptr; // for the picture files the sheet reads
    const IGdClock* Clock = nullptr; // "now" of TODAY and NOW and the year of dates typed without one
    IGdClipboard* Clipboard = nullptr;               // copies and pastes, with the forms below
    IGdGridClipboardForms* ClipboardForms = nullptr; // what renders and reads the clipboard's forms
    IVelaPageSetupView* PageSetupView = nullptr;     // runs the page setup dialog on a sheet's setup
    IGdProgress* Progress = nullptr; // long work (loads, saves, sorts, recalculations) reports here and may stop
};

// A sheet of a workbook: a data grid whose formula registry is bound to the workbook's
// recalculation graph and reports to the sheet's prompts; the registry asks the grid's
// OnFormulaGetNameValue for the names it does not know.
// The application, velacli, benches, fuzzers and tests all make their sheets here. The graph and
// the services must outlive the sheet.
std::unique_ptr<TVelaDataGrid> MakeSheet(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services);

// The two halves of that assembly, for the sheets of a sheet control as well: the registry
// reporting to Prompts and asking Grid for unknown names, and the grid given the services.
std::unique_ptr<TGdDataGridFormulas> PrepareSheetFormulas(std::unique_ptr<TGdDataGridFormulas> Formulas,
                                                          TGdCustomDataGrid& Grid, IGdPrompts* Prompts);
void ApplySheetServices(TGdCustomDataGrid& Sheet, const TVelaSheetServices& Services);
