// Compiled formulas written as BIFF8 tokens: the postfix queue is read into a tree, which is
// written back in postfix order with the token classes a reader of the format expects.
#include "io/VlXlsFormulaEncode.h"

#include "io/VlXlsFormulas.h"
#include "io/VlXlsUtils.h"
#include "io/VlXlsWriteBuilder.h"
#include "io/VlXlsWriter.h"
#include "formula/GdCalcExpress.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace {

using enum TGdTokenCode;

// Thrown inside the encoder when the formula cannot be written as tokens; never leaves this file.
struct TUnencodable {};

// How tightly the format's own reading binds an expression written as text: a formula is shown
// by its readers with these precedences, so an operand binding less tightly than its place needs
// is written in parentheses (ptgParen).
enum TXlsBinding : int {
    xbCompare = 1,
    xbConcat = 2,
    xbAddSub = 3,
    xbMulDiv = 4,
    xbPower = 5,
    xbPercent = 6,
    xbSign = 7,
    xbAtom = 8,
};

// The class of an operand token: a reference, a value, or an array.
enum TXlsTokenClass : std::uint8_t { tcReference = 0x20, tcValue = 0x40, tcArray = 0x60 };

// The classes of function arguments that readers expect as references or arrays, by function
// number; the last letter repeats for further arguments. Other functions take values.
TXlsTokenClass ArgumentClass(int function, std::size_t argument)
{
    static const std::unordered_map<int, std::string_view> classes = {
        {0, "R"},    {4, "R"},    {5, "R"},    {6, "R"},    {7, "R"},     {8, "R"},    {9, "R"},    {12, "R"},
        {28, "VRR"}, {29, "RV"},  {36, "R"},   {37, "R"},   {46, "R"},    {64, "VRV"}, {76, "R"},   {77, "R"},
        {78, "RV"},  {101, "VRV"}, {102, "VRV"}, {169, "R"}, {183, "R"},  {216, "VRV"}, {227, "R"}, {228, "A"},
        {325, "RV"}, {326, "RV"}, {344, "VR"}, {345, "RVR"}, {346, "RV"}, {347, "R"},  {361, "R"},  {362, "R"},
        {363, "R"},
    };
    const auto found = classes.find(function);
    if (found == classes.end()) return tcValue;
    const std::string_view letters = found->second;
    switch (letters[std::min(argument, letters.size() - 1)]) {
    case 'R': return tcReference;
    case 'A': return tcArray;
    default: return tcValue;
    }
}

std::uint8_t BiffErrorCode(TGdFormulaError error)
{
    switch (error) {
    case TGdFormulaError::feNull: return 0x00;
    case TGdFormulaError::feDiv0: return 0x07;
    case TGdFormulaError::feValue: return 0x0F;
    case TGdFormulaError::feRef: return 0x17;
    case TGdFormulaError::feName: return 0x1D;
    case TGdFormulaError::feNum: return 0x24;
    case TGdFormulaError::feNA: return 0x2A;
    default: throw TUnencodable{};
    }
}

struct TBinaryOperator {
    std::uint8_t Ptg;
    TXlsBinding Binding;
};

TBinaryOperator BinaryOperator(TGdTokenCode code)
{
    switch (code) {
    case tkPlus: return {0x03, xbAddSub};
    case tkMinus: return {0x04, xbAddSub};
    case tkMultiply: return {0x05, xbMulDiv};
    case tkDivide: return {0x06, xbMulDiv};
    case tkPower: return {0x07, xbPower};
    case tkConcat: return {0x08, xbConcat};
    case tkLess: return {0x09, xbCompare};
    case tkLessEqual: return {0x0A, xbCompare};
    case tkEqual: return {0x0B, xbCompare};
    case tkGreaterEqual: return {0x0C, xbCompare};
    case tkGreater: return {0x0D, xbCompare};
    case tkNotEqual: return {0x0E, xbCompare};
    default: throw TUnencodable{};
    }
}

