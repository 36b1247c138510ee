// Evaluating a compiled queue: a stack machine over the postfix tokens.
#include "formula/GdCalcExpress.h"
#include "formula/GdCalcOperands.h"
#include "formula/GdFormulaOperators.h"

#include <vector>

namespace {

using enum TGdTokenCode;

// Checks a function result against its declared type. ptRef accepts a single cell or an area,
// ptVar accepts anything, and any type not listed gives false.
bool HasKind(const TGdFormulaValue& value, TGdFuncParamType type)
{
    switch (type) {
    case TGdFuncParamType::ptNumber: return value.Is(TGdFormulaValueKind::fvkNumber);
    case TGdFuncParamType::ptString: return value.Is(TGdFormulaValueKind::fvkString);
    case TGdFuncParamType::ptBoolean: return value.Is(TGdFormulaValueKind::fvkBoolean);
    case TGdFuncParamType::ptRef: return value.Is(TGdFormulaValueKind::fvkRef) || value.Is(TGdFormulaValueKind::fvkArea);
    case TGdFuncParamType::ptVar: return true;
    }
    return false;
}

// What may be pushed as a result of a function or a name.
TGdFormulaValue Pushable(TGdFormulaValue value)
{
    // Relies on the order of the kind enumeration: any kind declared after fvkBoolean, other than
    // an error, raises. References returned by functions take PushReference instead.
    if (value.Kind > TGdFormulaValueKind::fvkBoolean && value.Kind != TGdFormulaValueKind::fvkError)
        throw EGdError(u"类型错误");
    return value;
}

// One evaluator runs one token queue against the engine's shared operand stack. FFrame is built
// from that stack after FStack, because members are initialised in declaration order.
class TEvaluator {
public:
    TEvaluator(TGdGridCalcExpress& engine, TGdOperandStack& stack, const TGdTokenView& tokens,
               const TGdFormulaPosition& position, std::vector<TGdFormulaValue>* resolvedReferences)
        : FEngine(engine), FStack(stack), FFrame(stack), FTokens(tokens), FPosition(position),
          FResolvedReferences(resolvedReferences)
    {
    }

    TGdFormulaValue Run()
    {
        for (const TGdToken& token : FTokens) {
            // An error token ends the run at once with its error, and the tokens after it are
            // ignored.
            if (token.Code == tkError) return TGdFormulaValue::FromError(token.Error);
            Take(token);
        }
        // Only the top value is the result; an empty queue gives a null value.
        return FStack.Empty() ? TGdFormulaValue() : FStack.PopValue();
    }

private:
    // A step that raises an error leaves that error as its result, in place of its operands, so
    // that a function taking errors (IF, COUNT) receives it as a value; every other step
    // passes it on by raising it again when it reads it.
    void Take(const TGdToken& token)
    {
        // The depth is taken before the step, when its operands are already on the stack. For 1+2
        // the depth is 2 before the plus, so on an error the stack drops to 0 and the error takes
        // the place of both operands, as a result would.
        const std::size_t depth = FStack.Depth();
        try {
            Apply(token);
        } catch (const EGridFormula& error) {
            const std::size_t operands = OperandCount(token);
            // The guard keeps the subtraction from wrapping when the stack holds fewer values than
            // the step takes.
            FStack.DropTo(depth > operands ? depth - operands : 0);
            FStack.PushRaised(error.ErrorCode());
        }
    }

    std::size_t OperandCount(const TGdToken& token) const
    {
        if (IsBinaryOperator(token.Code)) return 2;
        switch (token.Code) {
        case tkUnaryPlus:
        case tkUnaryMinus:
        case tkPercent: return 1;
        case tkFunction:
        // A function token counts exactly as many operands as Call pops.
        case tkFunctionVar: return static_cast<std::size_t>(ArgCount(token, *Function(token)));
        default: return 0;
        }
    }

    const TGdFormulaFunctionDefine* Function(const TGdToken& token) const
    {
        const TGdFormulaFunctionDefine* function = FEngine.FunctionOfToken(token.Index);
        // An unknown function index raises EGdError, which Evaluate reports through
        // OnEvaluationFault.
        if (function == nullptr) throw EGdError(u"Unknown Token Type");
        return function;
    }

    // A call takes its written argument count; one written without parentheses takes the
    // function's minimum.
    static std::int32_t ArgCount(const TGdToken& token, const TGdFormulaFunctionDefine& function)
    {
        return token.Code == tkFunctionVar ? token.ArgCount : function.MinArgs;
    }

