#pragma once

#include "io/VlXlsClasses.h"
#include "platform/WideString.h"

#include <cstddef>
#include <vector>

class IGdTextMetrics;

// A formula of a workbook whose result in the engine differs from the result its writer stored.
struct TXlsFormulaMismatch {
    std::size_t Sheet = 0; // index into the workbook's sheets
    int Row = 0;           // the cell, counting from 0 as the file does
    int Col = 0;
    WideString Formula;      // the decoded text, with "="
    WideString Cached;       // the stored result as text
    WideString Recalculated; // the engine's result as text, or why the text did not compile
};

struct TXlsFormulaCheck {
    std::size_t Checked = 0;   // formulas decoded and recalculated
    std::size_t Undecoded = 0; // formulas whose tokens could not be decoded whole
    std::vector<TXlsFormulaMismatch> Mismatches;
};

// Enters each sheet's values and decoded formulas into a sheet of the engine, recalculates, and
// compares every formula's result with the stored one: numbers to 1e-9 relative, texts and
// logicals exactly, errors by kind.
TXlsFormulaCheck CheckXlsFormulas(const TXlsWorkbook& workbook, const IGdTextMetrics& metrics);
