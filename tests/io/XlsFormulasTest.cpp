// Formula tokens decoded into formula text, and tokens that cannot be decoded.
#include "support/BiffBuilder.h"

#include "formula/GdCalcExpress.h"
#include "io/VlXlsClasses.h"
#include "io/VlXlsFormulas.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"

#include <gtest/gtest.h>

namespace {

// Token builders.
TPayload Ref(int row, int col, bool rowRel = true, bool colRel = true)
{
    // Builds a single-cell reference token with a 0-based row and column. In the column word,
    // 0x8000 keeps the row relative and 0x4000 the column, and a cleared flag prints a $ before
    // that part: Ref(2, 27, false, false) reads back as "$AB$3". The casts keep only 16 bits, so
    // the column must stay below 0x4000 to leave both flags untouched.
    return TPayload().U8(0x24).U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col | (rowRel ? 0x8000 : 0) | (colRel ? 0x4000 : 0)));
}
// Writes the first row, last row, first column and last column in that order. Both column words
// get 0xC000, so every area built here is fully relative and prints without $ marks, as in
// "A1:A10".
TPayload Area(int r1, int r2, int c1, int c2)
{
    return TPayload().U8(0x25).U16(static_cast<std::uint16_t>(r1)).U16(static_cast<std::uint16_t>(r2)).U16(static_cast<std::uint16_t>(c1 | 0xC000)).U16(static_cast<std::uint16_t>(c2 | 0xC000));
}
// A 16-bit integer constant token. The cast keeps the low 16 bits, so values up to 65535 read back
// unsigned; 40000 prints as 40000, not as a negative number.
TPayload Int(int value) { return TPayload().U8(0x1E).U16(static_cast<std::uint16_t>(value)); }
// Concatenates token runs in the given order. Formulas are written postfix, with the operands
// before the operator that consumes them, so A1+B2*2 is Ref A1, Ref B2, Int 2, multiply, add.
TBytes Join(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const TBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A workbook whose globals know three sheets, "Data", "汇总" and "1月", and an external workbook.
class XlsFormulas : public testing::Test {
protected:
    // Fills the globals that the 3D-reference cases resolve against. Each BOUNDSHEET is built from
    // raw bytes: a zero stream position, two zero option bytes, then the name.
    XlsFormulas()
    {
        for (const char16_t* name : {u"Data", u"汇总", u"1月"})
            FBook.Globals.BoundSheets.push_back(std::make_unique<TBoundSheetRecord>(0x85, TBytes(TPayload().U32(0).U8(0).U8(0).String8(name))));
        // AfterRead runs on every record before any case reads a sheet name back from it.
        for (auto& sheet : FBook.Globals.BoundSheets) sheet->AfterRead();
        // Book 0 is flagged as the workbook itself and has no path. Book 1 is an external file;
        // its encoded path and its one sheet name, 一月, make up the quoted prefix that the
        // external-reference case expects.
        FBook.Globals.NameDefs.SupBooks = {{true, {}, {}}, {false, u"\x01" u"Cdata\x03q1.xls", {u"一月"}}};
        // Each entry is a book, a first sheet and a last sheet, as the expected texts show. {0, 0,
        // 1} prints Data:汇总. {0, 7, 7} names a sheet past the three that exist. {5, 0, 0} names a
        // book that does not exist. {0, 2, 2} is the sheet 1月.
        FBook.Globals.NameDefs.ExternSheets = {{0, 0, 0}, {0, 0, 1}, {0, 7, 7}, {1, 0, 0}, {5, 0, 0}, {0, 2, 2}};
    }

    // row and col give the cell the formula is decoded for; only the relative shared-formula
    // tokens move with them. extra is the data that array constants take their values from.
    TDecodedFormula Decode(const TBytes& tokens, int row = 0, int col = 0, const TBytes& extra = {})
    {
        return DecodeFormula(tokens, extra, FBook, row, col);
    }

    // Declared before FBook, which is built from it. Members are constructed in declaration order,
    // so moving this below FBook would hand FBook an object that is not yet constructed.
    TGdFixedTextMetrics FMetrics;
    TXlsWorkbook FBook{FMetrics};
};

TEST_F(XlsFormulas, DecodesOperatorsFunctionsAndConstants)
{
    // An area, then an attribute token with option 0x10 and a zero word, which decodes as SUM over
    // the one operand before it.
    const TBytes refAreaSum = Join({Area(0, 9, 0, 0), TPayload().U8(0x19).U8(0x10).U16(0)});
    // Length 5 and option byte 0 select 8-bit characters. The quote inside must come out doubled
    // in the literal, as "a""b c".
    const TBytes stringWithQuote = TPayload().U8(0x17).U8(5).U8(0).Chars(u"a\"b c", false);
    // Option byte 1 switches to UTF-16 characters; the length still counts characters, 2 here.
    const TBytes wideString = TPayload().U8(0x17).U8(2).U8(1).Chars(u"中文", true);
    // A floating-point constant, an integer and a fixed-argument function token. The function's
    // argument count comes from its index, 27, which the expected text shows as ROUND taking two
    // arguments.
    const TBytes round = Join({TPayload().U8(0x1F).Double(3.14159), Int(2), TPayload().U8(0x41).U16(27)});
    // Operator 0x0A joins A1 and 2 as <=. The variable-argument token gives its own count, 3, and
    // function 1, decoded as IF. The 0x16 token stands for an omitted third argument, which prints
    // as nothing before the closing parenthesis.
    const TBytes ifVar = Join({Ref(0, 0), Int(2), TPayload().U8(0x0A), stringWithQuote, TPayload().U8(0x16),
                               TPayload().U8(0x42).U8(3).U16(1)});
    // Function 255 takes its name from its first argument, here a name token with index 1 that
    // prints as #NAME?. The remaining argument follows it, so a count of 2 prints #NAME?(1).
    const TBytes unknownFunctionByName = Join({TPayload().U8(0x23).U32(1), Int(1), TPayload().U8(0x42).U8(2).U16(255)});
    // Notable cases: 0x13 prefixes a sign. Row 65535 and column 255 are the last cell, IV65536.
    // 0x1D prints a boolean as True and 0x1C prints an error code. 0x11 joins two references with
    // ':' and 0x10 lists them with ','. An unknown fixed function, 400, prints as ?<400>?. The
    // 0x29 token with its 4-byte length adds nothing to the text of the reference after it.
    const std::pair<TBytes, const char16_t*> cases[] = {
        {Join({Ref(0, 0), Ref(1, 1), Int(2), TPayload().U8(0x05), TPayload().U8(0x03)}), u"A1+B2*2"},
        {Join({Ref(0, 0), Ref(1, 1), TPayload().U8(0x03), TPayload().U8(0x15), Int(2), TPayload().U8(0x05)}), u"(A1+B2)*2"},
        {refAreaSum, u"SUM(A1:A10)"},
        {Int(40000), u"40000"},
        {Join({Int(50), TPayload().U8(0x14)}), u"50%"},
        {Join({Ref(2, 27, false, false), TPayload().U8(0x13)}), u"-$AB$3"},
        {Ref(65535, 255, true, false), u"$IV65536"},
        {round, u"ROUND(3.14159,2)"},
        {ifVar, u"IF(A1<=2,\"a\"\"b c\",)"},
        {wideString, u"\"中文\""},
        {Join({TPayload().U8(0x1D).U8(1), TPayload().U8(0x1C).U8(0x07), TPayload().U8(0x0B)}), u"True=#DIV/0!"},
        {Join({Ref(0, 0), Ref(0, 1), TPayload().U8(0x11), Ref(1, 0), TPayload().U8(0x10)}), u"A1:B1,A2"},
        {unknownFunctionByName, u"#NAME?(1)"},
        {Join({Int(1), TPayload().U8(0x21).U16(400)}), u"?<400>?(1)"},
        {Join({TPayload().U8(0x29).U16(4), Ref(0, 0)}), u"A1"},
    };
    // Complete is checked as well as the text, so a case that prints correctly but reports itself
    // incomplete still fails; the expected text labels which case failed.
    for (const auto& [tokens, text] : cases) {
        const TDecodedFormula decoded = Decode(tokens);
        EXPECT_TRUE(decoded.Complete) << WideToUtf8(text);
        EXPECT_EQ(WideToUtf8(decoded.Text), WideToUtf8(text));
    }
}

TEST_F(XlsFormulas, ArrayConstantsFromTheExtraData)
{
    // The column count minus one is a byte and the row count minus one is a word, so 1 and 1 give
    // a 2 by 2 array. Four elements follow row by row: a number, a two-character 8-bit string, a
    // boolean and an error. The boolean and the error are each padded to 8 bytes after their type
    // byte.
    const TBytes extra = TPayload().U8(1).U16(1).U8(1).Double(1.5).U8(2).U16(2).U8(0).Chars(u"ab", false).U8(4).U8(1).U32(0).U16(0).U8(0).U8(0x10).U8(0x2A).U32(0).U16(0).U8(0);
    // The array token's own 7 bytes are unused; its values come only from extra. In the expected
    // text, ',' separates columns and ';' separates rows.
    const TDecodedFormula decoded = Decode(TPayload().U8(0x60).U32(0).U16(0).U8(0), 0, 0, extra);
    EXPECT_TRUE(decoded.Complete);
    EXPECT_EQ(WideToUtf8(decoded.Text), "{1.5,\"ab\";TRUE,#N/A}");
}

TEST_F(XlsFormulas, SharedFormulaReferencesAreRelativeToTheCell)
{
    // Anchored at B2, decoded for B5: row offset -1, column offset 0 gives B4.
    const TBytes refN = TPayload().U8(0x2C).U16(0xFFFF).U16(0xC000);
    EXPECT_EQ(Decode(refN, 4, 1).Text, u"B4");
    // In the first corner the relative flags are set, so row offset 0 and column byte 0xFF, which
    // is -1, move B5 to A5. The second corner has no flags, so row 2 and column 3 stay absolute
    // and print as $D$3.
    const TBytes areaN = TPayload().U8(0x2D).U16(0).U16(2).U16(0xC0FF).U16(0x0003);
    EXPECT_EQ(Decode(areaN, 4, 1).Text, u"A5:$D$3");
    EXPECT_EQ(Decode(refN, 0, 1).Text, u"#REF!"); // above the first row
    // Column byte 0x7F is +127. 250 + 127 = 377, past the last column, 255.
    EXPECT_EQ(Decode(TPayload().U8(0x2C).U16(0).U16(0xC07F), 0, 250).Text, u"#REF!"); // right of column IV
}

TEST_F(XlsFormulas, ReferencesToOtherSheetsAndWorkbooks)
{
    // The extern index picks an entry from the fixture's EXTERNSHEET list. 0xC000 keeps both parts
    // of the cell relative, so the cell part prints without $ marks.
    const auto ref3d = [](int extern_, int row, int col) {
        return TPayload().U8(0x3A).U16(static_cast<std::uint16_t>(extern_)).U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(col | 0xC000));
    };
    EXPECT_EQ(Decode(ref3d(0, 0, 0)).Text, u"Data!A1");
    // Entry 1 spans sheets 0 to 1 and prints as a sheet range joined by ':'.
    EXPECT_EQ(Decode(ref3d(1, 1, 1)).Text, u"Data:汇总!B2");
    EXPECT_EQ(Decode(ref3d(5, 0, 0)).Text, u"'1月'!A1"); // quoted so the formula reads back
    EXPECT_EQ(Decode(ref3d(2, 0, 0)).Text, u"#REF!"); // a sheet the workbook does not have
    // The external book's path, its file name in brackets and the sheet name are wrapped together
    // in one pair of quotes.
    EXPECT_EQ(Decode(ref3d(3, 0, 0)).Text, u"'C:\\data\\[q1.xls]一月'!A1");
    // The 0x3C token keeps the sheet from its extern index but prints #REF! in place of the cell.
    EXPECT_EQ(Decode(TPayload().U8(0x3C).U16(0).U16(0).U16(0)).Text, u"Data!#REF!");
    EXPECT_EQ(Decode(TPayload().U8(0x3B).U16(0).U16(0).U16(1).U16(0xC000).U16(0xC001)).Text, u"Data!A1:B2");
    // Texts the engine cannot compile are read but not complete: their cells keep the stored result.
    EXPECT_TRUE(Decode(ref3d(0, 0, 0)).Complete);
    // A bare #REF! counts as complete, unlike a sheet-qualified one.
    EXPECT_TRUE(Decode(ref3d(2, 0, 0)).Complete);
    // Sheet ranges, external books and the sheet-qualified #REF! decode to text but are marked
    // incomplete.
    for (const TBytes& beyond : {TBytes(ref3d(1, 1, 1)), TBytes(ref3d(3, 0, 0)), TBytes(TPayload().U8(0x3C).U16(0).U16(0).U16(0))})
        EXPECT_FALSE(Decode(beyond).Complete) << WideToUtf8(Decode(beyond).Text);
    // Index 4 names book 5, which is missing, and 99 is past all six entries. Both fall back to
    // #NAME! before the cell.
    for (const int unresolvable : {4, 99}) {
        const TDecodedFormula decoded = Decode(ref3d(unresolvable, 0, 0));
        EXPECT_FALSE(decoded.Complete);
        EXPECT_EQ(decoded.Text, u"#NAME!A1");
    }
}

