// VLOOKUP, HLOOKUP, LOOKUP, MATCH, INDEX, CHOOSE, ROWS, COLUMNS, ADDRESS, INDIRECT and OFFSET.
// Tables are read through the host without creating cells; exact matches over long lines use
// the engine's lookup indexes. INDIRECT and OFFSET return references, which the evaluator reads
// as written ones and reports as what the formula read.
#include "core/GdCellNames.h"
#include "core/GdFormulaStrings.h"
#include "core/GdGridLimits.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdCalcLexer.h"
#include "formula/GdFormulaLines.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <limits>

namespace {

using enum TGdFormulaValueKind;
using enum TGdFuncParamType;

// The lookup value: a value to compare; an error argument is the result, an area "#VALUE!".
const TGdFormulaValue& LookupValue(TGdArgs args)
{
    if (args[0].Is(fvkError)) Raise(args[0].Error);
    if (args[0].Is(fvkArea)) Raise(TGdFormulaError::feValue);
    return args[0];
}

// VLOOKUP and HLOOKUP: the key searched in the first column (vertical) or row of the table,
// the value of the same row (column) index lines further on.
void TableLookup(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result, bool vertical)
{
    const TGdFormulaValue& key = LookupValue(args);
    const TGdCellRect table = ReferenceRect(args[1]);
    const std::int64_t index = WholeArg(args, 2);
    const bool approximate = args.size() < 4 || BooleanArg(args, 3);
    if (index < 1) Raise(TGdFormulaError::feValue);
    const std::int64_t width = vertical ? table.Right - table.Left + 1 : table.Bottom - table.Top + 1;
    if (index > width) Raise(TGdFormulaError::feRef);
    const TGdCellRect keys = vertical ? TGdCellRect{table.Left, table.Top, table.Left, table.Bottom}
                                      : TGdCellRect{table.Left, table.Top, table.Right, table.Top};
    const TGdLineSearch search(caller, args[1].SheetIndex, keys);
    const std::int32_t found = approximate ? search.Approximate(key, 1) : search.Exact(key);
    if (found < 0) Raise(TGdFormulaError::feNA);
    const auto line = static_cast<std::int32_t>(index - 1);
    result = vertical ? caller.Engine.ReadCell(args[1], caller.Position, table.Left + line, table.Top + found)
                      : caller.Engine.ReadCell(args[1], caller.Position, table.Left + found, table.Top + line);
}

// A one-line rectangle's cell at an offset along it.
TGdFormulaValue ReadAlong(TGdFormulaFunctionCaller& caller, const TGdFormulaValue& reference, const TGdCellRect& line,
                          std::int32_t offset)
{
    const bool row = line.Top == line.Bottom && line.Left != line.Right;
    return caller.Engine.ReadCell(reference, caller.Position, row ? line.Left + offset : line.Left,
                                  row ? line.Top : line.Top + offset);
}

bool IsLine(const TGdCellRect& rect) { return rect.Left == rect.Right || rect.Top == rect.Bottom; }

// The A1 or R1C1 text of one cell, "$" or brackets as the kind of reference asks (1 absolute, 2
// absolute row, 3 absolute column, 4 relative).
WideString AddressText(std::int64_t row, std::int64_t col, std::int64_t kind, bool a1)
{
    const bool absoluteRow = kind == 1 || kind == 2;
    const bool absoluteCol = kind == 1 || kind == 3;
    const auto number = [](std::int64_t value) { return Utf8ToWide(std::to_string(value)); };
    if (a1)
        return (absoluteCol ? u"$" : u"") + Utf8ToWide(ColumnName(static_cast<int>(col))) + (absoluteRow ? u"$" : u"") +
               number(row);
    const auto part = [&number](char16_t letter, std::int64_t value, bool absolute) {
        return WideString(1, letter) + (absolute ? number(value) : u"[" + number(value) + u"]");
    };
    return part(u'R', row, absoluteRow) + part(u'C', col, absoluteCol);
}

// A sheet name as a reference writes it: quoted (quotes doubled) unless it is letters, digits
// and underscores only.
WideString SheetPrefix(const WideString& sheet)
{
    bool plain = !sheet.empty();
    for (const char16_t c : sheet)
        plain = plain && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_');
    if (plain) return sheet + u"!";
    WideString quoted = u"'";
    for (const char16_t c : sheet) quoted += c == u'\'' ? u"''" : WideString(1, c);
    return quoted + u"'!";
}

// The longest text INDIRECT reads as a reference: a quoted sheet name and two corners fit.
constexpr std::size_t MaxReferenceText = 255;

// "R1C1", "R[-1]C[2]", "R2C3:R4C5": an R1C1 reference, relative parts counted from the
// formula's cell. None when the text is not one.
std::optional<TGdCellRect> ParseR1C1(WideStringView text, const TGdFormulaPosition& at)
{
    std::size_t pos = 0;
    const auto part = [&](char16_t letter, std::int32_t origin) -> std::optional<std::int64_t> {
        if (pos >= text.size() || AsciiUpper(text[pos]) != letter) return std::nullopt;
        ++pos;
        const bool relative = pos < text.size() && text[pos] == u'[';
        if (relative) ++pos;
        const bool negative = pos < text.size() && text[pos] == u'-';
        if (negative) ++pos;
        std::int64_t value = 0;
        std::size_t digits = 0;
        for (; pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && digits < 8; ++pos, ++digits)
            value = value * 10 + (text[pos] - u'0');
        if (negative) value = -value;
        if (relative) {
            if (pos >= text.size() || text[pos] != u']' || digits == 0) return std::nullopt;
            ++pos;
            return origin + value;
        }
        if (digits == 0 || negative) return std::nullopt;
        return value - 1;
    };
    const auto corner = [&]() -> std::optional<std::pair<std::int64_t, std::int64_t>> {
        const auto row = part(u'R', at.Row);
        if (!row) return std::nullopt;
        const auto col = part(u'C', at.Col);
        if (!col) return std::nullopt;
        return std::pair{*row, *col};
    };
    const auto first = corner();
    if (!first) return std::nullopt;
    auto last = first;
    if (pos < text.size() && text[pos] == u':') {
        ++pos;
        last = corner();
        if (!last) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    const auto inside = [](std::int64_t row, std::int64_t col) {
        return row >= 0 && col >= 0 && row < GdMaxClientRows && col < GdMaxClientCols;
    };
    if (!inside(first->first, first->second) || !inside(last->first, last->second)) return std::nullopt;
    return TGdCellRect{static_cast<std::int32_t>(std::min(first->second, last->second)),
                       static_cast<std::int32_t>(std::min(first->first, last->first)),
                       static_cast<std::int32_t>(std::max(first->second, last->second)),
                       static_cast<std::int32_t>(std::max(first->first, last->first))};
}

// An A1 reference as formulas write it, sheet names included; none for anything else.
std::optional<TGdFormulaValue> ParseA1(TGdFormulaFunctionCaller& caller, WideStringView text)
{
    try {
        TGdCalcLexer lexer(caller.Engine, text, caller.Position.SheetIndex);
        const TGdLexToken token = lexer.Next();
        if (lexer.Next().Code != TGdTokenCode::tkEnd) return std::nullopt;
        const std::int32_t sheet = token.Code == TGdTokenCode::tkSheetCell || token.Code == TGdTokenCode::tkSheetArea
                                       ? token.SheetIndex
                                       : -1;
        const TGdCellRect& r = token.Rect;
        switch (token.Code) {
        case TGdTokenCode::tkCell:
        case TGdTokenCode::tkSheetCell: return TGdFormulaValue::CellRef(sheet, r.Left, r.Top);
        case TGdTokenCode::tkArea:
        case TGdTokenCode::tkSheetArea: return TGdFormulaValue::AreaRef(sheet, r.Left, r.Top, r.Right, r.Bottom);
        default: return std::nullopt;
        }
    } catch (const EGdError&) {
        return std::nullopt;
    }
}

} // namespace

void FnVLookup(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    TableLookup(caller, args, result, true);
}

void FnHLookup(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    TableLookup(caller, args, result, false);
}

// LOOKUP's vector form: the last key not above the value in a sorted line, the cell at the same
// place of the result line (the key line itself when there is none). A table given as the key
// line is searched along its first row when it is wider than high, else its first column, and
// gives the value of its last row or column.
void FnLookup(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const TGdFormulaValue& key = LookupValue(args);
    TGdCellRect keys = ReferenceRect(args[1]);
    TGdCellRect results = keys;
    const TGdFormulaValue& resultRef = args.size() > 2 ? args[2] : args[1];
    if (args.size() > 2) {
        results = ReferenceRect(args[2]);
        if (!IsLine(results)) Raise(TGdFormulaError::feNA);
    } else if (!IsLine(keys)) {
        const bool wide = keys.Right - keys.Left > keys.Bottom - keys.Top;
        results = wide ? TGdCellRect{keys.Left, keys.Bottom, keys.Right, keys.Bottom}
                       : TGdCellRect{keys.Right, keys.Top, keys.Right, keys.Bottom};
        keys = wide ? TGdCellRect{keys.Left, keys.Top, keys.Right, keys.Top}
                    : TGdCellRect{keys.Left, keys.Top, keys.Left, keys.Bottom};
    }
    if (!IsLine(keys)) Raise(TGdFormulaError::feNA);
    const std::int32_t found = TGdLineSearch(caller, args[1].SheetIndex, keys).Approximate(key, 1);
    if (found < 0) Raise(TGdFormulaError::feNA);
    result = ReadAlong(caller, resultRef, results, found);
}

// MATCH: the position (from 1) of the value in a line: exact (0), the last not above it in an
// ascending line (1), the last not below it in a descending one (-1).
void FnMatch(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const TGdFormulaValue& key = LookupValue(args);
    const TGdCellRect line = ReferenceRect(args[1]);
    const double type = args.size() > 2 ? NumberArg(args, 2) : 1;
    if (!IsLine(line)) Raise(TGdFormulaError::feNA);
    const TGdLineSearch search(caller, args[1].SheetIndex, line);
    const std::int32_t found = type == 0 ? search.Exact(key) : search.Approximate(key, type > 0 ? 1 : -1);
    if (found < 0) Raise(TGdFormulaError::feNA);
    result = TGdFormulaValue::FromNumber(found + 1);
}

// INDEX of an area: the reference of the cell at a row and column counted from 1 within it;
// row 0 gives the whole column, column 0 the whole row. A one-row area takes a single index as its column.
void FnIndex(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const TGdCellRect area = ReferenceRect(args[0]);
    std::int64_t row = WholeArg(args, 1);
    std::int64_t col = args.size() > 2 ? WholeArg(args, 2) : 0;
    if (args.size() < 3 && area.Top == area.Bottom) std::swap(row, col);
    if (args.size() < 3 && area.Top == area.Bottom && area.Left == area.Right) row = col = std::max(row, col);
    if (row < 0 || col < 0) Raise(TGdFormulaError::feValue);
    const std::int64_t rows = std::int64_t{area.Bottom} - area.Top + 1;
    const std::int64_t cols = std::int64_t{area.Right} - area.Left + 1;
    if (row > rows || col > cols) Raise(TGdFormulaError::feRef);
    if (args.size() < 3 && rows > 1 && cols > 1) Raise(TGdFormulaError::feRef);
    const std::int32_t top = row == 0 ? area.Top : area.Top + static_cast<std::int32_t>(row - 1);
    const std::int32_t bottom = row == 0 ? area.Bottom : top;
    const std::int32_t left = col == 0 ? area.Left : area.Left + static_cast<std::int32_t>(col - 1);
    const std::int32_t right = col == 0 ? area.Right : left;
    result = top == bottom && left == right ? TGdFormulaValue::CellRef(args[0].SheetIndex, left, top)
                                            : TGdFormulaValue::AreaRef(args[0].SheetIndex, left, top, right, bottom);
}

// CHOOSE: the argument the index (from 1) names.
void FnChoose(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const std::int64_t index = WholeArg(args, 0);
    if (index < 1 || index >= static_cast<std::int64_t>(args.size())) Raise(TGdFormulaError::feValue);
    result = args[static_cast<std::size_t>(index)];
}

void FnRows(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const TGdCellRect rect = ReferenceRect(args[0]);
    result = TGdFormulaValue::FromNumber(static_cast<double>(std::int64_t{rect.Bottom} - rect.Top + 1));
}

void FnColumns(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const TGdCellRect rect = ReferenceRect(args[0]);
    result = TGdFormulaValue::FromNumber(static_cast<double>(std::int64_t{rect.Right} - rect.Left + 1));
}

// ADDRESS (row, column, [kind 1-4], [A1 style], [sheet]): the text of a reference.
void FnAddress(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const std::int64_t row = WholeArg(args, 0);
    const std::int64_t col = WholeArg(args, 1);
    const std::int64_t kind = args.size() > 2 && !args[2].Is(fvkNull) ? WholeArg(args, 2) : 1;
    const bool a1 = args.size() > 3 && !args[3].Is(fvkNull) ? FlagArg(args, 3) : true;
    if (row < 1 || col < 1 || row > GdMaxClientRows || col > GdMaxClientCols || kind < 1 || kind > 4)
        Raise(TGdFormulaError::feValue);
    WideString text = AddressText(row, col, kind, a1);
    if (args.size() > 4) text = SheetPrefix(TextArg(args, 4)) + text;
    result = TGdFormulaValue::FromText(std::move(text));
}

// INDIRECT (text, [A1 style]): the reference a text names; "#REF!" when it names none.
void FnIndirect(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    const bool a1 = args.size() < 2 || BooleanArg(args, 1);
    const WideStringView trimmed = TrimBlanks(text);
    if (trimmed.empty() || trimmed.size() > MaxReferenceText) Raise(TGdFormulaError::feRef);
    if (a1) {
        const auto reference = ParseA1(caller, trimmed);
        if (!reference) Raise(TGdFormulaError::feRef);
        result = *reference;
        return;
    }
    const auto rect = ParseR1C1(trimmed, caller.Position);
    if (!rect) Raise(TGdFormulaError::feRef);
    result = rect->Left == rect->Right && rect->Top == rect->Bottom
                 ? TGdFormulaValue::CellRef(-1, rect->Left, rect->Top)
                 : TGdFormulaValue::AreaRef(-1, rect->Left, rect->Top, rect->Right, rect->Bottom);
}

// OFFSET (reference, rows, columns, [height], [width]): the reference moved and resized;
// "#REF!" when it leaves the grid or its size is not positive.
void FnOffset(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const TGdCellRect base = ReferenceRect(args[0]);
    const auto given = [&args](std::size_t i) { return i < args.size() && !args[i].Is(fvkNull); };
    const std::int64_t rows = WholeArg(args, 1);
    const std::int64_t cols = WholeArg(args, 2);
    const std::int64_t height = given(3) ? WholeArg(args, 3) : std::int64_t{base.Bottom} - base.Top + 1;
    const std::int64_t width = given(4) ? WholeArg(args, 4) : std::int64_t{base.Right} - base.Left + 1;
    const std::int64_t top = base.Top + rows;
    const std::int64_t left = base.Left + cols;
    const std::int64_t bottom = top + height - 1;
    const std::int64_t right = left + width - 1;
    if (height < 1 || width < 1 || top < 0 || left < 0 || bottom >= GdMaxClientRows || right >= GdMaxClientCols)
        Raise(TGdFormulaError::feRef);
    const auto at = [](std::int64_t value) { return static_cast<std::int32_t>(value); };
    result = height == 1 && width == 1 ? TGdFormulaValue::CellRef(args[0].SheetIndex, at(left), at(top))
                                       : TGdFormulaValue::AreaRef(args[0].SheetIndex, at(left), at(top), at(right), at(bottom));
}

const TGdStdFunctionTable& LookupFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {28, u"LOOKUP", 2, 3, {ptVar, ptRef, ptRef}, ptVar, u"在单行或单列区域中查找一个值，返回另一行或列中相同位置的值", FnLookup},
        {29, u"INDEX", 2, 3, {ptRef, ptNumber, ptNumber}, ptRef, u"返回区域中指定行与列交叉处的单元格的值或引用", FnIndex},
        {64, u"MATCH", 2, 3, {ptVar, ptRef, ptNumber}, ptNumber, u"返回在指定方式下与指定值匹配的元素在区域中的相对位置", FnMatch},
        {76, u"ROWS", 1, 1, {ptRef}, ptNumber, u"返回引用或区域的行数", FnRows},
        {77, u"COLUMNS", 1, 1, {ptRef}, ptNumber, u"返回引用或区域的列数", FnColumns},
        {78, u"OFFSET", 3, 5, {ptRef, ptNumber, ptNumber, ptVar, ptVar}, ptRef,
         u"以指定的引用为参照，通过给定的行列偏移量和大小返回新的引用", FnOffset, ftVolatile},
        {100, u"CHOOSE", 2, 255, {ptNumber, ptVar}, ptVar, u"根据给定的索引值，从参数列表中选出相应的值", FnChoose},
        {101, u"HLOOKUP", 3, 4, {ptVar, ptRef, ptNumber, ptBoolean}, ptVar,
         u"在表格的首行查找指定的值，并返回表格中同一列指定行的值", FnHLookup},
        {102, u"VLOOKUP", 3, 4, {ptVar, ptRef, ptNumber, ptBoolean}, ptVar,
         u"在表格的首列查找指定的值，并返回表格中同一行指定列的值", FnVLookup},
        {148, u"INDIRECT", 1, 2, {ptString, ptBoolean}, ptRef, u"返回由文本字符串指定的引用", FnIndirect, ftVolatile},
        {215, u"ADDRESS", 2, 5, {ptNumber, ptNumber, ptVar, ptVar, ptString}, ptString,
         u"根据给定的行号和列号，返回单元格地址的文本", FnAddress},
    };
    return table;
}
