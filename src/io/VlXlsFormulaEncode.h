#pragma once

#include "formula/GdFormulaTokens.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TGdGridCalcExpress;

// Where the references of a formula being written go: the EXTERNSHEET index of a sheet of the
// engine, nullopt for a sheet that is not part of the workbook being written.
struct TXlsFormulaTarget {
    std::function<std::optional<std::uint16_t>(std::int32_t sheetIndex)> ExternSheet;
};

// The BIFF8 tokens of a compiled formula, nullopt when the format cannot hold it: a function
// without a BIFF8 number, a defined name, a reference to another workbook or past 65,536 rows
// or 256 columns, a text over 255 characters, or tokens longer than a FORMULA record holds.
// The tokens follow the engine's grouping; parentheses are added where a reader of the format,
// with its own operator precedence, would show the formula grouped otherwise.
std::optional<std::vector<std::uint8_t>> EncodeXlsFormula(const TGdGridCalcExpress& engine, const TGdTokenQueue& queue,
                                                          const TXlsFormulaTarget& target);

// The BIFF8 number of a built-in function by its English name (upper case); -1 when it has none.
int XlsFunctionNumber(std::string_view name);
