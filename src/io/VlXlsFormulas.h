#pragma once

#include "platform/WideString.h"

#include <cstdint>
#include <span>

class TGdGridCalcExpress;
class TXlsWorkbook;
class TXlsWorkSheet;
class TFormulaRecord;

// A built-in function of BIFF8 formulas: its name and fixed argument count (-1 when the count is
// stored with each call).
struct TXlsFunction {
    const char* Name;
    int ArgCount;
};

// The function with that number, nullptr for numbers without a built-in function.
const TXlsFunction* XlsFunction(int number);

// Formula text decoded from tokens. Complete is false when the tokens could not be decoded whole
// (an unsupported token, too few operands, data past the end, an unresolvable reference): the
// caller then keeps the cell's cached value instead.
struct TDecodedFormula {
    WideString Text;
    bool Complete = true;
};

// Decodes BIFF8 formula tokens (and the extra data of their array constants) of a formula in
// cell (row, col) of the workbook into formula text without the leading "=". With an engine, a
// call of a function the engine does not have, or with an argument count it refuses, makes the
// formula incomplete: complete text then compiles in that engine.
TDecodedFormula DecodeFormula(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> extra,
                              const TXlsWorkbook& workbook, int row, int col, const TGdGridCalcExpress* engine = nullptr);

// Decodes the formula of a FORMULA cell, taking the tokens of its shared or array formula when
// the cell refers to one.
TDecodedFormula DecodeCellFormula(const TXlsWorkbook& workbook, const TXlsWorkSheet& sheet, const TFormulaRecord& formula,
                                  const TGdGridCalcExpress* engine = nullptr);

// A1 text of a cell: column letters and row number, "$" before absolute parts.
WideString CellRefText(int row, int col, bool rowRelative, bool colRelative);