// The tokens fix the grouping; the decoded text must compile to it under the engine's own
// precedence (a sign binds below "*", "/" and "^" there), with parentheses only where needed.
TEST_F(XlsFormulas, DecodedTextKeepsTheTokensGroupingInTheEngine)
{
    // Makes a bare one-byte operator token with no payload.
    const auto op = [](std::uint8_t code) { return TPayload().U8(code); };
    const TBytes add = op(0x03), sub = op(0x04), mul = op(0x05), power = op(0x07), concat = op(0x08),
                 less = op(0x09), minus = op(0x13), percent = op(0x14), paren = op(0x15);
    struct TCase {
        TBytes Tokens;
        const char16_t* Text;
        const char16_t* Value; // what the file's grouping calculates
    };
    // Each row gives a postfix order, the text it must print and the value that order computes.
    // Sign then power squares -2, giving (-2)^2 = 4; power then sign gives -2^2 = -4. 2^3^2 groups
    // from the left, giving 64, so right nesting needs parentheses to keep 512. '&' binds tighter
    // than '<', so (1<2)&3 needs its parentheses while 1<2&3 does not.
    const TCase cases[] = {
        {Join({Int(2), minus, Int(2), power}), u"(-2)^2", u"4"},
        {Join({Int(2), minus, paren, Int(2), power}), u"(-2)^2", u"4"},
        {Join({Int(2), Int(2), power, minus}), u"-2^2", u"-4"},
        {Join({Int(2), Int(2), minus, power}), u"2^-2", u"0.25"},
        {Join({Int(2), minus, minus, Int(2), power}), u"(--2)^2", u"4"},
        {Join({Int(50), minus, percent, Int(2), power}), u"(-50%)^2", u"0.25"},
        {Join({Int(50), percent, Int(2), power}), u"50%^2", u"0.25"},
        {Join({Int(1), Int(2), add, percent}), u"(1+2)%", u"0.03"},
        {Join({Int(1), Int(2), add, Int(3), mul}), u"(1+2)*3", u"9"},
        {Join({Int(1), Int(2), Int(3), sub, sub}), u"1-(2-3)", u"2"},
        {Join({Int(1), Int(2), sub, Int(3), sub}), u"1-2-3", u"-4"},
        {Join({Int(2), Int(3), power, Int(2), power}), u"2^3^2", u"64"},
        {Join({Int(2), Int(3), Int(2), power, power}), u"2^(3^2)", u"512"},
        {Join({Int(2), minus, Int(3), mul}), u"-2*3", u"-6"},
        {Join({Int(2), Int(3), add, minus}), u"-(2+3)", u"-5"},
        {Join({Int(1), Int(2), less, Int(3), concat}), u"(1<2)&3", u"TRUE3"},
        {Join({Int(1), Int(2), Int(3), concat, less}), u"1<2&3", u"TRUE"},
    };
    // The engine compiles each decoded text and evaluates it. A match with the Value column shows
    // that the printed parentheses reproduce the token grouping, which comparing text alone could
    // not show.
    TGdGridCalcExpress engine;
    for (const TCase& c : cases) {
        const TDecodedFormula decoded = Decode(c.Tokens);
        EXPECT_EQ(decoded.Text, c.Text);
        TGdTokenQueue queue;
        engine.Compile(decoded.Text, queue);
        EXPECT_EQ(ValueAsText(engine.Evaluate(queue, {}), false), c.Value) << WideToUtf8(decoded.Text);
    }
}