    void Apply(const TGdToken& token)
    {
        switch (token.Code) {
        case tkEmpty: FStack.PushValue({}); break;
        case tkNumber: FStack.PushNumber(token.Number); break;
        case tkText: FStack.PushValue(TGdFormulaValue::FromText(WideString(token.GetText()))); break;
        case tkLogical: FStack.PushValue(TGdFormulaValue::FromBoolean(token.Logical)); break;
        case tkCell:
        case tkSheetCell: FStack.PushCell(FTokens.CellOf(token), token.Code == tkSheetCell); break;
        case tkArea:
        case tkSheetArea: FStack.PushArea(FTokens.AreaOf(token), token.Code == tkSheetArea); break;
        case tkName: PushName(token.Index); break;
        case tkComma:
        // Separators and grouping have already shaped the postfix order and do nothing here.
        case tkGroup: break;
        // Unary plus still reads its operand as a number, so the value pushed is numeric.
        case tkUnaryPlus: FStack.PushNumber(FStack.PopNumber()); break;
        case tkUnaryMinus: FStack.PushNumber(-FStack.PopNumber()); break;
        // Percent divides by 100, so 5% pushes 0.05.
        case tkPercent: FStack.PushNumber(FStack.PopNumber() / 100); break;
        case tkPlus:
        case tkMinus:
        case tkMultiply:
        case tkDivide:
        case tkPower: {
            // Right is popped first because it was pushed last. For 7-2 the stack holds 7 then 2,
            // giving left 7 and right 2.
            const double right = FStack.PopNumber();
            const double left = FStack.PopNumber();
            TGdFormulaValue result = ApplyArithmetic(token.Code, left, right);
            // A result of ApplyArithmetic that is not a number, such as an error value, is pushed
            // as a value instead of being raised.
            if (result.Is(TGdFormulaValueKind::fvkNumber))
                FStack.PushNumber(result.Number);
            else
                FStack.PushValue(std::move(result));
            break;
        }
        case tkLess:
        case tkLessEqual:
        case tkGreater:
        case tkGreaterEqual:
        case tkNotEqual: {
            // Ordering comparisons read both sides as numbers; only tkEqual compares whole values.
            const double right = FStack.PopNumber();
            const double left = FStack.PopNumber();
            FStack.PushValue(TGdFormulaValue::FromBoolean(ApplyComparison(token.Code, left, right)));
            break;
        }
        case tkEqual: {
            const TGdFormulaValue right = FStack.PopValue();
            const TGdFormulaValue left = FStack.PopValue();
            FStack.PushValue(TGdFormulaValue::FromBoolean(ApplyEquality(left, right)));
            break;
        }
        case tkConcat: {
            const WideString right = FStack.PopText();
            WideString left = FStack.PopText();
            FStack.PushValue(TGdFormulaValue::FromText(ApplyConcat(std::move(left), right)));
            break;
        }
        case tkFunction:
        case tkFunctionVar: Call(token); break;
        default: throw EGdError(u"Unknown Token Type");
        }
    }

    void PushName(std::int32_t index)
    {
        TGdFormulaName* name = FEngine.Names().Find(index);
        // The host is asked for a value only for a known name that has none yet, and the name is
        // checked again afterwards.
        if (name != nullptr && !name->HasValue && FEngine.OnGetNameValue) FEngine.OnGetNameValue(*name);
        // A missing name, or one still without a value, pushes #NAME? as a value, not as a raised
        // error.
        if (name == nullptr || !name->HasValue) return FStack.PushValue(TGdFormulaValue::FromError(TGdFormulaError::feName));
        FStack.PushValue(Pushable(name->Value));
    }

    TGdFormulaValue PopArgument(TGdFuncParamType type, bool takesErrors)
    {
        // Areas and untyped parameters are passed whole. A function that takes errors receives
        // raised errors as values.
        if (type == TGdFuncParamType::ptVar || FStack.TopIsArea())
            return takesErrors ? FStack.PopValueKeepingErrors() : FStack.PopValue();
        switch (type) {
        case TGdFuncParamType::ptNumber: return TGdFormulaValue::FromNumber(FStack.PopNumber());
        case TGdFuncParamType::ptString: return TGdFormulaValue::FromText(FStack.PopText());
        case TGdFuncParamType::ptBoolean: return TGdFormulaValue::FromBoolean(FStack.PopBoolean());
        // ptRef, and any type not listed above, pops a reference.
        default: return FStack.PopReference();
        }
    }

    void Call(const TGdToken& token)
    {
        const TGdFormulaFunctionDefine* function = Function(token);
        std::vector<TGdFormulaValue> args(static_cast<std::size_t>(ArgCount(token, *function)));
        // Arguments are popped last first, since the last one is on top. With three arguments,
        // slots 2, 1 and 0 are filled in that order, each converted by its own parameter type.
        for (std::size_t i = args.size(); i-- > 0;) args[i] = PopArgument(function->ParamType(i), function->TakesErrors);

        TGdFormulaFunctionCaller caller{FEngine, FPosition, *function, FResolvedReferences};
        TGdFormulaValue result;
        function->Call(caller, args, result);
        // An error result is exempt from the check against the declared result type.
        if (function->ResultType != TGdFuncParamType::ptVar && !result.Is(TGdFormulaValueKind::fvkError) &&
            !HasKind(result, function->ResultType))
            throw EGdError(u"方法[" + function->Name + u"]返回值类型不正确");
        // An error a function passes on from its arguments stays raised (IF's taken branch).
        if (function->TakesErrors && result.Is(TGdFormulaValueKind::fvkError)) return FStack.PushRaised(result.Error);
        // Reference results are resolved to the host's cell or area objects. An error from such a
        // function is pushed through Pushable as an error value.
        if (function->ResultType == TGdFuncParamType::ptRef && !result.Is(TGdFormulaValueKind::fvkError))
            PushReference(result);
        else
            FStack.PushValue(Pushable(std::move(result)));
    }

