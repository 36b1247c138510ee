#include "io/VlXlsFormulas.h"

#include "formula/GdCalcExpress.h"
#include "formula/GdCalcReferences.h"
#include "formula/GdStdFunctions.h"

#include "core/GdNumberText.h"
#include "io/VlXlsClasses.h"
#include "platform/LittleEndian.h"

#include <optional>
#include <string>
#include <vector>

namespace {

WideString Ascii(std::string_view text) { return WideString(text.begin(), text.end()); }

// How tightly the engine binds the top operator of a decoded operand, by its own precedence: the
// file's tokens fix the grouping, and the text must compile to that grouping in the engine.
enum TBinding : int {
    bnCompare = 2,
    bnConcat = 3,
    bnAddSub = 4,
    bnUnary = 5, // a sign: the engine applies it after "*", "/" and "^" on its right
    bnMulDiv = 6,
    bnPower = 7,
    bnPercent = 9,
    bnAtom = 10, // operands, functions, parenthesised text, ranges and unions
};

struct TOperand {
    WideString Text;
    TBinding Binding = bnAtom;
};

WideString Parenthesised(const TOperand& operand) { return u"(" + operand.Text + u")"; }

// Thrown inside the decoder when the tokens cannot be decoded; never leaves this file.
struct TUndecodable {
    WideString Text;
};

class TFormulaDecoder {
public:
    TFormulaDecoder(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> extra, const TXlsWorkbook& workbook,
                    int row, int col, const TGdGridCalcExpress* engine)
        : FTokens(tokens), FExtra(extra), FBook(workbook), FEngine(engine), FRow(row), FCol(col)
    {
    }

    TDecodedFormula Decode();

private:
    void DecodeToken(std::uint8_t token);
    std::span<const std::uint8_t> Take(std::size_t count);
    std::uint8_t TakeU8() { return Take(1)[0]; }
    std::uint16_t TakeU16() { return GetU16LE(Take(2).data()); }
    std::span<const std::uint8_t> TakeExtra(std::size_t count);
    void Push(WideString text, TBinding binding = bnAtom);
    TOperand PopOperand();
    WideString Pop() { return PopOperand().Text; }
    void Binary(const char16_t* op, TBinding binding);
    void Sign(const char16_t* sign);
    void Percent();
    void Function(int number, int argCount, bool nameFromFirstArgument);
    WideString Ref(bool relativeToCell);
    WideString Area(bool relativeToCell);
    WideString ArrayConstant();
    std::optional<WideString> SheetPrefix(std::uint16_t externIndex, bool& deletedSheet);
    WideString Ref3d(bool area);

