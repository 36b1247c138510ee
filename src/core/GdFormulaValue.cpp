/*
 * Builds formula values and reads them back as numbers, texts, logicals or variants. Each factory
 * starts from a default value and sets only the kind and its own fields, so a constant keeps
 * SheetIndex -1. The readers switch on Kind. Constants are converted, an error value raises
 * EGridFormula with its own code, and references, areas and arrays fall to the default branch as
 * "#VALUE!". Error and kind names come from tables indexed in enum order.
 */
#include "core/GdFormulaValue.h"

#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"

#include <array>

namespace {

// Indexed by TGdFormulaError, so the order must follow the enum. Entry 0 also serves codes beyond
// the table.
constexpr std::array<WideStringView, FormulaErrorCount> ErrorTexts = {
    u"#Unknown", u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!", u"#NAME?", u"#NUM!", u"#N/A"};

// Follows the order of TGdFormulaValueKind.
constexpr std::array<std::string_view, 8> KindNames = {"Null", "Number", "String", "Boolean",
                                                       "Ref",  "Area",   "Array",  "#Error"};

} // namespace

WideStringView FormulaErrorText(TGdFormulaError error)
{
    const auto index = static_cast<std::size_t>(error);
    // A code past the table reads as "#Unknown" instead of indexing out of bounds.
    return index < ErrorTexts.size() ? ErrorTexts[index] : ErrorTexts[0];
}

// An error raised with only a code takes its error text as the message, so feDiv0 gives "#DIV/0!".
EGridFormula::EGridFormula(TGdFormulaError code) : EGdError(WideString(FormulaErrorText(code))), FErrorCode(code) {}

EGridFormula::EGridFormula(TGdFormulaError code, WideString message) : EGdError(std::move(message)), FErrorCode(code)
{
}

std::string_view FormulaValueKindName(TGdFormulaValueKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // A kind past the table gives an empty name.
    return index < KindNames.size() ? KindNames[index] : std::string_view();
}

TGdFormulaValue TGdFormulaValue::FromNumber(double number)
{
    TGdFormulaValue value;
    value.Kind = TGdFormulaValueKind::fvkNumber;
    value.Number = number;
    return value;
}

TGdFormulaValue TGdFormulaValue::FromText(WideString text)
{
    TGdFormulaValue value;
    value.Kind = TGdFormulaValueKind::fvkString;
    value.Text = std::move(text);
    return value;
}

TGdFormulaValue TGdFormulaValue::FromBoolean(bool logical)
{
    TGdFormulaValue value;
    value.Kind = TGdFormulaValueKind::fvkBoolean;
    value.Boolean = logical;
    return value;
}

TGdFormulaValue TGdFormulaValue::FromError(TGdFormulaError error)
{
    TGdFormulaValue value;
    value.Kind = TGdFormulaValueKind::fvkError;
    value.Error = error;
    return value;
}

TGdFormulaValue TGdFormulaValue::CellRef(std::int32_t sheetIndex, std::int32_t col, std::int32_t row)
{
    TGdFormulaValue value;
    value.Kind = TGdFormulaValueKind::fvkRef;
    value.SheetIndex = sheetIndex;
    value.Col = col;
    value.Row = row;
    return value;
}

TGdFormulaValue TGdFormulaValue::AreaRef(std::int32_t sheetIndex, std::int32_t col, std::int32_t row,
                                         std::int32_t col2, std::int32_t row2)
{
    TGdFormulaValue value;
    value.Kind = TGdFormulaValueKind::fvkArea;
    value.SheetIndex = sheetIndex;
    value.Col = col;
    value.Row = row;
    value.Col2 = col2;
    value.Row2 = row2;
    return value;
}

double ValueAsFloat(const TGdFormulaValue& value)
{
    switch (value.Kind) {
    case TGdFormulaValueKind::fvkNull: return 0;
    case TGdFormulaValueKind::fvkNumber: return value.Number;
    case TGdFormulaValueKind::fvkString: {
        // An empty text reads as 0, like an empty cell. Other text goes to TextToFloat with the
        // "." separator, and text it rejects raises "#VALUE!".
        if (value.Text.empty()) return 0;
        if (const auto number = TextToFloat(value.Text, FormulaDecimalSeparator)) return *number;
        throw EGridFormula(TGdFormulaError::feValue);
    }
    // Logicals count as numbers: TRUE is 1 and FALSE is 0.
    case TGdFormulaValueKind::fvkBoolean: return value.Boolean ? 1 : 0;
    case TGdFormulaValueKind::fvkError: throw EGridFormula(value.Error);
    default: throw EGridFormula(TGdFormulaError::feValue);
    }
}

WideString ValueAsText(const TGdFormulaValue& value, bool raiseOnError)
{
    switch (value.Kind) {
    case TGdFormulaValueKind::fvkNull: return {};
    // Uses the formula separator, so the text of a number does not depend on the machine's decimal
    // separator.
    case TGdFormulaValueKind::fvkNumber: return FloatToGeneralText(value.Number, 15, FormulaDecimalSeparator);
    case TGdFormulaValueKind::fvkString: return value.Text;
    case TGdFormulaValueKind::fvkBoolean: return value.Boolean ? u"TRUE" : u"FALSE";
    case TGdFormulaValueKind::fvkError:
        // With raiseOnError false, an error value becomes its text instead of raising. For
        // example, feNA gives "#N/A".
        if (raiseOnError) throw EGridFormula(value.Error);
        return WideString(FormulaErrorText(value.Error));
    default:
        if (raiseOnError) throw EGridFormula(TGdFormulaError::feValue);
        return WideString(FormulaErrorText(TGdFormulaError::feValue));
    }
}

bool ValueAsBoolean(const TGdFormulaValue& value)
{
    switch (value.Kind) {
    case TGdFormulaValueKind::fvkNull: return false;
    // Only positive numbers are true, so 0 and -1 both give false.
    case TGdFormulaValueKind::fvkNumber: return value.Number > 0;
    case TGdFormulaValueKind::fvkString:
        // TRUE and FALSE match in any ASCII case, as in "true" or "False". Any other text, even
        // empty text, raises "#VALUE!".
        if (EqualsIgnoringAsciiCase(value.Text, u"TRUE")) return true;
        if (EqualsIgnoringAsciiCase(value.Text, u"FALSE")) return false;
        throw EGridFormula(TGdFormulaError::feValue);
    case TGdFormulaValueKind::fvkBoolean: return value.Boolean;
    case TGdFormulaValueKind::fvkError: throw EGridFormula(value.Error);
    default: throw EGridFormula(TGdFormulaError::feValue);
    }
}

TGdFormulaVariant ValueAsVariant(const TGdFormulaValue& value)
{
    switch (value.Kind) {
    // Null becomes monostate. An error raises instead of going into the variant, which has no
    // alternative for errors.
    case TGdFormulaValueKind::fvkNull: return std::monostate();
    case TGdFormulaValueKind::fvkNumber: return value.Number;
    case TGdFormulaValueKind::fvkString: return value.Text;
    case TGdFormulaValueKind::fvkBoolean: return value.Boolean;
    case TGdFormulaValueKind::fvkError: throw EGridFormula(value.Error);
    default: throw EGridFormula(TGdFormulaError::feValue);
    }
}
