#pragma once

#include <cstdint>

// The largest sheet a grid holds: this many data rows and columns, beside its fixed (header) rows
// and columns. Positions up to it are valid whatever the grid's current counts (a formula may read
// past the last row shown); positions beyond it are refused. The formula engine's limit is the
// same one: references beyond it are "#REF!".
constexpr std::int32_t GdMaxClientRows = 1048576;
constexpr std::int32_t GdMaxClientCols = 16384;

// A cell position: grid indexes, fixed rows and columns included.
struct TGdCellCoord {
    int Col = 0;
    int Row = 0;
    friend constexpr bool operator==(TGdCellCoord, TGdCellCoord) = default;
};
