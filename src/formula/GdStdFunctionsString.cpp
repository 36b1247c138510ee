// Text functions: parts, case, blanks, joining, replacing, searching, comparing, converting
// between texts and numbers, and character codes. Texts are counted in UTF-16 units, as the
// engine holds them, so CJK characters count one each.
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaOperators.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"
#include "formula/GdTextCase.h"
#include "formula/GdWildcard.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <optional>

namespace {

using enum TGdFuncParamType;
using enum TGdFormulaValueKind;

[[noreturn]] void RaiseValue()
{
    throw EGridFormula(TGdFormulaError::feValue);
}

void SetText(TGdFormulaValue& result, WideString text)
{
    result = TGdFormulaValue::FromText(std::move(text));
}

// A count or position argument, its whole part; negative ones are the caller's to refuse.
double WholeArg(TGdArgs args, std::size_t i, double absent)
{
    return args.size() > i ? std::trunc(NumberArg(args, i)) : absent;
}

// A count of characters: below 0 gives "#VALUE!"; counts past the text are the text's length.
std::size_t CharCountArg(TGdArgs args, std::size_t i, double absent)
{
    const double count = WholeArg(args, i, absent);
    if (count < 0) RaiseValue();
    return static_cast<std::size_t>(std::min(count, static_cast<double>(FormulaMaxTextLength) + 1));
}

// A 1-based position: below 1 gives "#VALUE!".
std::size_t PositionArg(TGdArgs args, std::size_t i, double absent)
{
    const double position = WholeArg(args, i, absent);
    if (position < 1) RaiseValue();
    return static_cast<std::size_t>(std::min(position, static_cast<double>(FormulaMaxTextLength) + 2));
}

void FnLeft(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    SetText(result, text.substr(0, CharCountArg(args, 1, 1)));
}

void FnRight(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    const std::size_t count = std::min(CharCountArg(args, 1, 1), text.size());
    SetText(result, text.substr(text.size() - count));
}

void FnUpper(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetText(result, UpperText(TextArg(args, 0)));
}

void FnLower(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    SetText(result, LowerText(TextArg(args, 0)));
}

// The first letter of each run of letters upper case, the others lower case.
void FnProper(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    WideString text = TextArg(args, 0);
    bool afterLetter = false;
    for (char16_t& c : text) {
        c = afterLetter ? LowerChar(c) : UpperChar(c);
        afterLetter = IsCasedLetter(c);
    }
    SetText(result, std::move(text));
}

// Spaces at both ends removed, runs of spaces inside made one.
void FnTrim(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    WideString trimmed;
    bool pendingSpace = false;
    for (const char16_t c : text) {
        if (c == u' ') {
            pendingSpace = !trimmed.empty();
            continue;
        }
        if (pendingSpace) trimmed += u' ';
        pendingSpace = false;
        trimmed += c;
    }
    SetText(result, std::move(trimmed));
}

void FnConcatenate(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    WideString joined;
    for (std::size_t i = 0; i < args.size(); ++i) joined = ApplyConcat(std::move(joined), TextArg(args, i));
    SetText(result, std::move(joined));
}

// Every occurrence of the old text, or only the given one (counted from 1).
void FnSubstitute(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    const WideString& oldText = TextArg(args, 1);
    const WideString& newText = TextArg(args, 2);
    const std::optional<double> instance = args.size() > 3 ? std::optional(WholeArg(args, 3, 0)) : std::nullopt;
    if (instance && *instance < 1) RaiseValue();
    if (oldText.empty()) return SetText(result, text);
    WideString replaced;
    std::size_t from = 0;
    double seen = 0;
    for (std::size_t at = text.find(oldText); at != WideString::npos; at = text.find(oldText, at + oldText.size())) {
        ++seen;
        if (instance && seen != *instance) continue;
        replaced = ApplyConcat(std::move(replaced), text.substr(from, at - from));
        replaced = ApplyConcat(std::move(replaced), newText);
        from = at + oldText.size();
        if (instance) break;
    }
    SetText(result, ApplyConcat(std::move(replaced), text.substr(from)));
}

// REPLACE(text, start, count, new): the characters from start on, count of them, become new.
void FnReplace(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    const std::size_t start = std::min(PositionArg(args, 1, 1) - 1, text.size());
    const std::size_t count = std::min(CharCountArg(args, 2, 0), text.size() - start);
    WideString replaced = ApplyConcat(text.substr(0, start), TextArg(args, 3));
    SetText(result, ApplyConcat(std::move(replaced), text.substr(start + count)));
}

// FIND and SEARCH: the 1-based position of what is sought, looking from start on; a start past
// the text's end, or nothing found, gives "#VALUE!".
template <typename Locate>
void FindText(TGdArgs args, TGdFormulaValue& result, Locate locate)
{
    const WideString& sought = TextArg(args, 0);
    const WideString& within = TextArg(args, 1);
    const std::size_t start = PositionArg(args, 2, 1);
    if (start > within.size() + 1) RaiseValue();
    const std::optional<std::size_t> found = locate(sought, within, start - 1);
    if (!found) RaiseValue();
    result = TGdFormulaValue::FromNumber(static_cast<double>(*found + 1));
}

void FnFind(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    FindText(args, result, [](const WideString& sought, const WideString& within, std::size_t from) {
        const std::size_t at = within.find(sought, from);
        return at == WideString::npos ? std::nullopt : std::optional(at);
    });
}

// Ignores case; "*", "?" and "~" in what is sought are wildcards.
void FnSearch(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    FindText(args, result, [](const WideString& sought, const WideString& within, std::size_t from) {
        return TGdWildcard(sought).Find(within, from);
    });
}

void FnExact(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    result = TGdFormulaValue::FromBoolean(TextArg(args, 0) == TextArg(args, 1));
}

// A number argument as VALUE and TEXT read it: numbers, texts that read as numbers, empty (0).
double NumberValue(TGdFormulaFunctionCaller& caller, const TGdFormulaValue& value)
{
    switch (value.Kind) {
    case fvkNull: return 0;
    case fvkNumber: return value.Number;
    case fvkString:
        if (value.Text.empty()) return 0;
        if (const std::optional<double> number = TypedTextNumber(caller.Engine, value.Text)) return *number;
        RaiseValue();
    case fvkError: throw EGridFormula(value.Error);
    default: RaiseValue();
    }
}

void FnValue(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    if (args[0].Is(fvkString) && args[0].Text.empty()) RaiseValue();
    result = TGdFormulaValue::FromNumber(NumberValue(caller, args[0]));
}

// As a cell with that number format shows the value; a text that is no number goes through the
// format's text section.
void FnText(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const TGdFormulaValue& value = args[0];
    const WideString& format = TextArg(args, 1);
    if (!caller.Engine.OnFormatValue) RaiseValue();
    TGdFormulaValue shown;
    if (value.Is(fvkBoolean))
        shown = TGdFormulaValue::FromText(value.Boolean ? u"TRUE" : u"FALSE");
    else if (value.Is(fvkString) && !value.Text.empty() && !TypedTextNumber(caller.Engine, value.Text))
        shown = value;
    else
        shown = TGdFormulaValue::FromNumber(NumberValue(caller, value));
    SetText(result, caller.Engine.OnFormatValue(shown, format));
}

// The character of a code of the system's code page (1 to 255).
void FnChar(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const double code = std::trunc(NumberArg(args, 0));
    if (code < 1 || code > 255) RaiseValue();
    const std::string byte(1, static_cast<char>(static_cast<unsigned char>(code)));
    WideString text = AnsiToWide(byte);
    if (text.empty() || text == u"\uFFFD") RaiseValue(); // a lead byte alone is no character
    SetText(result, std::move(text));
}

// The code of the first character in the system's code page (two bytes make one number).
void FnCode(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    const WideString& text = TextArg(args, 0);
    if (text.empty()) RaiseValue();
    const std::size_t units = text.size() > 1 && text[0] >= 0xD800 && text[0] < 0xDC00 ? 2 : 1;
    const std::string bytes = WideToAnsi(WideStringView(text).substr(0, units));
    double code = 0;
    for (const char byte : bytes) code = code * 256 + static_cast<unsigned char>(byte);
    if (bytes.empty()) RaiseValue();
    result = TGdFormulaValue::FromNumber(code);
}

// The control characters 0 to 31 removed.
void FnClean(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    WideString text = TextArg(args, 0);
    std::erase_if(text, [](char16_t c) { return c < 32; });
    SetText(result, std::move(text));
}

} // namespace

