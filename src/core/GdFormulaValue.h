#pragma once

#include "platform/GdError.h"
#include "platform/WideString.h"

#include <cstdint>
#include <string_view>
#include <variant>

// The error values of the formula language, by their code in compiled formulas.
enum class TGdFormulaError : std::uint8_t { feUnknown, feNull, feDiv0, feValue, feRef, feName, feNum, feNA };

constexpr int FormulaErrorCount = 8;

// The longest text a formula may produce (by "&" or REPT); longer gives "#VALUE!".
constexpr std::size_t FormulaMaxTextLength = 32767;

// "#DIV/0!" and the others: what a cell shows and how the error literal is written.
WideStringView FormulaErrorText(TGdFormulaError error);

// A formula error raised during evaluation; it ends as the formula's error value.
class EGridFormula : public EGdError {
public:
    explicit EGridFormula(TGdFormulaError code);
    EGridFormula(TGdFormulaError code, WideString message);
    TGdFormulaError ErrorCode() const noexcept { return FErrorCode; }

private:
    TGdFormulaError FErrorCode;
};

enum class TGdFormulaValueKind : std::uint8_t { fvkNull, fvkNumber, fvkString, fvkBoolean, fvkRef, fvkArea, fvkArray, fvkError };

// "Null", "Number", "String", "Boolean", "Ref", "Area", "Array", "#Error".
std::string_view FormulaValueKindName(TGdFormulaValueKind kind);

// One value produced by a formula: a constant, a reference to a cell or an area (client
// coordinates; SheetIndex -1 = the formula's own sheet), or an error. The kind and the number
// come first: readers of many results (a sum over formulas) touch only them.
struct TGdFormulaValue {
    TGdFormulaValueKind Kind = TGdFormulaValueKind::fvkNull;
    bool Boolean = false;
    TGdFormulaError Error = TGdFormulaError::feUnknown;
    std::int32_t SheetIndex = -1;
    double Number = 0;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t Col2 = 0;
    std::int32_t Row2 = 0;
    WideString Text;

    static TGdFormulaValue FromNumber(double number);
    static TGdFormulaValue FromText(WideString text);
    static TGdFormulaValue FromBoolean(bool value);
    static TGdFormulaValue FromError(TGdFormulaError error);
    static TGdFormulaValue CellRef(std::int32_t sheetIndex, std::int32_t col, std::int32_t row);
    static TGdFormulaValue AreaRef(std::int32_t sheetIndex, std::int32_t col, std::int32_t row, std::int32_t col2,
                                   std::int32_t row2);

    bool Is(TGdFormulaValueKind kind) const { return Kind == kind; }
    friend bool operator==(const TGdFormulaValue&, const TGdFormulaValue&) = default;
};

// What a formula's result gives when read as a plain value by other code.
using TGdFormulaVariant = std::variant<std::monostate, double, WideString, bool>;

// Readers of a formula's result. Errors raise EGridFormula with their code; a text that is not a
// number, and reference or area results, raise "#VALUE!".
double ValueAsFloat(const TGdFormulaValue& value);
WideString ValueAsText(const TGdFormulaValue& value, bool raiseOnError);
bool ValueAsBoolean(const TGdFormulaValue& value);
TGdFormulaVariant ValueAsVariant(const TGdFormulaValue& value);