    // A reference a function of reference results returned (OFFSET, INDIRECT) is read as the written ones are: through
    // the host's cell or area object. Positions beyond the grid give "#REF!".
    void PushReference(const TGdFormulaValue& reference)
    {
        // A negative SheetIndex means the reference names no sheet, so it is read on the formula's
        // own sheet.
        const bool sheetQualified = reference.SheetIndex >= 0;
        const std::int32_t sheet = sheetQualified ? reference.SheetIndex : FPosition.SheetIndex;
        if (reference.Is(TGdFormulaValueKind::fvkRef)) {
            // A missing OnGetCell or OnGetArea callback is treated like a position beyond the
            // grid.
            IGdFormulaCell* cell = FEngine.OnGetCell ? FEngine.OnGetCell(sheet, reference.Col, reference.Row) : nullptr;
            if (cell == nullptr) return FStack.PushValue(TGdFormulaValue::FromError(TGdFormulaError::feRef));
            FStack.PushCell(cell, sheetQualified);
        } else {
            const TGdCellRect rect{reference.Col, reference.Row, reference.Col2, reference.Row2};
            IGdFormulaArea* area = FEngine.OnGetArea ? FEngine.OnGetArea(sheet, rect) : nullptr;
            if (area == nullptr) return FStack.PushValue(TGdFormulaValue::FromError(TGdFormulaError::feRef));
            FStack.PushArea(area, sheetQualified);
        }
        // Only references that resolved are recorded, in the order they were pushed.
        if (FResolvedReferences) FResolvedReferences->push_back(reference);
    }

    TGdGridCalcExpress& FEngine;
    TGdOperandStack& FStack;
    TGdOperandStack::TFrame FFrame;
    const TGdTokenView& FTokens;
    TGdFormulaPosition FPosition;
    std::vector<TGdFormulaValue>* FResolvedReferences;
};

} // namespace

TGdFormulaValue TGdGridCalcExpress::Evaluate(const TGdTokenView& tokens, const TGdFormulaPosition& position,
                                             std::vector<TGdFormulaValue>* resolvedReferences)
{
    // A formula error that escapes every step becomes the result. An EGdError is passed to
    // OnEvaluationFault and gives a null result. Other exceptions propagate.
    try {
        return TEvaluator(*this, *FOperands, tokens, position, resolvedReferences).Run();
    } catch (const EGridFormula& error) {
        return TGdFormulaValue::FromError(error.ErrorCode());
    } catch (const EGdError& error) {
        if (OnEvaluationFault) OnEvaluationFault(error);
        return {};
    }
}

std::vector<double> TGdGridCalcExpress::AreaNumbers(const TGdFormulaValue& area, const TGdFormulaPosition& position) const
{
    // Each of these three readers raises EGdError when its host callback is not set.
    if (!OnCollectNumbers) throw EGdError(u"Not Support Ref Object");
    // A reference without a sheet reads the formula's own sheet, as in PushReference.
    const std::int32_t sheet = area.SheetIndex >= 0 ? area.SheetIndex : position.SheetIndex;
    std::vector<double> numbers;
    OnCollectNumbers(sheet, {area.Col, area.Row, area.Col2, area.Row2}, numbers);
    return numbers;
}

void TGdGridCalcExpress::VisitValues(const TGdFormulaValue& reference, const TGdFormulaPosition& position,
                                     const TGdFormulaValueVisitor& visit) const
{
    if (!OnVisitValues) throw EGdError(u"Not Support Ref Object");
    const std::int32_t sheet = reference.SheetIndex >= 0 ? reference.SheetIndex : position.SheetIndex;
    // A single cell is widened to a one-by-one rectangle.
    if (reference.Is(TGdFormulaValueKind::fvkRef))
        OnVisitValues(sheet, {reference.Col, reference.Row, reference.Col, reference.Row}, visit);
    else
        OnVisitValues(sheet, {reference.Col, reference.Row, reference.Col2, reference.Row2}, visit);
}

TGdFormulaValue TGdGridCalcExpress::ReadCell(const TGdFormulaValue& reference, const TGdFormulaPosition& position,
                                             std::int32_t col, std::int32_t row) const
{
    if (!OnReadCell) throw EGdError(u"Not Support Ref Object");
    // The reference supplies only the sheet; the cell read is at the given col and row.
    return OnReadCell(reference.SheetIndex >= 0 ? reference.SheetIndex : position.SheetIndex, col, row);
}