const TGdStdFunctionTable& TextFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {33, u"VALUE", 1, 1, {ptVar}, ptNumber, u"将一个代表数值的文本字符串转换成数值", FnValue},
        {48, u"TEXT", 2, 2, {ptVar, ptString}, ptString, u"根据指定的数字格式将数值转换成文本 TEXT(value, format_text)", FnText},
        {82, u"SEARCH", 2, 3, {ptString, ptString, ptNumber}, ptNumber,
         u"返回一个指定字符或文本字符串在字符串中第一次出现的位置，不区分大小写，可使用通配符", FnSearch},
        {111, u"CHAR", 1, 1, {ptNumber}, ptString, u"根据本机中的字符集，返回由代码数字指定的字符", FnChar},
        {112, u"LOWER", 1, 1, {ptString}, ptString, u"将一个文本字符串中的所有大写字母转换为小写字母", FnLower},
        {113, u"UPPER", 1, 1, {ptString}, ptString, u"将文本字符串转换成字母全部大写形式", FnUpper},
        {114, u"PROPER", 1, 1, {ptString}, ptString, u"将一个文本字符串中各英文单词的第一个字母转换成大写，将其他字母转换成小写", FnProper},
        {115, u"LEFT", 1, 2, {ptString, ptNumber}, ptString, u"从一个文本字符串的第一个字符开始返回指定个数的字符 LEFT(text, num_chars)", FnLeft},
        {116, u"RIGHT", 1, 2, {ptString, ptNumber}, ptString, u"从一个文本字符串的最后一个字符开始返回指定个数的字符 RIGHT(text, num_chars)", FnRight},
        {117, u"EXACT", 2, 2, {ptString, ptString}, ptBoolean, u"比较两个字符串是否完全相同（区分大小写），返回TRUE或FALSE", FnExact},
        {118, u"TRIM", 1, 1, {ptString}, ptString, u"删除字符串中多余的空格，但会在英文字符串中保留一个作为词与词之间分隔的空格", FnTrim},
        {119, u"REPLACE", 4, 4, {ptString, ptNumber, ptNumber, ptString}, ptString,
         u"将一个字符串中的部分字符用另一个字符串替换 REPLACE(old_text, start_num, num_chars, new_text)", FnReplace},
        {120, u"SUBSTITUTE", 3, 4, {ptString, ptString, ptString, ptNumber}, ptString,
         u"将字符串中的部分字符串以新字符串替换 SUBSTITUTE(text, old_text, new_text, instance_num)", FnSubstitute},
        {121, u"CODE", 1, 1, {ptString}, ptNumber, u"返回文本字符串第一个字符在本机所用字符集中的数字代码", FnCode},
        {124, u"FIND", 2, 3, {ptString, ptString, ptNumber}, ptNumber,
         u"返回一个字符串在另一个字符串中出现的起始位置（区分大小写） FIND(find_text, within_text, start_num)", FnFind},
        {162, u"CLEAN", 1, 1, {ptString}, ptString, u"删除文本中的所有非打印字符", FnClean},
        {336, u"CONCATENATE", 1, 30, {ptString}, ptString, u"将若干文字串合并到一个文字串中", FnConcatenate},
    };
    return table;
}