    std::span<const std::uint8_t> FTokens;
    std::span<const std::uint8_t> FExtra;
    const TXlsWorkbook& FBook;
    const TGdGridCalcExpress* FEngine;
    int FRow;
    int FCol;
    std::size_t FPos = 0;
    std::size_t FExtraPos = 0;
    std::vector<TOperand> FStack;
    // The text names what the engine cannot refer to (a range of sheets, another workbook, an
    // error reference on a named sheet) or, with an engine given, calls what it does not have:
    // the text is kept for reading, but the formula is not complete.
    bool FBeyondEngine = false;
};

std::span<const std::uint8_t> TFormulaDecoder::Take(std::size_t count)
{
    if (count > FTokens.size() - FPos) throw TUndecodable{u"[ERROR]"};
    const auto bytes = FTokens.subspan(FPos, count);
    FPos += count;
    return bytes;
}

std::span<const std::uint8_t> TFormulaDecoder::TakeExtra(std::size_t count)
{
    if (count > FExtra.size() - FExtraPos) throw TUndecodable{u"[ERROR]"};
    const auto bytes = FExtra.subspan(FExtraPos, count);
    FExtraPos += count;
    return bytes;
}

// Formula texts longer than a spreadsheet accepts are not decoded: this also keeps the cost of
// building the text linear in the token bytes.
constexpr std::size_t MaxFormulaText = 8192;

void TFormulaDecoder::Push(WideString text, TBinding binding)
{
    if (text.size() > MaxFormulaText) throw TUndecodable{u"[ERROR]"};
    FStack.push_back({std::move(text), binding});
}

TOperand TFormulaDecoder::PopOperand()
{
    if (FStack.empty()) throw TUndecodable{u"<Val missing>"};
    TOperand top = std::move(FStack.back());
    FStack.pop_back();
    return top;
}

// Operators of equal binding group from the left, in the file and in the engine alike. Parentheses
// go only where the engine would group the text otherwise: a left operand binding less tightly (a
// sign before "*" or "/" aside, where both groupings give the same value), and a right operand
// binding no more tightly (a sign aside: the engine takes it as the start of the right operand).
// The reference operators (range, union) join their operands as they are.
void TFormulaDecoder::Binary(const char16_t* op, TBinding binding)
{
    const TOperand right = PopOperand();
    const TOperand left = PopOperand();
    const bool arithmetic = binding != bnAtom;
    const bool wrapLeft =
        arithmetic && left.Binding < binding && !(left.Binding == bnUnary && binding == bnMulDiv);
    const bool wrapRight = arithmetic && right.Binding <= binding && right.Binding != bnUnary;
    Push((wrapLeft ? Parenthesised(left) : left.Text) + op + (wrapRight ? Parenthesised(right) : right.Text), binding);
}

// A sign applies to an operand binding at least as tightly as a sign.
void TFormulaDecoder::Sign(const char16_t* sign)
{
    const TOperand operand = PopOperand();
    Push(sign + (operand.Binding < bnUnary ? Parenthesised(operand) : operand.Text), bnUnary);
}

// The engine applies "%" to the operand just before it: anything wider is parenthesised, but a
// signed operand needs none ("-50%" is the same number either way) and stays a signed text.
void TFormulaDecoder::Percent()
{
    const TOperand operand = PopOperand();
    const bool wrap = operand.Binding < bnPercent && operand.Binding != bnUnary;
    Push((wrap ? Parenthesised(operand) : operand.Text) + u"%", operand.Binding == bnUnary ? bnUnary : bnPercent);
}

// Arguments are popped last first and written in their order.
void TFormulaDecoder::Function(int number, int argCount, bool nameFromFirstArgument)
{
    if (static_cast<std::size_t>(argCount) > FStack.size()) throw TUndecodable{u"<Val missing>"};
    std::vector<WideString> args;
    for (auto it = FStack.end() - argCount; it != FStack.end(); ++it) args.push_back(std::move(it->Text));
    FStack.resize(FStack.size() - static_cast<std::size_t>(argCount));
    WideString name;
    if (nameFromFirstArgument) {
        if (args.empty()) throw TUndecodable{u"<Val missing>"};
        if (FEngine != nullptr) FBeyondEngine = true; // a function named by an operand: none of the engine's
        name = args.front();
        args.erase(args.begin());
    } else {
        const TXlsFunction* function = XlsFunction(number);
        name = function != nullptr ? Ascii(function->Name) : Ascii(std::to_string(number));
        if (FEngine != nullptr) {
            const TGdFormulaFunctionDefine* known = FEngine->StdFunctions().Find(FEngine->StdFunctions().IndexOf(name));
            if (known == nullptr || static_cast<std::int32_t>(args.size()) < known->MinArgs ||
                static_cast<std::int32_t>(args.size()) > known->MaxArgs)
                FBeyondEngine = true;
        }
    }
    WideString text = name + u"(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i > 0 ? u"," : u"") + args[i];
    Push(text + u")");
}

// A reference's row and column field. Relative parts of shared-formula references (ptgRefN,
// ptgAreaN) are offsets from the formula cell; a position outside the sheet is "#REF!".
WideString TFormulaDecoder::Ref(bool relativeToCell)
{
    const std::uint16_t rowField = TakeU16();
    const std::uint16_t colField = TakeU16();
    const bool rowRelative = colField & 0x8000;
    const bool colRelative = colField & 0x4000;
    int row = rowField;
    int col = colField & 0x3FFF;
    if (relativeToCell) {
        if (rowRelative) row = FRow + static_cast<std::int16_t>(rowField);
        col = colRelative ? FCol + static_cast<std::int8_t>(colField & 0xFF) : (colField & 0xFF);
    }
    if (row < 0 || row >= XlsMaxRows || col < 0 || col >= XlsMaxCols) return u"#REF!";
    return CellRefText(row, col, rowRelative, colRelative);
}

WideString TFormulaDecoder::Area(bool relativeToCell)
{
    const std::uint16_t firstRow = TakeU16();
    const std::uint16_t lastRow = TakeU16();
    const std::uint16_t firstCol = TakeU16();
    const std::uint16_t lastCol = TakeU16();
    const auto corner = [&](std::uint16_t rowField, std::uint16_t colField) -> WideString {
        const bool rowRelative = colField & 0x8000;
        const bool colRelative = colField & 0x4000;
        int row = rowField;
        int col = colField & 0x3FFF;
        if (relativeToCell) {
            if (rowRelative) row = FRow + static_cast<std::int16_t>(rowField);
            col = colRelative ? FCol + static_cast<std::int8_t>(colField & 0xFF) : (colField & 0xFF);
        }
        if (row < 0 || row >= XlsMaxRows || col < 0 || col >= XlsMaxCols) return {};
        return CellRefText(row, col, rowRelative, colRelative);
    };
    const WideString first = corner(firstRow, firstCol);
    const WideString last = corner(lastRow, lastCol);
    return first.empty() || last.empty() ? u"#REF!" : first + u":" + last;
}

// An array constant from the extra data: columns separated by ",", rows by ";", in braces.
WideString TFormulaDecoder::ArrayConstant()
{
    const std::size_t cols = TakeExtra(1)[0] + 1u;
    const std::size_t rows = GetU16LE(TakeExtra(2).data()) + 1u;
    // Every element takes at least 4 bytes: a count beyond the extra data is refused up front.
    if (cols * rows > (FExtra.size() - FExtraPos) / 4) throw TUndecodable{u"[ERROR]"};
    WideString text = u"{";
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < cols; ++c) {
            if (c > 0) text += u",";
            const std::uint8_t kind = TakeExtra(1)[0];
            switch (kind) {
            case 0x00: TakeExtra(8); break;
            case 0x01: text += FloatToGeneralText(GetDoubleLE(TakeExtra(8).data()), 15, u'.'); break;
            case 0x02: {
                const std::uint16_t count = GetU16LE(TakeExtra(2).data());
                const bool wide = TakeExtra(1)[0] & 0x01;
                const auto chars = TakeExtra(static_cast<std::size_t>(count) * (wide ? 2 : 1));
                WideString s;
                for (std::size_t i = 0; i < count; ++i)
                    s += wide ? static_cast<char16_t>(GetU16LE(&chars[2 * i])) : static_cast<char16_t>(chars[i]);
                text += u"\"" + s + u"\"";
                break;
            }
            case 0x04: text += TakeExtra(8)[0] ? u"TRUE" : u"FALSE"; break;
            case 0x10: text += BiffErrorText(TakeExtra(8)[0]); break;
            default: throw TUndecodable{u"Bad element ID#" + Ascii(std::to_string(kind)) + u" in array"};
            }
        }
        if (r + 1 < rows) text += u";";
    }
    return text + u"}";
}