// One node of the formula's tree: a token and its operands; a list node (no token) holds the
// arguments a comma separated.
struct TNode {
    const TGdToken* Token = nullptr;
    std::vector<std::size_t> Children;
};

class TTreeBuilder {
public:
    TTreeBuilder(const TGdGridCalcExpress& engine, const TGdTokenQueue& queue) : FEngine(engine), FQueue(queue) {}

    // The nodes, the root last.
    std::vector<TNode> Run()
    {
        for (std::size_t i = 0; i < FQueue.size(); ++i) Take(i);
        if (FStack.size() != 1) throw TUnencodable{};
        return std::move(FNodes);
    }

    // The argument count of a call, and whether the call was written with parentheses.
    std::pair<std::size_t, bool> CallShape(const TGdToken& token) const
    {
        const TGdFormulaFunctionDefine* function = FEngine.FunctionOfToken(token.Index);
        if (function == nullptr) throw TUnencodable{};
        if (token.Code == tkFunction && token.ArgCount < 0) return {0, false};
        const std::int32_t count = token.Code == tkFunctionVar ? token.ArgCount : function->MinArgs;
        return {static_cast<std::size_t>(std::max(count, 0)), true};
    }

private:
    std::size_t Pop()
    {
        if (FStack.empty()) throw TUnencodable{};
        const std::size_t top = FStack.back();
        FStack.pop_back();
        return top;
    }

    void Push(const TGdToken* token, std::vector<std::size_t> children)
    {
        FNodes.push_back({token, std::move(children)});
        FStack.push_back(FNodes.size() - 1);
    }

    bool IsList(std::size_t node) const { return FNodes[node].Token == nullptr; }

    void Take(std::size_t i)
    {
        const TGdToken& token = FQueue[i];
        switch (token.Code) {
        case tkUnaryPlus:
        case tkUnaryMinus:
        case tkPercent: Push(&token, {Pop()}); return;
        case tkGroup: {
            // The parentheses of a call without arguments enclose nothing.
            const TGdToken* next = i + 1 < FQueue.size() ? &FQueue[i + 1] : nullptr;
            if (next != nullptr && (next->Code == tkFunction || next->Code == tkFunctionVar) && CallShape(*next).first == 0)
                return;
            Push(&token, {Pop()});
            return;
        }
        case tkComma: {
            const std::size_t right = Pop();
            const std::size_t left = Pop();
            if (IsList(left)) {
                FNodes[left].Children.push_back(right);
                FStack.push_back(left);
            } else {
                Push(nullptr, {left, right});
            }
            return;
        }
        case tkFunction:
        case tkFunctionVar: {
            const auto [count, withParentheses] = CallShape(token);
            std::vector<std::size_t> args;
            if (count > 0) {
                const std::size_t group = Pop();
                if (FNodes[group].Token == nullptr || FNodes[group].Token->Code != tkGroup) throw TUnencodable{};
                const std::size_t inside = FNodes[group].Children.front();
                args = IsList(inside) ? FNodes[inside].Children : std::vector<std::size_t>{inside};
            }
            if (args.size() != count) throw TUnencodable{};
            Push(&token, std::move(args));
            return;
        }
        default:
            if (IsBinaryOperator(token.Code)) {
                const std::size_t right = Pop();
                Push(&token, {Pop(), right});
                return;
            }
            Push(&token, {});
        }
    }

    const TGdGridCalcExpress& FEngine;
    const TGdTokenQueue& FQueue;
    std::vector<TNode> FNodes;
    std::vector<std::size_t> FStack;
};

class TFormulaEncoder {
public:
    TFormulaEncoder(const TGdGridCalcExpress& engine, const TXlsFormulaTarget& target, std::vector<TNode> nodes)
        : FEngine(engine), FTarget(target), FNodes(std::move(nodes))
    {
    }