// Tokens that cannot be decoded give an incomplete result for that formula only.
TEST_F(XlsFormulas, UndecodableTokensNeverReadPastTheirBytes)
{
    // Each case must come back incomplete without throwing. The string case declares 200
    // characters but holds one byte. The choose table declares 3000 entries. The number and the
    // reference stop short of their payloads. Two integers leave two operands with nothing to join
    // them. Token 0x01 points at an anchor that this stream has no formula for.
    const std::pair<const char*, TBytes> cases[] = {
        {"unsupported token", Join({Ref(0, 0), TPayload().U8(0x18)})},
        {"operator without operands", Join({Ref(0, 0), TPayload().U8(0x03)})},
        {"unary minus without operand", TPayload().U8(0x13)},
        {"function without its arguments", Join({Int(1), TPayload().U8(0x41).U16(27)})},
        {"variable function without its arguments", Join({Int(1), TPayload().U8(0x42).U8(5).U16(4)})},
        {"string past the end", TPayload().U8(0x17).U8(200).U8(1).U8('a')},
        {"AttrChoose table past the end", TPayload().U8(0x19).U8(0x04).U16(3000).U16(0)},
        {"array constant past the end", TPayload().U8(0x20).U32(0)},
        {"number past the end", TPayload().U8(0x1F).U32(0)},
        {"reference past the end", TPayload().U8(0x24).U16(0)},
        {"two operands left over", Join({Int(1), Int(2)})},
        {"empty", TBytes{}},
        {"array formula pointer", TPayload().U8(0x01).U16(0).U16(0)},
    };
    for (const auto& [name, tokens] : cases) EXPECT_FALSE(Decode(tokens).Complete) << name;
    // An unsupported token prints as its kind in hex inside "Unknown ptg[...]", and the result
    // stays incomplete.
    EXPECT_EQ(Decode(Join({Ref(0, 0), TPayload().U8(0x18)})).Text, u"Unknown ptg[18]");
    // Parentheses around parentheses: the text would outgrow any formula a sheet accepts.
    TBytes nested = Ref(0, 0);
    // Each 0x15 adds a pair of parentheses, so A1 would grow to 2 + 2 × 20000 = 40002 characters.
    for (int i = 0; i < 20000; ++i) nested.push_back(0x15);
    EXPECT_FALSE(Decode(nested).Complete);
    // An array constant whose element count exceeds its data is refused before it is walked.
    EXPECT_FALSE(Decode(TPayload().U8(0x20).U32(0).U16(0).U8(0), 0, 0, TPayload().U8(255).U16(0xFFFF)).Complete);
}

TEST(XlsCellRefText, ColumnLettersAndAbsoluteMarks)
{
    // The arguments are row, column, row-relative and column-relative, all 0-based. Column 25 is
    // Z, 26 rolls over to AA and 255 is IV. A false flag puts $ before that part.
    EXPECT_EQ(CellRefText(0, 0, true, true), u"A1");
    EXPECT_EQ(CellRefText(9, 25, false, true), u"Z$10");
    EXPECT_EQ(CellRefText(0, 26, true, false), u"$AA1");
    EXPECT_EQ(CellRefText(65535, 255, true, true), u"IV65536");
}

} // namespace
