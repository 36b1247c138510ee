/*
 * Turns formula text into lexical tokens one at a time, remembering each token's code so that a
 * later "+" or "-" can be read as a sign or as an operator. Read skips blanks and dispatches on
 * the first character to readers for quoted text, bracketed or quoted sheet prefixes, error
 * literals, numbers and words. A word is tried as a logical constant, then a defined name, a user
 * function, a standard function, and finally a reference. Reference tokens get their sheet index,
 * rectangle and "$" flags from ParseReferenceWord, along with the text as written. Malformed input
 * raises EGdError.
 */
#include "formula/GdCalcLexer.h"

#include "formula/GdCalcExpress.h"
#include "formula/GdCalcReferences.h"
#include "formula/GdStdFunctions.h"
#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"
#include "platform/GdError.h"

namespace {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// These are the characters a reference may hold after a quoted or bracketed sheet prefix; anything
// else ends the reference.
bool IsReferenceChar(char16_t c)
{
    return IsDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'$' || c == u':' || c == u'_';
}

} // namespace

bool IsFormulaWordDelimiter(char16_t c)
{
    // Blanks are not delimiters, so a word may hold inner spaces; ReadWord trims only its ends.
    constexpr WideStringView delimiters = u"#()%+-*/^,=&><'[]\"";
    return delimiters.find(c) != WideStringView::npos;
}

TGdCalcLexer::TGdCalcLexer(const TGdGridCalcExpress& engine, WideStringView text, std::int32_t sheetIndex)
    : FEngine(engine), FText(text), FSheetIndex(sheetIndex)
{
}

TGdLexToken TGdCalcLexer::Next()
{
    TGdLexToken token = Read();
    // Remembering the code is what lets UnaryPosition classify the next "+" or "-".
    FPrevious = token.Code;
    return token;
}

// "+" and "-" are signs at the start, after "(", "," and after any operator except "%".
bool TGdCalcLexer::UnaryPosition() const
{
    // At the start of the formula there is no previous token, so a sign is unary.
    if (!FPrevious) return true;
    const auto code = static_cast<int>(*FPrevious);
    // Depends on the numeric order of TGdTokenCode: the two ranges decide which previous codes
    // count as positions where a sign is unary.
    return (code >= static_cast<int>(TGdTokenCode::tkComma) && code <= static_cast<int>(TGdTokenCode::tkUnaryMinus)) ||
           (code >= static_cast<int>(TGdTokenCode::tkLess) && code <= static_cast<int>(TGdTokenCode::tkGroup));
}

TGdLexToken TGdCalcLexer::Simple(TGdTokenCode code, std::size_t length)
{
    // Moves past the operator's characters; the token carries only its code.
    FPos += length;
    TGdLexToken token;
    token.Code = code;
    return token;
}

TGdLexToken TGdCalcLexer::Read()
{
    while (!AtEnd() && IsBlank(FText[FPos])) ++FPos;
    // The start of the token is kept so that a reference's written text can include its quoted or
    // bracketed sheet prefix.
    FTokenStart = FPos;
    // At the end of the text a default token is returned.
    if (AtEnd()) return {};

    const char16_t c = FText[FPos];
    // At the last character, next is '\0', which matches none of the two-character operators.
    const char16_t next = FPos + 1 < FText.size() ? FText[FPos + 1] : u'\0';
    switch (c) {
    case u'"': return ReadQuoted(c);
    case u'\'': return ReadQuoted(c);
    case u'[': return ReadBracketSheet();
    case u'#': return ReadErrorLiteral();
    case u'%': return Simple(TGdTokenCode::tkPercent, 1);
    case u'&': return Simple(TGdTokenCode::tkConcat, 1);
    case u'(': return Simple(TGdTokenCode::tkGroup, 1);
    case u')': return Simple(TGdTokenCode::tkClose, 1);
    case u'*': return Simple(TGdTokenCode::tkMultiply, 1);
    case u'/': return Simple(TGdTokenCode::tkDivide, 1);
    case u'^': return Simple(TGdTokenCode::tkPower, 1);
    case u',': return Simple(TGdTokenCode::tkComma, 1);
    case u'=': return Simple(TGdTokenCode::tkEqual, 1);
    case u'+': return Simple(UnaryPosition() ? TGdTokenCode::tkUnaryPlus : TGdTokenCode::tkPlus, 1);
    case u'-': return Simple(UnaryPosition() ? TGdTokenCode::tkUnaryMinus : TGdTokenCode::tkMinus, 1);
    case u'<':
        if (next == u'=') return Simple(TGdTokenCode::tkLessEqual, 2);
        if (next == u'>') return Simple(TGdTokenCode::tkNotEqual, 2);
        return Simple(TGdTokenCode::tkLess, 1);
    case u'>':
        if (next == u'=') return Simple(TGdTokenCode::tkGreaterEqual, 2);
        return Simple(TGdTokenCode::tkGreater, 1);
    default: return IsDigit(c) ? ReadNumber() : ReadWord();
    }
}

