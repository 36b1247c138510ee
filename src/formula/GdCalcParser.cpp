// Compiling formula text: the shunting-yard method over the lexer's tokens with an explicit
// operator stack, so that nesting depth costs memory, never call depth.
#include "formula/GdCalcExpress.h"
#include "formula/GdCalcLexer.h"

#include <algorithm>
#include <vector>

namespace {

using enum TGdTokenCode;

struct TOperatorEntry {
    TGdTokenCode Code;
    std::int32_t Index = 0;  // a function's token index
    std::int32_t Commas = 0; // "(": the commas seen inside it so far
};

int Precedence(TGdTokenCode code)
{
    switch (code) {
    case tkComma: return 1;
    case tkLess:
    case tkLessEqual:
    case tkGreater:
    case tkGreaterEqual:
    case tkNotEqual:
    case tkEqual: return 2;
    case tkConcat: return 3;
    case tkPlus:
    case tkMinus: return 4;
    case tkUnaryPlus:
    case tkUnaryMinus:
    case tkPercent: return 5;
    case tkMultiply:
    case tkDivide: return 6;
    case tkPower: return 7;
    default: return 10;
    }
}

bool IsOperand(TGdTokenCode code)
{
    return code == tkFunction || code == tkName || code == tkCell || code == tkSheetCell || code >= tkEmpty;
}

// What may directly follow a sign: another sign, "(" or an operand other than an area.
bool MayFollowUnary(TGdTokenCode code)
{
    return code == tkUnaryPlus || code == tkUnaryMinus || code == tkGroup || IsOperand(code);
}

// Tokens after which an operand is complete, and tokens that start a new one: one of each side
// by side ("1 2", "(1)(2)") lacks the operator between them.
bool EndsOperand(TGdTokenCode code)
{
    return code == tkClose || code == tkPercent || (code != tkFunction && IsOperand(code)) || code == tkArea ||
           code == tkSheetArea;
}

bool StartsOperand(TGdTokenCode code) { return code == tkGroup || IsOperand(code) || code == tkArea || code == tkSheetArea; }

class TCompiler {
public:
    TCompiler(const TGdGridCalcExpress& engine, WideStringView text, std::int32_t sheetIndex,
              std::vector<WideStringView>* referenceWords)
        : FEngine(engine), FText(text), FLexer(engine, text, sheetIndex), FReferenceWords(referenceWords)
    {
    }

    // The tokens of the whole text in postfix order.
    std::vector<TGdToken> Run()
    {
        std::optional<TGdTokenCode> previous;
        for (;;) {
            TGdLexToken token = FLexer.Next();
            if (previous && (*previous == tkUnaryPlus || *previous == tkUnaryMinus) && !MayFollowUnary(token.Code))
                throw PositionError(u"单目运算符之后必须直接跟操作数");
            if (previous && EndsOperand(*previous) && StartsOperand(token.Code))
                throw PositionError(u"两个操作数之间缺少运算符");
            if (token.Code == tkEnd) break;
            const TGdTokenCode code = token.Code;
            Take(std::move(token), previous);
            previous = code;
        }
        // A parenthesis left open is the same fault as one closed without being opened.
        while (!FStack.empty()) {
            if (FStack.back().Code == tkGroup) throw EGdError(u"括号不匹配");
            PopToQueue();
        }
        return std::move(FQueue);
    }

private:
    EGdError PositionError(WideStringView problem) const
    {
        return EGdError(u"在位置[" + WideString(FText.substr(0, FLexer.Position())) + u"]处有错误，" +
                        WideString(problem));
    }

    void Take(TGdLexToken token, std::optional<TGdTokenCode> previous)
    {
        switch (token.Code) {
        case tkEmpty:
        case tkNumber:
        case tkText:
        case tkLogical:
        case tkError:
        case tkName: WriteOperand(std::move(token)); break;
        case tkCell:
        case tkSheetCell:
            NoteReferenceWord(token);
            WriteCell(token);
            break;
        case tkArea:
        case tkSheetArea:
            NoteReferenceWord(token);
            WriteArea(token);
            break;
        case tkUnaryPlus:
        case tkUnaryMinus: FStack.push_back({token.Code}); break;
        case tkFunction: FStack.push_back({tkFunction, token.Index}); break;
        case tkGroup: FStack.push_back({tkGroup}); break;
        case tkComma:
            while (!FStack.empty() && FStack.back().Code != tkGroup) PopToQueue();
            if (!FStack.empty()) ++FStack.back().Commas;
            FStack.push_back({tkComma});
            break;
        case tkClose:
            while (!FStack.empty() && FStack.back().Code != tkGroup) PopToQueue();
            if (FStack.empty()) throw EGdError(u"括号不匹配");
            CloseGroup(previous == tkGroup);
            break;
        case tkPercent:
            // "%" applies to the operand just written; only a function named without "(" can
            // still be waiting to become that operand.
            while (!FStack.empty() && FStack.back().Code == tkFunction) PopToQueue();
            Write(tkPercent);
            break;
        default:
            while (!FStack.empty() && FStack.back().Code != tkGroup &&
                   Precedence(FStack.back().Code) >= Precedence(token.Code))
                PopToQueue();
            FStack.push_back({token.Code});
            break;
        }
    }