// The text before "!" of a reference to another sheet. nullopt when the index cannot be
// resolved; deletedSheet when it names a sheet that does not exist in this workbook.
std::optional<WideString> TFormulaDecoder::SheetPrefix(std::uint16_t externIndex, bool& deletedSheet)
{
    const TNameDefs& defs = FBook.Globals.NameDefs;
    deletedSheet = false;
    if (externIndex >= defs.ExternSheets.size()) return std::nullopt;
    const TExternSheet& entry = defs.ExternSheets[externIndex];
    if (entry.SupBook >= defs.SupBooks.size()) return std::nullopt;
    const TSupBook& book = defs.SupBooks[entry.SupBook];
    if (book.IsSelf) {
        const auto& sheets = FBook.Globals.BoundSheets;
        if (entry.FirstSheet >= sheets.size() || entry.LastSheet >= sheets.size()) {
            deletedSheet = true;
            return WideString();
        }
        if (entry.FirstSheet == entry.LastSheet) return SheetReferencePrefix(sheets[entry.FirstSheet]->Name());
        FBeyondEngine = true;
        return sheets[entry.FirstSheet]->Name() + u":" + sheets[entry.LastSheet]->Name() + u"!";
    }
    FBeyondEngine = true;
    if (entry.FirstSheet >= book.SheetNames.size()) return std::nullopt;
    const WideString path = DecodeSupBookPath(book.EncodedPath);
    const std::size_t slash = path.find_last_of(u"\\/");
    const WideString folder = slash == WideString::npos ? WideString() : path.substr(0, slash + 1);
    const WideString file = slash == WideString::npos ? path : path.substr(slash + 1);
    return u"'" + folder + u"[" + file + u"]" + book.SheetNames[entry.FirstSheet] + u"'!";
}

