#pragma once

#include <cstdint>

// What a cell's value holds.
enum TGdCellValueType : std::uint8_t { zvtNull, zvtNumber, zvtString, zvtFormula, zvtInteger };
