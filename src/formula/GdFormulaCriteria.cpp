/*
 * Turns a criteria value into an operator and an operand, then tests values against them. A text
 * criterion may start with one of six comparison operators, and the rest is read as a number,
 * logical, error or text. A non-text, non-null criterion becomes the operand itself. Text operands
 * are case-folded once, and those containing *, ? or ~ become a pattern. Matches sends equal and
 * not-equal operators to Equals and the rest to Orders. IndexKey offers the operand for index
 * lookup only for a plain equality.
 */
#include "formula/GdFormulaCriteria.h"

#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"
#include "formula/GdLookupIndex.h"

#include <array>
#include <utility>

namespace {

using enum TGdFormulaValueKind;

// The operator a criteria text starts with, and the operand after it.
template <typename TOperator>
std::pair<TOperator, WideStringView> SplitOperator(WideStringView text)
{
    // Two-character operators come before their one-character prefixes; otherwise "<=5" would be
    // read as "<" with the operand "=5".
    static constexpr std::array<std::pair<WideStringView, TOperator>, 6> operators = {{
        {u"<>", TOperator::coNotEqual},
        {u"<=", TOperator::coLessEqual},
        {u">=", TOperator::coGreaterEqual},
        {u"<", TOperator::coLess},
        {u">", TOperator::coGreater},
        {u"=", TOperator::coEqual},
    }};
    for (const auto& [written, op] : operators)
        if (text.starts_with(written)) return {op, text.substr(written.size())};
    // Text with no operator is an equality on the whole text, so "abc" gives coEqual with "abc".
    return {TOperator::coEqual, text};
}

// The value an operand text stands for: a number, a logical, an error, or the text itself.
TGdFormulaValue OperandValue(WideStringView text)
{
    // Numbers are tried before logicals and errors, so "1" is a number and "true" a logical, in
    // any letter case.
    if (const auto number = TextToFloat(text, FormulaDecimalSeparator)) return TGdFormulaValue::FromNumber(*number);
    if (EqualsIgnoringAsciiCase(text, u"TRUE")) return TGdFormulaValue::FromBoolean(true);
    if (EqualsIgnoringAsciiCase(text, u"FALSE")) return TGdFormulaValue::FromBoolean(false);
    // Each error code from 1 upward is compared with its text, ignoring letter case.
    for (int code = 1; code < FormulaErrorCount; ++code) {
        const auto error = static_cast<TGdFormulaError>(code);
        if (EqualsIgnoringAsciiCase(text, FormulaErrorText(error))) return TGdFormulaValue::FromError(error);
    }
    return TGdFormulaValue::FromText(WideString(text));
}

bool HasWildcards(WideStringView text) { return text.find_first_of(u"*?~") != WideStringView::npos; }

bool IsEmptyValue(const TGdFormulaValue& value)
{
    // Null and empty text both count as empty.
    return value.Is(fvkNull) || (value.Is(fvkString) && value.Text.empty());
}

template <typename T>
int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TGdFormulaCriterion::TGdFormulaCriterion(const TGdFormulaValue& criterion)
{
    if (criterion.Is(fvkString)) {
        // ">=10" gives coGreaterEqual with the number 10. An operator with nothing after it leaves
        // FOperand default-constructed.
        const auto [op, operand] = SplitOperator<TOperator>(criterion.Text);
        FOperator = op;
        if (!operand.empty()) FOperand = OperandValue(operand);
    } else if (!criterion.Is(fvkNull)) {
        FOperand = criterion;
    }
    if (FOperand.Is(fvkString)) {
        FFoldedText = FoldTextCase(FOperand.Text);
        if (HasWildcards(FOperand.Text)) FPattern.emplace(FOperand.Text);
    }
    // Cached once by matching a default-constructed value.
    FMatchesEmpty = Matches({});
}

bool TGdFormulaCriterion::Equals(const TGdFormulaValue& value) const
{
    switch (FOperand.Kind) {
    case fvkNull: return IsEmptyValue(value);
    case fvkNumber:
        if (value.Is(fvkNumber)) return value.Number == FOperand.Number;
        // Text equals a number operand when it parses to that number, so operand 5 matches the
        // text "5". Text that does not parse gives an empty optional and never matches.
        if (value.Is(fvkString)) return TextToFloat(value.Text, FormulaDecimalSeparator) == FOperand.Number;
        return false;
    case fvkBoolean: return value.Is(fvkBoolean) && value.Boolean == FOperand.Boolean;
    case fvkError: return value.Is(fvkError) && value.Error == FOperand.Error;
    case fvkString:
        if (!value.Is(fvkString)) return false;
        // The pattern is built from the unfolded operand, while plain text is compared after
        // case-folding on both sides.
        return FPattern ? FPattern->Matches(value.Text) : FoldTextCase(value.Text) == FFoldedText;
    default: return false;
    }
}

bool TGdFormulaCriterion::Orders(const TGdFormulaValue& value) const
{
    int order = 0;
    // Only a number against a number, or text against text, can be ordered. ">5" against the text
    // "7" is false, and wildcards count as plain characters here.
    if (FOperand.Is(fvkNumber) && value.Is(fvkNumber))
        order = Compare(value.Number, FOperand.Number);
    else if (FOperand.Is(fvkString) && value.Is(fvkString))
        order = Compare(FoldTextCase(value.Text), FFoldedText);
    else
        return false;
    switch (FOperator) {
    case TOperator::coLess: return order < 0;
    case TOperator::coLessEqual: return order <= 0;
    case TOperator::coGreater: return order > 0;
    case TOperator::coGreaterEqual: return order >= 0;
    default: return false;
    }
}

bool TGdFormulaCriterion::Matches(const TGdFormulaValue& value) const
{
    switch (FOperator) {
    case TOperator::coEqual: return Equals(value);
    // Not-equal is the negation of Equals, so "<>5" also matches empty values, text and errors.
    case TOperator::coNotEqual: return !Equals(value);
    default: return Orders(value);
    }
}

std::optional<TGdFormulaValue> TGdFormulaCriterion::IndexKey() const
{
    // Patterns and comparison operators have no single key. A null, error or empty-text operand
    // gives none either.
    if (FOperator != TOperator::coEqual || FPattern) return std::nullopt;
    if (FOperand.Is(fvkNumber) || FOperand.Is(fvkBoolean) || (FOperand.Is(fvkString) && !FOperand.Text.empty()))
        return FOperand;
    return std::nullopt;
}