    std::vector<std::uint8_t> Run()
    {
        Encode(FNodes.size() - 1, tcValue);
        if (FOut.Size() > TXlsWorkbookBuilder::MaxFormulaTokens) throw TUnencodable{};
        return FOut.Take();
    }

private:
    // Writes a node's tokens; returns how tightly the format's readers bind it.
    TXlsBinding Encode(std::size_t index, TXlsTokenClass tokenClass)
    {
        const TNode& node = FNodes[index];
        if (node.Token == nullptr) throw TUnencodable{}; // a union outside a call
        const TGdToken& token = *node.Token;
        switch (token.Code) {
        case tkNumber: Number(token.Number); return xbAtom;
        case tkEmpty: Text({}); return xbAtom;
        case tkText: Text(token.GetText()); return xbAtom;
        case tkLogical: FOut.U8(0x1D).U8(token.Logical ? 1 : 0); return xbAtom;
        case tkError:
            if (!token.GetText().empty()) throw TUnencodable{}; // an unknown name
            FOut.U8(0x1C).U8(BiffErrorCode(token.Error));
            return xbAtom;
        case tkCell:
        case tkSheetCell: Cell(token, tokenClass); return xbAtom;
        case tkArea:
        case tkSheetArea: Area(token, tokenClass); return xbAtom;
        case tkUnaryPlus:
        case tkUnaryMinus: {
            // A sign shown before "^" would apply to the base alone in the format's reading.
            const TXlsBinding operand = Encode(node.Children[0], tcValue);
            if (operand < xbSign && operand != xbMulDiv && operand != xbPercent) FOut.U8(0x15);
            FOut.U8(token.Code == tkUnaryMinus ? 0x13 : 0x12);
            return xbSign;
        }
        case tkPercent: {
            const TXlsBinding operand = Encode(node.Children[0], tcValue);
            if (operand < xbPercent) FOut.U8(0x15);
            FOut.U8(0x14);
            return xbPercent;
        }
        case tkGroup:
            Encode(node.Children[0], tokenClass);
            FOut.U8(0x15);
            return xbAtom;
        case tkFunction:
        case tkFunctionVar: Call(node); return xbAtom;
        default: break;
        }
        const TBinaryOperator op = BinaryOperator(token.Code);
        // Operators of one precedence group from the left in the format's reading.
        if (Encode(node.Children[0], tcValue) < op.Binding) FOut.U8(0x15);
        if (Encode(node.Children[1], tcValue) <= op.Binding) FOut.U8(0x15);
        FOut.U8(op.Ptg);
        return op.Binding;
    }

    void Number(double value)
    {
        if (value >= 0 && value <= 65535 && value == std::floor(value) && !std::signbit(value))
            FOut.U8(0x1E).U16(static_cast<std::uint16_t>(value));
        else
            FOut.U8(0x1F).Double(value);
    }

    void Text(WideStringView text)
    {
        if (text.size() > 255) throw TUnencodable{};
        FOut.U8(0x17).U8(static_cast<std::uint8_t>(text.size())).U8(0x01).Chars(text);
    }

    static std::uint16_t ColumnField(std::int32_t col, std::uint8_t flags)
    {
        return static_cast<std::uint16_t>(col | ((flags & afColumn) ? 0 : 0x4000) | ((flags & afRow) ? 0 : 0x8000));
    }

    // The EXTERNSHEET index of a reference to a named sheet.
    std::uint16_t ExternSheet(std::int32_t sheetIndex) const
    {
        const std::optional<std::uint16_t> index = FTarget.ExternSheet ? FTarget.ExternSheet(sheetIndex) : std::nullopt;
        if (!index) throw TUnencodable{};
        return *index;
    }