// The body of a quoted literal; a doubled quote stands for one. The opening quote is at FPos.
WideString TGdCalcLexer::ReadQuotedBody(char16_t quote)
{
    WideString body;
    for (++FPos; !AtEnd(); ++FPos) {
        if (FText[FPos] != quote) {
            body += FText[FPos];
            continue;
        }
        // A doubled quote adds one quote to the body and skips the second character.
        if (FPos + 1 < FText.size() && FText[FPos + 1] == quote) {
            body += quote;
            ++FPos;
            continue;
        }
        ++FPos;
        return body;
    }
    // The text ended before a closing quote.
    throw EGdError(u"string error");
}

TGdLexToken TGdCalcLexer::ReadQuoted(char16_t quote)
{
    WideString body = ReadQuotedBody(quote);
    // A single-quoted body followed directly by "!" is a sheet name, as in 'Sales 2'!A1, and the
    // reference follows.
    if (quote == u'\'' && !AtEnd() && FText[FPos] == u'!') {
        ++FPos;
        return ReadSheetReference(body);
    }
    TGdLexToken token;
    // Two quotes with nothing between them give tkEmpty rather than empty text; FormulaText writes
    // it back as "\"\"".
    token.Code = body.empty() ? TGdTokenCode::tkEmpty : TGdTokenCode::tkText;
    token.Text = std::move(body);
    return token;
}

// "[" up to "!" names a sheet, the "[" included.
TGdLexToken TGdCalcLexer::ReadBracketSheet()
{
    const std::size_t bang = FText.find(u'!', FPos);
    // A "[" without a later "!" cannot name a sheet.
    if (bang == WideStringView::npos) throw EGdError(u"ref error");
    const WideStringView sheet = FText.substr(FPos, bang - FPos);
    FPos = bang + 1;
    return ReadSheetReference(sheet);
}

WideStringView TGdCalcLexer::ReadReferenceChars()
{
    const std::size_t start = FPos;
    while (!AtEnd() && IsReferenceChar(FText[FPos])) ++FPos;
    return FText.substr(start, FPos - start);
}

TGdLexToken TGdCalcLexer::ReadSheetReference(WideStringView sheet)
{
    const WideString sheetName(sheet); // the text may be a temporary of the caller
    const WideStringView chars = ReadReferenceChars();
    // The reference part is upper-cased for parsing, while the written text runs from FTokenStart,
    // so it includes the sheet prefix.
    return BuildReference(sheetName, AsciiUpperCase(chars), FText.substr(FTokenStart, FPos - FTokenStart));
}

// An error literal; text after "#" that is none of them ends the formula.
TGdLexToken TGdCalcLexer::ReadErrorLiteral()
{
    for (int code = 0; code < FormulaErrorCount; ++code) {
        const auto error = static_cast<TGdFormulaError>(code);
        const WideStringView literal = FormulaErrorText(error);
        // Compares case-insensitively with the literal's length, so the first listed literal that
        // matches the text at FPos wins.
        if (!EqualsIgnoringAsciiCase(FText.substr(FPos, literal.size()), literal)) continue;
        FPos += literal.size();
        TGdLexToken token;
        token.Code = TGdTokenCode::tkError;
        token.Error = error;
        return token;
    }
    // Jumping to the end makes this call, and every later one, return the same default token as
    // the end of the text.
    FPos = FText.size();
    return {};
}

TGdLexToken TGdCalcLexer::ReadNumber()
{
    const std::size_t start = FPos;
    while (!AtEnd() && IsDigit(FText[FPos])) ++FPos;
    // A digit run followed by ":" and a row number is a whole-row area ("3:5").
    if (!AtEnd() && FText[FPos] == u':') {
        // A "$" may come before the row number, as in "3:$5".
        std::size_t after = FPos + 1;
        if (after < FText.size() && FText[after] == u'$') ++after;
        if (after < FText.size() && IsDigit(FText[after])) {
            // Rewinds to the first digit so that ReadWord takes the whole area word.
            FPos = start;
            return ReadWord();
        }
    }
    if (!AtEnd() && FText[FPos] == u'.') {
        // Fraction digits are optional here; TextToFloat decides whether a form like "1." is a
        // number.
        for (++FPos; !AtEnd() && IsDigit(FText[FPos]);) ++FPos;
    }
    if (!AtEnd() && (FText[FPos] == u'e' || FText[FPos] == u'E')) {
        ++FPos;
        if (!AtEnd() && (FText[FPos] == u'+' || FText[FPos] == u'-')) ++FPos;
        const std::size_t digits = FPos;
        while (!AtEnd() && IsDigit(FText[FPos])) ++FPos;
        // An exponent mark needs at least one digit: "1e" and "1e+" both raise an error.
        if (FPos == digits) throw EGdError(u"Wrong number.");
    }
    // The digit run is converted with the formula decimal separator, and any text it rejects
    // raises an error.
    const auto number = TextToFloat(FText.substr(start, FPos - start), FormulaDecimalSeparator);
    if (!number) throw EGdError(u"Wrong number.");
    TGdLexToken token;
    token.Code = TGdTokenCode::tkNumber;
    token.Number = *number;
    return token;
}

