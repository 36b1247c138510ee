#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <vector>

// Token codes of compiled formulas. The numbering is the formula language's own; 0, 1 and 19
// occur only in the lexer.
enum class TGdTokenCode : std::uint8_t {
    tkEnd = 0,
    tkListSeparator = 1,
    tkComma = 2,
    tkUnaryPlus = 3,
    tkUnaryMinus = 4,
    tkPercent = 5,
    tkLess = 6,
    tkLessEqual = 7,
    tkGreater = 8,
    tkGreaterEqual = 9,
    tkNotEqual = 10,
    tkEqual = 11,
    tkPlus = 12,
    tkMinus = 13,
    tkConcat = 14,
    tkMultiply = 15,
    tkDivide = 16,
    tkPower = 17,
    tkGroup = 18, // "(" in the lexer; in a queue: the operand below was written in parentheses
    tkClose = 19,
    tkFunction = 20,    // a call with the function's fixed argument count
    tkFunctionVar = 21, // a call with a written argument count
    tkName = 22,
    tkCell = 23,
    tkArea = 24,
    tkSheetCell = 25,
    tkSheetArea = 26,
    tkEmpty = 28,
    tkNumber = 29,
    tkText = 30,
    tkLogical = 31,
    tkError = 32,
};

// A counted hold on a shared area object.
class TGdAreaRef {
public:
    TGdAreaRef() = default;
    explicit TGdAreaRef(IGdFormulaArea* area);
    TGdAreaRef(const TGdAreaRef& other);
    TGdAreaRef(TGdAreaRef&& other) noexcept;
    TGdAreaRef& operator=(TGdAreaRef other) noexcept;
    ~TGdAreaRef();

    IGdFormulaArea* Get() const { return FArea; }
    IGdFormulaArea* operator->() const { return FArea; }
    explicit operator bool() const { return FArea != nullptr; }

private:
    IGdFormulaArea* FArea = nullptr;
};

// Absolute markers of one corner of a reference ("$" before the column letters, before the row).
enum TGdAbsoluteFlag : std::uint8_t { afColumn = 1, afRow = 2 };

// One token of a compiled formula. Only the fields of its code are meaningful.
struct TGdToken {
    TGdTokenCode Code = TGdTokenCode::tkEnd;
    double Number = 0;             // tkNumber
    WideString Text;               // tkText; for a "#NAME?" error constant, the word it replaced
    bool Logical = false;          // tkLogical
    TGdFormulaError Error{};       // tkError
    std::int32_t Index = 0;        // functions: complemented standard index or user index; names
    std::int32_t ArgCount = -1;    // functions: the written argument count, -1 for a bare name
    IGdFormulaCell* Cell = nullptr; // tkCell, tkSheetCell; none once the cell is gone
    TGdAreaRef Area;               // tkArea, tkSheetArea
    std::uint8_t Flags = 0;        // absolute flags of a cell or of an area's first corner
    std::uint8_t Flags2 = 0;       // absolute flags of an area's second corner
};

// The compiled form of a formula: its tokens in postfix order.
using TGdTokenQueue = std::vector<TGdToken>;

// Standard functions are stored by the complement of their index, user functions as they are.
constexpr std::int32_t StdFunctionToken(std::int32_t index)
{
    return ~index;
}
constexpr bool IsStdFunctionToken(std::int32_t token)
{
    return token < 0;
}