    void Cell(const TGdToken& token, TXlsTokenClass tokenClass)
    {
        const bool sheet = token.Code == tkSheetCell;
        if (token.Cell == nullptr) {
            FOut.U8(static_cast<std::uint8_t>(tokenClass | 0x0A)).U32(0);
            return;
        }
        const IGdFormulaCell& cell = *token.Cell;
        const std::int32_t row = cell.FormulaClientRow();
        const std::int32_t col = cell.FormulaClientCol();
        if (row < 0 || row >= XlsMaxRows || col < 0 || col >= XlsMaxCols) throw TUnencodable{};
        if (sheet)
            FOut.U8(static_cast<std::uint8_t>(tokenClass | 0x1A)).U16(ExternSheet(cell.FormulaSheetIndex()));
        else
            FOut.U8(static_cast<std::uint8_t>(tokenClass | 0x04));
        FOut.U16(static_cast<std::uint16_t>(row)).U16(ColumnField(col, token.Flags));
    }

    // Whole rows and whole columns are clipped to the format's 65,536 rows and 256 columns.
    void Area(const TGdToken& token, TXlsTokenClass tokenClass)
    {
        const bool sheet = token.Code == tkSheetArea;
        const IGdFormulaArea* area = token.GetArea();
        if (area == nullptr) {
            FOut.U8(static_cast<std::uint8_t>(tokenClass | 0x0B)).U32(0).U32(0);
            return;
        }
        std::int32_t top = area->FormulaClientTop(), bottom = area->FormulaClientBottom();
        std::int32_t left = area->FormulaClientLeft(), right = area->FormulaClientRight();
        if (area->FormulaIsFullColumn()) top = 0, bottom = XlsMaxRows - 1;
        if (area->FormulaIsFullRow()) left = 0, right = XlsMaxCols - 1;
        if (top < 0 || left < 0 || bottom >= XlsMaxRows || right >= XlsMaxCols) throw TUnencodable{};
        if (sheet)
            FOut.U8(static_cast<std::uint8_t>(tokenClass | 0x1B)).U16(ExternSheet(area->FormulaSheetIndex()));
        else
            FOut.U8(static_cast<std::uint8_t>(tokenClass | 0x05));
        FOut.U16(static_cast<std::uint16_t>(top)).U16(static_cast<std::uint16_t>(bottom));
        FOut.U16(ColumnField(left, token.Flags)).U16(ColumnField(right, token.Flags2));
    }

    void Call(const TNode& node)
    {
        const TGdFormulaFunctionDefine* function = FEngine.FunctionOfToken(node.Token->Index);
        if (function == nullptr || !IsStdFunctionToken(node.Token->Index)) throw TUnencodable{};
        const int number = XlsFunctionNumber(WideToUtf8(function->Name));
        const TXlsFunction* biff = XlsFunction(number);
        if (biff == nullptr) throw TUnencodable{};
        for (std::size_t i = 0; i < node.Children.size(); ++i) Encode(node.Children[i], ArgumentClass(number, i));
        const std::size_t count = node.Children.size();
        if (count > 255) throw TUnencodable{};
        if (biff->ArgCount >= 0) {
            if (count != static_cast<std::size_t>(biff->ArgCount)) throw TUnencodable{};
            FOut.U8(0x41).U16(static_cast<std::uint16_t>(number));
        } else {
            FOut.U8(0x42).U8(static_cast<std::uint8_t>(count)).U16(static_cast<std::uint16_t>(number));
        }
    }

    const TGdGridCalcExpress& FEngine;
    const TXlsFormulaTarget& FTarget;
    std::vector<TNode> FNodes;
    TXlsPayload FOut;
};

} // namespace

std::optional<std::vector<std::uint8_t>> EncodeXlsFormula(const TGdGridCalcExpress& engine, const TGdTokenQueue& queue,
                                                          const TXlsFormulaTarget& target)
{
    // Every token takes at least one byte: a longer queue cannot fit, and the tree stays shallow.
    if (queue.empty() || queue.size() > TXlsWorkbookBuilder::MaxFormulaTokens) return std::nullopt;
    try {
        return TFormulaEncoder(engine, target, TTreeBuilder(engine, queue).Run()).Run();
    } catch (const TUnencodable&) {
        return std::nullopt;
    }
}