TGdLexToken TGdCalcLexer::ReadWord()
{
    const std::size_t start = FPos;
    ++FPos; // a word holds at least the character that started it
    while (!AtEnd() && !IsFormulaWordDelimiter(FText[FPos])) ++FPos;
    // Trimming drops the blanks the word took up before its delimiter, as in "A1 " before "+".
    return Identify(TrimBlanks(FText.substr(start, FPos - start)));
}

TGdLexToken TGdCalcLexer::Identify(WideStringView written)
{
    const WideString word = AsciiUpperCase(written);
    TGdLexToken token;
    // TRUE and FALSE are the logical constants, and the functions that give them when called.
    const bool called = !AtEnd() && FText[FPos] == u'(';
    if ((word == u"TRUE" || word == u"FALSE") && !called) {
        token.Code = TGdTokenCode::tkLogical;
        token.Logical = word == u"TRUE";
        return token;
    }
    // A defined name is tried before any function, so a name spelled like a function reads as the
    // name.
    if (const std::int32_t name = FEngine.Names().IndexOf(word); name >= 0) {
        token.Code = TGdTokenCode::tkName;
        token.Index = name;
        return token;
    }
    if (const TGdUserFunctionList* user = FEngine.UserFunctions(); user != nullptr) {
        if (const std::int32_t index = user->IndexOf(word); index >= 0) {
            token.Code = TGdTokenCode::tkFunction;
            token.Index = index;
            return token;
        }
    }
    if (const std::int32_t index = FEngine.StdFunctions().IndexOf(word); index >= 0) {
        token.Code = TGdTokenCode::tkFunction;
        // StdFunctionToken transforms the list position so that FunctionOfToken can tell it apart
        // from a user function index.
        token.Index = StdFunctionToken(index);
        return token;
    }
    const std::size_t bang = word.find(u'!');
    if (bang == WideString::npos) return BuildReference(std::nullopt, word, written);
    // An unquoted "Sheet1!A1": the sheet name keeps its written case, and the part after "!" is
    // taken from the upper-cased word.
    return BuildReference(written.substr(0, bang), WideStringView(word).substr(bang + 1), written);
}

TGdLexToken TGdCalcLexer::BuildReference(std::optional<WideStringView> sheet, WideStringView word,
                                         WideStringView written)
{
    TGdLexToken token;
    // An unqualified reference resolves on the sheet given to the lexer; -1 is the host's own
    // sheet.
    token.SheetIndex = FSheetIndex;
    token.Written = written;
    if (sheet) {
        // With no OnGetSheetIndex callback every sheet name is unknown, so a sheet-qualified
        // reference raises an error.
        token.SheetIndex = FEngine.OnGetSheetIndex ? FEngine.OnGetSheetIndex(*sheet) : -1;
        if (token.SheetIndex < 0) throw EGdError(u"公式中存在一个或多个无效的引用");
    }
    const TGdParsedReference reference = ParseReferenceWord(word);
    switch (reference.Kind) {
    case TGdReferenceKind::rkNone:
        token.Code = TGdTokenCode::tkError;
        token.Error = TGdFormulaError::feName;
        // The written word is kept so that FormulaText can write an unknown name back as it was
        // typed.
        token.Text = WideString(written);
        return token;
    case TGdReferenceKind::rkOutOfRange:
        token.Code = TGdTokenCode::tkError;
        token.Error = TGdFormulaError::feRef;
        // A reference beyond the grid becomes a reference error with no text, so it is written
        // back as the error literal.
        return token;
    case TGdReferenceKind::rkCell: token.Code = sheet ? TGdTokenCode::tkSheetCell : TGdTokenCode::tkCell; break;
    case TGdReferenceKind::rkArea: token.Code = sheet ? TGdTokenCode::tkSheetArea : TGdTokenCode::tkArea; break;
    }
    token.Rect = reference.Rect;
    token.Flags = reference.Flags;
    token.Flags2 = reference.Flags2;
    return token;
}
