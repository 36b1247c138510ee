// Regenerating formula text from a compiled queue, through an explicit stack of texts.
#include "formula/GdCalcExpress.h"
#include "formula/GdCalcReferences.h"
#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"

#include <array>
#include <vector>

namespace {

using enum TGdTokenCode;

// Texts of the operator codes 1 to 19.
constexpr std::array<WideStringView, 19> OperatorTexts = {u";", u",", u"", u"-", u"%", u"<", u"<=", u">", u">=", u"<>",
                                                          u"=", u"+", u"-", u"&", u"*", u"/", u"^", u"(", u")"};

WideStringView OperatorText(TGdTokenCode code)
{
    // Operator codes start at 1, so code 1 reads element 0; only codes 1 to 19 index the table.
    return OperatorTexts[static_cast<std::size_t>(code) - 1];
}

// The texts on the stack are chains of pieces, so that joining, prefixing and wrapping cost the
// same at any nesting depth; the chain is read into one string at the end.
class TPieceChains {
public:
    // Head and Tail are positions in FPieces; the chain runs from Head along each piece's Next
    // until it reaches Tail.
    struct TChain {
        std::size_t Head;
        std::size_t Tail;
    };

    // Makes a one-piece chain, so head and tail are the same new piece and its Next is None.
    TChain Make(WideString text)
    {
        FPieces.push_back({std::move(text), None});
        return {FPieces.size() - 1, FPieces.size() - 1};
    }

    // Adds a piece that points at the old head and makes it the new head, so no existing piece is
    // touched or copied.
    void Prepend(TChain& chain, WideString text)
    {
        FPieces.push_back({std::move(text), chain.Head});
        chain.Head = FPieces.size() - 1;
    }

    void Append(TChain& chain, WideString text) { Join(chain, Make(std::move(text))); }

    // Links this chain's tail to the head of next and takes over next's tail. Callers pop next off
    // the stack first, so each piece stays in only one live chain.
    void Join(TChain& chain, const TChain& next)
    {
        FPieces[chain.Tail].Next = next.Head;
        chain.Tail = next.Tail;
    }

