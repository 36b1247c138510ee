/*
 * Implements the formula operators on operands the caller has already converted: arithmetic and
 * ordering on doubles, concatenation on texts, and equality on general values. An overflow raises
 * through CheckedNumber, while a division by zero comes back as an error value.
 */
#include "formula/GdFormulaOperators.h"

#include <cmath>

namespace {

using enum TGdFormulaValueKind;

// These are the values a null equals: null itself, 0, the empty text and FALSE.
bool IsEmptyValue(const TGdFormulaValue& value)
{
    switch (value.Kind) {
    case fvkNull: return true;
    case fvkNumber: return value.Number == 0;
    case fvkString: return value.Text.empty();
    case fvkBoolean: return !value.Boolean;
    default: return false;
    }
}

bool IsReference(const TGdFormulaValue& value)
{
    return value.Kind == fvkRef || value.Kind == fvkArea || value.Kind == fvkArray;
}

[[noreturn]] void RaiseUnsupported()
{
    throw EGdError(u"不支持这种运算操作");
}

} // namespace

double CheckedNumber(double number)
{
    // Both infinity and NaN raise: 1e308 * 10 overflows to infinity and gives feNum.
    if (!std::isfinite(number)) throw EGridFormula(TGdFormulaError::feNum);
    return number;
}

TGdFormulaValue ApplyArithmetic(TGdTokenCode code, double left, double right)
{
    switch (code) {
    case TGdTokenCode::tkPlus: return TGdFormulaValue::FromNumber(CheckedNumber(left + right));
    case TGdTokenCode::tkMinus: return TGdFormulaValue::FromNumber(CheckedNumber(left - right));
    case TGdTokenCode::tkMultiply: return TGdFormulaValue::FromNumber(CheckedNumber(left * right));
    case TGdTokenCode::tkDivide:
        if (right == 0) return TGdFormulaValue::FromError(TGdFormulaError::feDiv0);
        return TGdFormulaValue::FromNumber(CheckedNumber(left / right));
    // pow gives NaN for (-8)^0.5 and infinity for 0^-1; both raise feNum.
    case TGdTokenCode::tkPower: return TGdFormulaValue::FromNumber(CheckedNumber(std::pow(left, right)));
    default: throw EGdError(u"Unknown Token Type");
    }
}

bool ApplyComparison(TGdTokenCode code, double left, double right)
{
    switch (code) {
    case TGdTokenCode::tkLess: return left < right;
    case TGdTokenCode::tkLessEqual: return left <= right;
    case TGdTokenCode::tkGreater: return left > right;
    case TGdTokenCode::tkGreaterEqual: return left >= right;
    // Equality is not handled here; it goes through ApplyEquality, and any other code raises.
    case TGdTokenCode::tkNotEqual: return left != right;
    default: throw EGdError(u"Unknown Token Type");
    }
}

WideString ApplyConcat(WideString left, const WideString& right)
{
    // The length is checked before appending, so an over-long text is never built. left is a copy
    // and is extended in place.
    if (left.size() + right.size() > FormulaMaxTextLength) throw EGridFormula(TGdFormulaError::feValue);
    return left += right;
}

bool ApplyEquality(const TGdFormulaValue& left, const TGdFormulaValue& right)
{
    // When both operands are errors, the left error wins.
    if (left.Kind == fvkError) throw EGridFormula(left.Error);
    if (right.Kind == fvkError) throw EGridFormula(right.Error);
    if (left.Kind == right.Kind) {
        switch (left.Kind) {
        case fvkNull: return true;
        case fvkNumber: return left.Number == right.Number;
        case fvkString: return left.Text == right.Text;
        case fvkBoolean: return left.Boolean == right.Boolean;
        default: RaiseUnsupported();
        }
    }
    // Different kinds that are not null are unequal: 1 = "1" is FALSE.
    if (left.Kind != fvkNull && right.Kind != fvkNull) return false;
    const TGdFormulaValue& other = left.Kind == fvkNull ? right : left;
    if (IsReference(other)) RaiseUnsupported();
    // A null against 0, "" or FALSE is TRUE; against 1 or "a" it is FALSE. A reference or array
    // against null raises.
    return IsEmptyValue(other);
}
