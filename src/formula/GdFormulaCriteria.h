#pragma once

#include "core/GdFormulaValue.h"
#include "formula/GdWildcard.h"
#include "platform/WideString.h"

#include <optional>

// A condition of the conditional aggregates (SUMIF, COUNTIFS, ...), read from their criteria
// argument: a value to equal (5, TRUE, "apple", with the wildcards "*" and "?" and "~" before
// one of them to take it as written), or a text that starts with a comparison ("=", "<>", "<",
// "<=", ">", ">=") followed by the operand. An operand that reads as a number compares with
// numbers, and with texts that read as numbers when equality is asked; "TRUE" and "FALSE" with
// logicals; an error text with that error; anything else with texts, ignoring case. An empty
// operand asks for empty cells ("" and "=") or for cells that are not empty ("<>").
class TGdFormulaCriterion {
public:
    explicit TGdFormulaCriterion(const TGdFormulaValue& criterion);

    bool Matches(const TGdFormulaValue& value) const;
    // Whether an empty cell matches (so walks over the existing cells count the missing ones).
    bool MatchesEmpty() const { return FMatchesEmpty; }
    // The value whose equal cells an exact-match index finds, when that is what the criterion
    // asks for (equality, no wildcard).
    std::optional<TGdFormulaValue> IndexKey() const;

private:
    enum class TOperator : std::uint8_t { coEqual, coNotEqual, coLess, coLessEqual, coGreater, coGreaterEqual };

    bool Equals(const TGdFormulaValue& value) const;
    bool Orders(const TGdFormulaValue& value) const;

    TOperator FOperator = TOperator::coEqual;
    TGdFormulaValue FOperand; // null: the empty operand
    WideString FFoldedText;                // a text operand, case folded
    std::optional<TGdWildcard> FPattern;   // a text operand with "*", "?" or "~"
    bool FMatchesEmpty = false;
};