    // Walks the Next links from Head. Make leaves a new piece's Next at None, and Join only
    // rewrites the Next of a tail, so the walk stops after the last piece.
    WideString Text(const TChain& chain) const
    {
        WideString text;
        for (std::size_t i = chain.Head; i != None; i = FPieces[i].Next) text += FPieces[i].Text;
        return text;
    }

private:
    // The largest size_t value serves as the end-of-chain marker, because no position in FPieces
    // can reach it.
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    struct TPiece {
        WideString Text;
        std::size_t Next;
    };
    std::vector<TPiece> FPieces;
};

// Doubles every double quote inside the text, so a"b becomes "a""b", which the lexer's
// ReadQuotedBody reads back as a"b.
WideString QuotedText(WideStringView text)
{
    WideString quoted = u"\"";
    for (const char16_t c : text) {
        if (c == u'"') quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

// A set afColumn or afRow bit writes "$" before that part. Rows are stored from zero and written
// from one, so row 4 prints as 5; widening to 64 bits keeps the +1 from overflowing.
WideString CornerText(std::int32_t col, std::int32_t row, std::uint8_t flags, bool withCol, bool withRow)
{
    WideString text;
    if (withCol) {
        if ((flags & afColumn) != 0) text += u'$';
        text += ColumnLetters(col);
    }
    if (withRow) {
        if ((flags & afRow) != 0) text += u'$';
        const std::string digits = std::to_string(std::int64_t{row} + 1);
        text.append(digits.begin(), digits.end());
    }
    return text;
}

class TTextBuilder {
public:
    TTextBuilder(const TGdGridCalcExpress& engine, const TGdTokenView& tokens) : FEngine(engine), FTokens(tokens) {}

    // Each token changes the stack of chains: operands push a chain, and operators join, prefix or
    // wrap the chains on top.
    WideString Run()
    {
        for (const TGdToken& token : FTokens) Take(token);
        if (FStack.empty()) return {};
        // Operands left side by side (a formula such as "1 2") stay apart.
        TChain text = FStack.front();
        for (std::size_t i = 1; i < FStack.size(); ++i) {
            FChains.Append(text, u" ");
            FChains.Join(text, FStack[i]);
        }
        return FChains.Text(text);
    }

private:
    using TChain = TPieceChains::TChain;

    void Push(WideString text) { FStack.push_back(FChains.Make(std::move(text))); }

    // An empty stack gives an empty chain instead of failing, so a queue that is short of operands
    // still produces text.
    TChain Pop()
    {
        if (FStack.empty()) return FChains.Make({});
        const TChain chain = FStack.back();
        FStack.pop_back();
        return chain;
    }

    // Pushes an empty entry when the stack is empty, so unary, percent, group and function tokens
    // always have a chain to change.
    TChain& Top()
    {
        if (FStack.empty()) Push({});
        return FStack.back();
    }

    // A binary operator with one operand missing ("1+") keeps the operand on its left.
    void JoinBinary(TGdTokenCode code)
    {
        // The right operand is popped only when there are two entries. Popping a lone entry would
        // make Top create a new empty left, and the operand would end up on the right.
        const TChain right = FStack.size() >= 2 ? Pop() : FChains.Make({});
        TChain& left = Top();
        FChains.Append(left, WideString(OperatorText(code)));
        FChains.Join(left, right);
    }

    WideString SheetOf(TGdTokenCode code, std::int32_t sheetIndex) const
    {
        // A sheet prefix is written only for the sheet-qualified codes, and only when the host can
        // give sheet names.
        if ((code != tkSheetCell && code != tkSheetArea) || !FEngine.OnGetSheetName) return {};
        return SheetReferencePrefix(FEngine.OnGetSheetName(sheetIndex));
    }

    void Take(const TGdToken& token)
    {
        switch (token.Code) {
        case tkEmpty: Push(u"\"\""); break;
        case tkNumber: Push(FloatToGeneralText(token.Number, 15, FormulaDecimalSeparator)); break;
        case tkText: Push(QuotedText(token.GetText())); break;
        case tkLogical: Push(token.Logical ? u"TRUE" : u"FALSE"); break;
        // An error token that carries text keeps it. A word that named nothing (BuildReference's
        // rkNone case) therefore comes back as it was written.
        case tkError: Push(WideString(token.GetText().empty() ? FormulaErrorText(token.Error) : token.GetText())); break;
        case tkName: {
            const TGdFormulaName* name = FEngine.Names().Find(token.Index);
            Push(name != nullptr ? name->Name : WideString(FormulaErrorText(TGdFormulaError::feName)));
            break;
        }
        case tkCell:
        case tkSheetCell: PushCell(token); break;
        case tkArea:
        case tkSheetArea: PushArea(token); break;
        // A unary plus writes nothing, so "+A1" comes back as "A1".
        case tkUnaryPlus: break;
        case tkUnaryMinus: FChains.Prepend(Top(), u"-"); break;
        case tkPercent: FChains.Append(Top(), u"%"); break;
        case tkGroup:
            // Top is called twice but refers to the same entry, because the first call leaves the
            // stack non-empty.
            FChains.Prepend(Top(), u"(");
            FChains.Append(Top(), u")");
            break;
        case tkFunction:
        case tkFunctionVar: PushFunction(token); break;
        case tkComma: JoinBinary(token.Code); break;
        default:
            // Any other code that is not a binary operator stops the regeneration with an
            // exception.
            if (!IsBinaryOperator(token.Code)) throw EGdError(u"Unknown Token");
            JoinBinary(token.Code);
        }
    }

    void PushCell(const TGdToken& token)
    {
        const IGdFormulaCell* cell = FTokens.CellOf(token);
        // A cell the view cannot resolve is written as the reference error text.
        if (cell == nullptr) return Push(WideString(FormulaErrorText(TGdFormulaError::feRef)));
        Push(SheetOf(token.Code, cell->FormulaSheetIndex()) +
             CornerText(cell->FormulaClientCol(), cell->FormulaClientRow(), token.Flags, true, true));
    }

    void PushArea(const TGdToken& token)
    {
        const IGdFormulaArea* found = FTokens.AreaOf(token);
        if (!found) return Push(WideString(FormulaErrorText(TGdFormulaError::feRef)));
        const IGdFormulaArea& area = *found;
        // A full-row area leaves out the columns and a full-column area leaves out the rows, so
        // rows 3 to 5 come out as "3:5".
        const bool withCol = !area.FormulaIsFullRow();
        const bool withRow = !area.FormulaIsFullColumn();
        Push(SheetOf(token.Code, area.FormulaSheetIndex()) +
             CornerText(area.FormulaClientLeft(), area.FormulaClientTop(), token.Flags, withCol, withRow) + u":" +
             CornerText(area.FormulaClientRight(), area.FormulaClientBottom(), token.Flags2, withCol, withRow));
    }

    void PushFunction(const TGdToken& token)
    {
        const TGdFormulaFunctionDefine* function = FEngine.FunctionOfToken(token.Index);
        WideString name = function != nullptr ? function->Name : WideString(FormulaErrorText(TGdFormulaError::feName));
        if (token.ArgCount < 0) return Push(std::move(name)); // named without "("
        // A called function puts its name in front of the text on top of the stack.
        FChains.Prepend(Top(), std::move(name));
    }

    const TGdGridCalcExpress& FEngine;
    const TGdTokenView& FTokens;
    TPieceChains FChains;
    std::vector<TChain> FStack;
};

} // namespace

WideString TGdGridCalcExpress::FormulaText(const TGdTokenView& tokens) const
{
    return TTextBuilder(*this, tokens).Run();
}
