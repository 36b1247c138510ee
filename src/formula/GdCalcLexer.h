#pragma once

#include "core/GdFormulaHost.h"
#include "formula/GdFormulaTokens.h"
#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <optional>

class TGdGridCalcExpress;

// The lexer's current token.
struct TGdLexToken {
    TGdTokenCode Code = TGdTokenCode::tkEnd;
    double Number = 0;
    WideString Text;         // a text literal; the written word of an unknown identifier
    bool Logical = false;
    TGdFormulaError Error{};
    std::int32_t Index = 0;  // function token index or name index
    std::int32_t SheetIndex = -1; // sheet of a reference
    TGdCellRect Rect;
    std::uint8_t Flags = 0;
    std::uint8_t Flags2 = 0;
    WideStringView Written;  // a reference: its word as written, a sheet name included
};

// Whether a character ends a word of formula text (an identifier or a reference) before it.
bool IsFormulaWordDelimiter(char16_t c);

// Splits formula text into tokens, one per call of Next, resolving identifiers against the
// engine's names and functions and sheet names through its host.
class TGdCalcLexer {
public:
    TGdCalcLexer(const TGdGridCalcExpress& engine, WideStringView text, std::int32_t sheetIndex);

    TGdLexToken Next();
    // Where the last token ends (0-based index into the text).
    std::size_t Position() const { return FPos; }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    TGdLexToken Read();
    TGdLexToken ReadQuoted(char16_t quote);
    TGdLexToken ReadSheetReference(WideStringView sheet);
    TGdLexToken ReadBracketSheet();
    TGdLexToken ReadErrorLiteral();
    TGdLexToken ReadNumber();
    TGdLexToken ReadWord();
    TGdLexToken Identify(WideStringView written);
    TGdLexToken BuildReference(std::optional<WideStringView> sheet, WideStringView word, WideStringView written);
    WideString ReadQuotedBody(char16_t quote);
    WideStringView ReadReferenceChars();
    bool UnaryPosition() const;
    TGdLexToken Simple(TGdTokenCode code, std::size_t length);

    const TGdGridCalcExpress& FEngine;
    WideStringView FText;
    std::int32_t FSheetIndex;
    std::size_t FPos = 0;
    std::size_t FTokenStart = 0;
    std::optional<TGdTokenCode> FPrevious;
};