WideString TFormulaDecoder::Ref3d(bool area)
{
    const std::uint16_t externIndex = TakeU16();
    const WideString reference = area ? Area(false) : Ref(false);
    bool deletedSheet = false;
    const std::optional<WideString> prefix = SheetPrefix(externIndex, deletedSheet);
    if (!prefix) throw TUndecodable{u"#NAME!" + reference};
    // A deleted sheet, or a reference past the sheet's columns, is the error alone.
    if (deletedSheet || reference == u"#REF!") return u"#REF!";
    return *prefix + reference;
}

void TFormulaDecoder::DecodeToken(std::uint8_t token)
{
    struct TBinaryOp {
        const char16_t* Text;
        TBinding Binding;
    };
    static const TBinaryOp binaryOps[] = {
        {u"+", bnAddSub},   {u"-", bnAddSub},   {u"*", bnMulDiv},  {u"/", bnMulDiv}, {u"^", bnPower},
        {u"&", bnConcat},   {u"<", bnCompare},  {u"<=", bnCompare}, {u"=", bnCompare}, {u">=", bnCompare},
        {u">", bnCompare},  {u"<>", bnCompare}, {nullptr, bnAtom}, {u",", bnAtom},    {u":", bnAtom}};
    if (token >= 0x03 && token <= 0x11 && token != 0x0F) {
        // The engine has no union or range operator between computed operands.
        if (token >= 0x10 && FEngine != nullptr) FBeyondEngine = true;
        Binary(binaryOps[token - 0x03].Text, binaryOps[token - 0x03].Binding);
        return;
    }
    switch (token) {
    case 0x01: Take(4); return; // ptgExp: resolved before decoding
    case 0x12: return;          // unary plus
    case 0x13: Sign(u"-"); return;
    case 0x14: Percent(); return;
    case 0x15: Push(Parenthesised(PopOperand())); return;
    case 0x16: Push({}); return;
    case 0x17: {
        const std::uint8_t count = TakeU8();
        const bool wide = TakeU8() & 0x01;
        const auto chars = Take(static_cast<std::size_t>(count) * (wide ? 2 : 1));
        WideString text = u"\"";
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t c = wide ? static_cast<char16_t>(GetU16LE(&chars[2 * i])) : static_cast<char16_t>(chars[i]);
            text += c;
            if (c == u'"') text += c; // a quote inside a formula string is written twice
        }
        Push(text + u"\"");
        return;
    }
    case 0x19: {
        const std::uint8_t kind = TakeU8();
        const std::uint16_t data = TakeU16();
        if (kind & 0x04) Take((static_cast<std::size_t>(data) + 1) * 2); // AttrChoose: jump table
        if (kind & 0x10) Push(u"SUM(" + Pop() + u")");
        return;
    }
    case 0x1C: Push(BiffErrorText(TakeU8())); return;
    case 0x1D: Push(TakeU8() ? u"True" : u"False"); return;
    case 0x1E: Push(Ascii(std::to_string(TakeU16()))); return;
    case 0x1F: Push(FloatToGeneralText(GetDoubleLE(Take(8).data()), 15, u'.')); return;
    default: break;
    }
    const std::uint8_t base = (token >= 0x20 && token < 0x80) ? static_cast<std::uint8_t>((token & 0x1F) | 0x20) : token;
    switch (base) {
    case 0x20: Take(7); Push(ArrayConstant()); return;
    case 0x21: {
        const std::uint16_t number = TakeU16();
        if (number > 367) {
            if (FEngine != nullptr) FBeyondEngine = true;
            Function(number, 1, false);
            WideString call = Pop();
            Push(u"?<" + Ascii(std::to_string(number)) + u">?" + call.substr(call.find(u'(')));
            return;
        }
        const TXlsFunction* function = XlsFunction(number);
        if (function == nullptr || function->ArgCount < 0) throw TUndecodable{u"[ERROR]"};
        Function(number, function->ArgCount, false);
        return;
    }
    case 0x22: {
        const int argCount = TakeU8() & 0x7F;
        const int number = TakeU16() & 0x7FFF;
        const TXlsFunction* function = XlsFunction(number);
        Function(number, argCount, function == nullptr);
        return;
    }
    case 0x23: Take(4); Push(u"#NAME?"); return;
    case 0x24: Push(Ref(false)); return;
    case 0x25: Push(Area(false)); return;
    case 0x29: Take(2); return; // ptgMemFunc: the sub-expression follows
    case 0x2A: Take(4); Push(u"#REF!"); return;
    case 0x2B: Take(8); Push(u"#REF!"); return;
    case 0x2C: Push(Ref(true)); return;
    case 0x2D: Push(Area(true)); return;
    case 0x39: { // a name in another workbook or an add-in function: not resolved
        const std::uint16_t externIndex = TakeU16();
        Take(4);
        bool deletedSheet = false;
        const std::optional<WideString> prefix = SheetPrefix(externIndex, deletedSheet);
        throw TUndecodable{prefix && !deletedSheet ? *prefix : WideString(u"#NAME!")};
    }
    case 0x3A: Push(Ref3d(false)); return;
    case 0x3B: Push(Ref3d(true)); return;
    case 0x3C:
    case 0x3D: {
        const std::uint16_t externIndex = TakeU16();
        Take(base == 0x3C ? 4 : 8);
        bool deletedSheet = false;
        const std::optional<WideString> prefix = SheetPrefix(externIndex, deletedSheet);
        if (!prefix) throw TUndecodable{u"#NAME!"};
        if (!deletedSheet) FBeyondEngine = true;
        Push(deletedSheet ? WideString(u"#REF!") : *prefix + u"#REF!");
        return;
    }
    default: break;
    }
    char unknown[24];
    std::snprintf(unknown, sizeof unknown, "Unknown ptg[%.2X]", token);
    throw TUndecodable{Ascii(unknown)};
}

