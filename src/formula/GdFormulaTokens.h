#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstddef>
#include <cstdint>
#include <utility>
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

// The operators of two operands: the comparisons, "+", "-", "&", "*", "/" and "^".
constexpr bool IsBinaryOperator(TGdTokenCode code)
{
    return code >= TGdTokenCode::tkLess && code <= TGdTokenCode::tkPower;
}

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

private:
    IGdFormulaArea* FArea = nullptr;
};

// Absolute markers of one corner of a reference ("$" before the column letters, before the row).
enum TGdAbsoluteFlag : std::uint8_t { afColumn = 1, afRow = 2 };

// One token of a compiled formula in 16 bytes: the code, the absolute flags of a reference, and
// one payload that depends on the code (a number, a logical value, a cell, a counted area, an
// owned text, or a function's argument count). Tokens are made by the functions below and read
// through the fields and accessors of their code; a token owns its area hold and its text.
class TGdToken {
public:
    TGdToken() : Bits(0) {}
    TGdToken(const TGdToken& other);
    TGdToken(TGdToken&& other) noexcept;
    TGdToken& operator=(TGdToken other) noexcept;
    ~TGdToken();

    // An operator, a group or an empty operand: a token with nothing but its code.
    static TGdToken Operator(TGdTokenCode code);
    static TGdToken FromNumber(double number);
    static TGdToken FromText(WideString text);
    static TGdToken FromLogical(bool value);
    // An error constant; word is the text a "#NAME?" constant replaced, else empty.
    static TGdToken FromError(TGdFormulaError error, WideString word = {});
    static TGdToken FromName(std::int32_t index);
    // tkCell or tkSheetCell; nil cell gives a "#REF!" error instead.
    static TGdToken FromCell(TGdTokenCode code, IGdFormulaCell* cell, std::uint8_t flags);
    // tkArea or tkSheetArea, holding the area counted; nil area gives a "#REF!" error instead.
    static TGdToken FromArea(TGdTokenCode code, IGdFormulaArea* area, std::uint8_t flags, std::uint8_t flags2);
    // tkFunction or tkFunctionVar; argCount -1 for a function named without "(".
    static TGdToken FromFunction(TGdTokenCode code, std::int32_t index, std::int32_t argCount);

    bool IsCell() const { return Code == TGdTokenCode::tkCell || Code == TGdTokenCode::tkSheetCell; }
    bool IsArea() const { return Code == TGdTokenCode::tkArea || Code == TGdTokenCode::tkSheetArea; }
    // tkText: the text; tkError: the word a "#NAME?" constant replaced, or empty.
    WideStringView GetText() const { return OwnsText() && TextHeld ? WideStringView(*TextHeld) : WideStringView(); }
    IGdFormulaArea* GetArea() const { return IsArea() ? AreaHeld : nullptr; }

    // Read only: a token's code decides what its payload holds.
    TGdTokenCode Code = TGdTokenCode::tkEnd;
    std::uint8_t Flags = 0;  // absolute flags of a cell or of an area's first corner
    std::uint8_t Flags2 = 0; // absolute flags of an area's second corner
    TGdFormulaError Error{}; // tkError
    std::int32_t Index = 0;  // functions: complemented standard index or user index; names
    union {
        double Number;            // tkNumber
        bool Logical;             // tkLogical
        IGdFormulaCell* Cell;     // tkCell, tkSheetCell; nil once the cell is gone
        std::int32_t ArgCount;    // functions: the written argument count, -1 for a bare name
        IGdFormulaArea* AreaHeld; // tkArea, tkSheetArea: counted
        WideString* TextHeld;     // tkText, tkError: owned; nil for an empty text
        std::uint64_t Bits;       // the whole payload, for copying
    };

private:
    explicit TGdToken(TGdTokenCode code) : Code(code), Bits(0) {}
    bool OwnsText() const { return Code == TGdTokenCode::tkText || Code == TGdTokenCode::tkError; }
    void Release() noexcept;
};
static_assert(sizeof(TGdToken) == 16);

// The compiled form of a formula: its tokens in postfix order, in one allocation that also holds
// their count, reached through a single pointer.
class TGdTokenQueue {
public:
    TGdTokenQueue() = default;
    explicit TGdTokenQueue(const std::vector<TGdToken>& tokens) : TGdTokenQueue(tokens.data(), tokens.size()) {}
    TGdTokenQueue(const TGdTokenQueue& other) : TGdTokenQueue(other.begin(), other.size()) {}
    TGdTokenQueue(TGdTokenQueue&& other) noexcept : FBlock(std::exchange(other.FBlock, nullptr)) {}
    TGdTokenQueue& operator=(TGdTokenQueue other) noexcept
    {
        std::swap(FBlock, other.FBlock);
        return *this;
    }
    ~TGdTokenQueue() { clear(); }

    TGdToken* begin() { return Tokens(); }
    TGdToken* end() { return Tokens() + size(); }
    const TGdToken* begin() const { return Tokens(); }
    const TGdToken* end() const { return Tokens() + size(); }
    TGdToken& operator[](std::size_t index) { return Tokens()[index]; }
    const TGdToken& operator[](std::size_t index) const { return Tokens()[index]; }
    const TGdToken& back() const { return Tokens()[size() - 1]; }
    std::size_t size() const { return FBlock ? FBlock->Count : 0; }
    bool empty() const { return size() == 0; }
    void clear() noexcept;

private:
    struct THeader {
        std::size_t Count;
    };
    static_assert(sizeof(THeader) % alignof(TGdToken) == 0);

    TGdTokenQueue(const TGdToken* tokens, std::size_t count);
    TGdToken* Tokens() const;

    THeader* FBlock = nullptr; // the count, followed by the tokens
};

// Standard functions are stored by the complement of their index, user functions as they are.
constexpr std::int32_t StdFunctionToken(std::int32_t index)
{
    return ~index;
}
constexpr bool IsStdFunctionToken(std::int32_t token)
{
    return token < 0;
}
