#pragma once

// A sheet with its formula registry for the formula benchmarks; cells are addressed by client
// column and row.
#include "grid/GXGrid.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <malloc.h>

#include <cstddef>
#include <memory>
#include <string>

class TBenchSheet {
public:
    explicit TBenchSheet(int rows) { Grid.SetRowCount(rows + 1); }
    TGdCell& At(int col, int row) { return Grid.Cells(col + 1, row + 1); }
    void RecalcAll() { Grid.GetFormulaHost()->RecalcAll(); }

    TGdFormulaCalcGraph Graph;
    const std::unique_ptr<TGdCustomGrid> Sheet = MakeSheet(Graph, {});
    TGdCustomGrid& Grid = *Sheet;
};

inline WideString Number(int value) { return Utf8ToWide(std::to_string(value)); }

// Heap bytes in use, as the allocator counts them (headers and rounding included).
inline std::size_t HeapInUse() { return mallinfo2().uordblks; }