TDecodedFormula TFormulaDecoder::Decode()
{
    try {
        while (FPos < FTokens.size()) {
            const std::uint8_t token = FTokens[FPos++];
            if (token == 0) break;
            DecodeToken(token);
        }
    } catch (const TUndecodable& failure) {
        return {failure.Text, false};
    }
    if (FStack.empty()) return {u"[ERROR]", false};
    return {FStack.back().Text, FStack.size() == 1 && !FBeyondEngine};
}

} // namespace

WideString CellRefText(int row, int col, bool rowRelative, bool colRelative)
{
    WideString text;
    if (!colRelative) text += u'$';
    if (col >= 26) text += static_cast<char16_t>(u'A' + col / 26 - 1);
    text += static_cast<char16_t>(u'A' + col % 26);
    if (!rowRelative) text += u'$';
    return text + Ascii(std::to_string(row + 1));
}

TDecodedFormula DecodeFormula(std::span<const std::uint8_t> tokens, std::span<const std::uint8_t> extra,
                              const TXlsWorkbook& workbook, int row, int col, const TGdGridCalcExpress* engine)
{
    return TFormulaDecoder(tokens, extra, workbook, row, col, engine).Decode();
}

TDecodedFormula DecodeCellFormula(const TXlsWorkbook& workbook, const TXlsWorkSheet& sheet, const TFormulaRecord& formula,
                                  const TGdGridCalcExpress* engine)
{
    if (!formula.TokensComplete()) return {u"[ERROR]", false};
    const auto tokens = formula.Tokens();
    const int row = formula.Row();
    const int col = formula.Col();
    if (tokens.size() >= 5 && tokens[0] == 0x01) { // ptgExp: the tokens live in a SHRFMLA or ARRAY record
        const int anchorRow = GetU16LE(&tokens[1]);
        const int anchorCol = GetU16LE(&tokens[3]);
        if (const TRangeFormulaRecord* shared = sheet.SharedFormulaAt(anchorRow, anchorCol, row, col))
            return DecodeFormula(shared->Tokens(), shared->ExtraData(), workbook, row, col, engine);
        if (const TRangeFormulaRecord* array = sheet.ArrayFormulaAt(anchorRow, anchorCol, row, col))
            return DecodeFormula(array->Tokens(), array->ExtraData(), workbook, row, col, engine);
        return {u"[ERROR]", false};
    }
    return DecodeFormula(tokens, formula.ExtraData(), workbook, row, col, engine);
}
