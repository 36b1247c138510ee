#pragma once

#include <memory>

class IGdGridCommandSink;
class IGdPictureDecoder;
class IGdPrompts;
class IGdTextMetrics;
class TGdCustomGrid;
class TGdFormulaCalcGraph;

// What a sheet reports to and measures with; each may be left out.
struct TVelaSheetServices {
    IGdPrompts* Prompts = nullptr;               // errors of the user's actions, cycles, evaluation faults
    IGdGridCommandSink* History = nullptr;       // the workbook's edit history
    const IGdTextMetrics* TextMetrics = nullptr; // for measuring text while no window hosts the grid
    const IGdPictureDecoder* PictureDecoder = nullptr; // for the picture files the sheet reads
};

// A sheet of a workbook: a grid with the standard cell classes and its formula registry, bound
// to the workbook's recalculation graph, with formulas supported and calculated as they change.
// The application, velacli, benches, fuzzers and tests all make their sheets here. The graph and
// the services must outlive the sheet.
std::unique_ptr<TGdCustomGrid> MakeSheet(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services);