    void Write(TGdTokenCode code) { FQueue.push_back(TGdToken::Operator(code)); }

    void WriteOperand(TGdLexToken lexed)
    {
        switch (lexed.Code) {
        case tkNumber: FQueue.push_back(TGdToken::FromNumber(lexed.Number)); break;
        case tkText: FQueue.push_back(TGdToken::FromText(std::move(lexed.Text))); break;
        case tkLogical: FQueue.push_back(TGdToken::FromLogical(lexed.Logical)); break;
        case tkError: FQueue.push_back(TGdToken::FromError(lexed.Error, std::move(lexed.Text))); break;
        case tkName: FQueue.push_back(TGdToken::FromName(lexed.Index)); break;
        default: Write(lexed.Code); break;
        }
    }

    void NoteReferenceWord(const TGdLexToken& lexed)
    {
        if (FReferenceWords) FReferenceWords->push_back(lexed.Written);
    }

    void WriteCell(const TGdLexToken& lexed)
    {
        IGdFormulaCell* cell =
            FEngine.OnGetCell ? FEngine.OnGetCell(lexed.SheetIndex, lexed.Rect.Left, lexed.Rect.Top) : nullptr;
        FQueue.push_back(TGdToken::FromCell(lexed.Code, cell, lexed.Flags));
    }

    void WriteArea(const TGdLexToken& lexed)
    {
        IGdFormulaArea* area = FEngine.OnGetArea ? FEngine.OnGetArea(lexed.SheetIndex, lexed.Rect) : nullptr;
        FQueue.push_back(TGdToken::FromArea(lexed.Code, area, lexed.Flags, lexed.Flags2));
    }

    // Moves the top of the operator stack to the queue. A function still on the stack was named
    // without "(".
    void PopToQueue()
    {
        const TOperatorEntry entry = FStack.back();
        FStack.pop_back();
        FQueue.push_back(entry.Code == tkFunction ? TGdToken::FromFunction(tkFunction, entry.Index, -1)
                                                  : TGdToken::Operator(entry.Code));
    }

    // Ends the "(" on top of the stack: the group token, and the call when a function waits below.
    void CloseGroup(bool empty)
    {
        const std::int32_t commas = FStack.back().Commas;
        FStack.pop_back();
        Write(tkGroup);
        if (FStack.empty() || FStack.back().Code != tkFunction) return;
        const std::int32_t index = FStack.back().Index;
        FStack.pop_back();

        const std::int32_t count = empty ? 0 : commas + 1;
        const TGdFormulaFunctionDefine* function = FEngine.FunctionOfToken(index);
        if (function == nullptr) throw EGdError(u"Unknown Token Type");
        if (count < function->MinArgs) throw EGdError(u"方法[" + function->Name + u"]参数太少了");
        if (count > function->MaxArgs) throw EGdError(u"方法[" + function->Name + u"]参数太多了");
        FQueue.push_back(TGdToken::FromFunction(function->FixedCount ? tkFunction : tkFunctionVar, index, count));
    }

    const TGdGridCalcExpress& FEngine;
    WideStringView FText;
    TGdCalcLexer FLexer;
    std::vector<WideStringView>* FReferenceWords;
    std::vector<TGdToken> FQueue;
    std::vector<TOperatorEntry> FStack;
};

} // namespace

void TGdGridCalcExpress::Compile(WideStringView text, TGdTokenQueue& queue, std::int32_t sheetIndex,
                                 std::vector<WideStringView>* referenceWords) const
{
    queue.clear();
    if (referenceWords) referenceWords->clear();
    if (!text.empty() && text.front() == u'=') text.remove_prefix(1);
    queue = TGdTokenQueue(TCompiler(*this, text, sheetIndex, referenceWords).Run());
}

bool TGdGridCalcExpress::ReadsAsReference(WideStringView word) const
{
    if (FNames.Count() > 0 && FNames.IndexOf(word) >= 0) return false;
    if (FUserFunctions && FUserFunctions->Count() > 0 && FUserFunctions->IndexOf(word) >= 0) return false;
    return std::find(FReferenceLikeFunctions.begin(), FReferenceLikeFunctions.end(), word) == FReferenceLikeFunctions.end();
}
