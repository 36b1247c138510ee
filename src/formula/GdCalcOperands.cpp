/*
 * Implements the evaluator's operand stack. Pushes store plain values, cell pointers or area
 * pointers, and each pop converts the top entry into the kind an operator needs. Cells are read
 * only when popped, through the host cell's own conversions, so a gone cell (a null pointer) fails
 * only at that point. Error values raise their own error when a number, text or boolean is needed.
 * An entry marked Raised records an error that a step threw: PopValue throws it again, while
 * PopValueKeepingErrors hands it back as a value.
 */
#include "formula/GdCalcOperands.h"

#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"

namespace {

using enum TGdFormulaValueKind;

[[noreturn]] void RaiseValueError()
{
    throw EGridFormula(TGdFormulaError::feValue);
}

// A null cell pointer stands for a cell that no longer exists, so reading it fails with "#REF!".
IGdFormulaCell& ExistingCell(IGdFormulaCell* cell)
{
    if (cell == nullptr) throw EGridFormula(TGdFormulaError::feRef);
    return *cell;
}

// Converts a plain value to a number. An empty value gives 0 and a boolean gives 1 or 0. A text
// converts only if it parses with the formula decimal separator: "2.5" gives 2.5, while "abc"
// raises "#VALUE!". An error value raises its own error.
double ValueNumber(const TGdFormulaValue& value)
{
    switch (value.Kind) {
    case fvkNull: return 0;
    case fvkNumber: return value.Number;
    case fvkString:
        if (const auto number = TextToFloat(value.Text, FormulaDecimalSeparator)) return *number;
        // RaiseValueError never returns, so the text case cannot fall through into the boolean
        // case.
        RaiseValueError();
    case fvkBoolean: return value.Boolean ? 1 : 0;
    case fvkError: throw EGridFormula(value.Error);
    default: RaiseValueError();
    }
}

} // namespace

void TGdOperandStack::PushValue(TGdFormulaValue value)
{
    FItems.push_back({TKind::okValue, std::move(value)});
}

void TGdOperandStack::PushRaised(TGdFormulaError error)
{
    // Marking the entry Raised lets PopValue tell an error thrown by a step from an error value
    // that was merely pushed.
    FItems.push_back({TKind::okValue, TGdFormulaValue::FromError(error)});
    FItems.back().Raised = true;
}

void TGdOperandStack::PushNumber(double number)
{
    // Builds the entry in place rather than constructing a temporary operand.
    TOperand& operand = FItems.emplace_back();
    operand.Value.Kind = fvkNumber;
    operand.Value.Number = number;
}

void TGdOperandStack::PushCell(IGdFormulaCell* cell, bool sheetQualified)
{
    // The value part stays empty; the cell is read only when it is popped.
    FItems.push_back({TKind::okCell, {}, cell, nullptr, sheetQualified});
}

void TGdOperandStack::PushArea(IGdFormulaArea* area, bool sheetQualified)
{
    FItems.push_back({TKind::okArea, {}, nullptr, area, sheetQualified});
}

bool TGdOperandStack::TopIsArea() const
{
    return !Empty() && FItems.back().Kind == TKind::okArea;
}

TGdOperandStack::TOperand& TGdOperandStack::Top()
{
    if (Empty()) RaiseValueError(); // an operator without its operand ("=1+")
    return FItems.back();
}

TGdOperandStack::TOperand TGdOperandStack::Pop()
{
    // Top raises on an empty frame, so Pop never removes an entry below the frame's base.
    TOperand operand = std::move(Top());
    FItems.pop_back();
    return operand;
}

TGdFormulaValue TGdOperandStack::AreaValue(const TOperand& operand)
{
    const IGdFormulaArea& area = *operand.Area;
    // A sheet index of -1 marks an area written without a sheet name.
    return TGdFormulaValue::AreaRef(operand.SheetQualified ? area.FormulaSheetIndex() : -1, area.FormulaClientLeft(),
                                    area.FormulaClientTop(), area.FormulaClientRight(), area.FormulaClientBottom());
}

// Read in place, without moving the entry out: the most frequent pop of all. A cell is popped
// before it is read, since reading it may calculate a formula that uses the stack above.
double TGdOperandStack::PopNumber()
{
    const TOperand& operand = Top();
    if (operand.Kind == TKind::okCell) {
        IGdFormulaCell* cell = operand.Cell;
        FItems.pop_back();
        return ExistingCell(cell).FormulaAsFloat();
    }
    // An area cannot stand for one number. The entry stays on the stack, and the frame's
    // destructor drops it.
    if (operand.Kind == TKind::okArea) RaiseValueError();
    const double number = ValueNumber(operand.Value);
    FItems.pop_back();
    return number;
}

WideString TGdOperandStack::PopText()
{
    const TOperand operand = Pop();
    if (operand.Kind == TKind::okCell) return ExistingCell(operand.Cell).FormulaAsText();
    if (operand.Kind == TKind::okArea) RaiseValueError();
    return ValueAsText(operand.Value, true);
}

bool TGdOperandStack::PopBoolean()
{
    const TOperand operand = Pop();
    if (operand.Kind == TKind::okCell) return ExistingCell(operand.Cell).FormulaAsBoolean();
    if (operand.Kind == TKind::okArea) RaiseValueError();
    const TGdFormulaValue& value = operand.Value;
    switch (value.Kind) {
    case fvkNull: return false;
    case fvkNumber: return value.Number != 0;
    case fvkString:
        // Text converts only when it spells TRUE or FALSE in any ASCII case, so "yes" raises
        // "#VALUE!".
        if (EqualsIgnoringAsciiCase(value.Text, u"TRUE")) return true;
        if (EqualsIgnoringAsciiCase(value.Text, u"FALSE")) return false;
        RaiseValueError();
    case fvkBoolean: return value.Boolean;
    case fvkError: throw EGridFormula(value.Error);
    default: RaiseValueError();
    }
}

TGdFormulaValue TGdOperandStack::PopValue()
{
    // A raised error is thrown again rather than returned, which ends the caller's step with that
    // error.
    if (Top().Raised) throw EGridFormula(Pop().Value.Error);
    return PopValueKeepingErrors();
}

TGdFormulaValue TGdOperandStack::PopValueKeepingErrors()
{
    TOperand operand = Pop();
    switch (operand.Kind) {
    case TKind::okCell:
        // Here a gone cell becomes a "#REF!" value instead of raising.
        if (operand.Cell == nullptr) return TGdFormulaValue::FromError(TGdFormulaError::feRef);
        return operand.Cell->FormulaValue();
    case TKind::okArea: return AreaValue(operand);
    case TKind::okValue: break;
    }
    // A Raised entry reaches this point only through PopValueKeepingErrors, which returns its
    // error as a value.
    return std::move(operand.Value);
}

TGdFormulaValue TGdOperandStack::PopReference()
{
    const TOperand operand = Pop();
    switch (operand.Kind) {
    case TKind::okCell: {
        if (operand.Cell == nullptr) return TGdFormulaValue::FromError(TGdFormulaError::feRef);
        const IGdFormulaCell& cell = *operand.Cell;
        return TGdFormulaValue::CellRef(operand.SheetQualified ? cell.FormulaSheetIndex() : -1, cell.FormulaClientCol(),
                                        cell.FormulaClientRow());
    }
    case TKind::okArea: return AreaValue(operand);
    case TKind::okValue: break;
    }
    // An error value passes its own error on; any other plain value cannot serve as a reference.
    if (operand.Value.Kind == fvkError) throw EGridFormula(operand.Value.Error);
    RaiseValueError();
}
