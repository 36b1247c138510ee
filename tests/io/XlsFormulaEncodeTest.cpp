// Formulas written as BIFF8 tokens: compiled by the engine, encoded, written, read back and
// decoded to text again; formulas the format cannot hold are refused.
#include "support/TestWorkbook.h"

#include "io/VlXlsFormulaEncode.h"
#include "io/VlXlsFormulas.h"
#include "io/VlXlsWriteBuilder.h"
#include "io/VlXlsWriter.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "workbook/GdFormulas.h"

#include <gtest/gtest.h>

namespace {

// One metrics object shared by the fixture's model and every workbook read back.
const TGdFixedTextMetrics Metrics;

// Book and Other share one sheet manager, which supplies the global sheet indices that Encode's
// ExternSheet callback compares.
class XlsFormulaEncode : public ::testing::Test {
protected:
    TGdGlobalSheetManager Manager;
    TTestWorkbook Book{Manager, 2};
    TTestWorkbook Other{Manager, 1};

    // The tokens of a formula entered into A1 of the first sheet.
    std::optional<std::vector<std::uint8_t>> Encode(WideStringView formula)
    {
        // Each call replaces the formula in A1 of sheet 0, so cases are encoded one at a time.
        Book.Enter(0, u"A1", formula);
        const auto* item = dynamic_cast<const TGdGridFormulaItem*>(Book.At(0, u"A1").GetFormulaObject());
        // A text the engine did not turn into a formula item counts as a test failure and encodes
        // as nothing.
        if (item == nullptr) ADD_FAILURE() << "no formula: " << WideToUtf8(formula);
        TXlsFormulaTarget target;
        // Maps a global sheet index to the builder's extern-sheet index by searching Book's sheets
        // 0 and 1; any other sheet, such as one of Other's, gets nullopt, the case the refusal
        // test expects to fail.
        target.ExternSheet = [this](std::int32_t sheet) -> std::optional<std::uint16_t> {
            for (int i = 0; i < 2; ++i)
                if (Book.Sheet(i).GetGlobalSheetIndex() == sheet) return Builder.ExternSheetIndex(i);
            return std::nullopt;
        };
        return item == nullptr ? std::nullopt : EncodeXlsFormula(Book.Control.Engine(), item->Queue(), target);
    }

    // Model is declared before Builder because members are built in declaration order and Builder
    // is constructed from Model.
    TXlsWorkbook Model{Metrics};
    TXlsWorkbookBuilder Builder{Model};
};

// Each text, encoded, written to a file and decoded from it, reads as the text on the right.
TEST_F(XlsFormulaEncode, TextsComeBackFromTokens)
{
    // Whole columns and rows come back as the format's full ranges, 65536 rows and columns A to
    // IV, and TRUE comes back as True.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"=A2+B2*2", u"A2+B2*2"},
        {u"=(A2+B2)*2", u"(A2+B2)*2"},
        {u"=$C$3-C$4+$D5", u"$C$3-C$4+$D5"},
        {u"=SUM(B2:C10)", u"SUM(B2:C10)"},
        {u"=SUM(B:B)", u"SUM(B1:B65536)"},
        {u"=SUM(2:3)", u"SUM(A2:IV3)"},
        {u"=Sheet2!B3*2", u"Sheet2!B3*2"},
        {u"=SUM(Sheet2!A1:B2)+Sheet1!C1", u"SUM(Sheet2!A1:B2)+Sheet1!C1"},
        {u"=50%", u"50%"},
        {u"=-B2", u"-B2"},
        {u"=-B2^2", u"-(B2^2)"}, // a reader of the format applies the sign to the base first
        {u"=(-B2)^2", u"(-B2)^2"},
        {u"=2^3^2", u"2^3^2"},
        {u"=2^(3^2)", u"2^(3^2)"},
        {u"=B2-(C2-D2)", u"B2-(C2-D2)"},
        {u"=\"a\"\"b\"&\"中文\"", u"\"a\"\"b\"&\"中文\""},
        {u"=\"\"", u"\"\""},
        {u"=1.5E+20+0.25+65536+40000", u"1.5E+20+0.25+65536+40000"},
        {u"=IF(B2>1,\"yes\",\"no\")", u"IF(B2>1,\"yes\",\"no\")"},
        {u"=ROUND(B2,2)", u"ROUND(B2,2)"},
        {u"=POWER(2,3)", u"POWER(2,3)"},
        {u"=NOW()", u"NOW()"},
        {u"=MAX(B2,C2,D2:E3)<>TRUE", u"MAX(B2,C2,D2:E3)<>True"},
        {u"=#DIV/0!", u"#DIV/0!"},
        {u"=B2<=C2", u"B2<=C2"},
    };
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const auto& [formula, expected] : cases) {
        const auto tokens = Encode(formula);
        ASSERT_TRUE(tokens) << WideToUtf8(formula);
        encoded.push_back(*tokens);
    }
    // Sheet2 is added so references to it have a sheet to decode to.
    TXlsWorkSheet& sheet = Builder.AddSheet(u"Sheet1");
    Builder.AddSheet(u"Sheet2");
    // Formula i goes to row i, column 0, so reading back by row pairs each record with its case.
    for (std::size_t i = 0; i < encoded.size(); ++i) Builder.AddFormula(sheet, static_cast<int>(i), 0, 15, encoded[i], 0.0);
    Builder.Finish();
    TXlsWorkbook read(Metrics);
    // The model is written to a stream and loaded into a fresh workbook, so decoding sees only
    // what the file holds.
    read.LoadFromStream(WriteXlsStream(Model));
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // The cell at row i is taken to be a formula record; a missing one fails the case.
        const auto* cell = static_cast<const TFormulaRecord*>(read.Sheets[0]->Cells.Find(static_cast<int>(i), 0));
        ASSERT_NE(cell, nullptr);
        const TDecodedFormula decoded = DecodeCellFormula(read, *read.Sheets[0], *cell);
        // The decoded formula must be complete as well as equal in text.
        EXPECT_TRUE(decoded.Complete) << WideToUtf8(cases[i].first);
        EXPECT_EQ(decoded.Text, cases[i].second) << WideToUtf8(cases[i].first);
    }
}

TEST_F(XlsFormulaEncode, TokensAndTheirClasses)
{
    const std::pair<const char16_t*, std::vector<std::uint8_t>> cases[] = {
        {u"=B2", {0x44, 1, 0, 1, 0xC0}},
        {u"=$B$2", {0x44, 1, 0, 1, 0x00}},
        {u"=SUM(B2:C3)", {0x25, 1, 0, 2, 0, 1, 0xC0, 2, 0xC0, 0x42, 1, 4, 0}},
        {u"=ABS(B2)", {0x44, 1, 0, 1, 0xC0, 0x41, 24, 0}},
        {u"=POWER(2,3)", {0x1E, 2, 0, 0x1E, 3, 0, 0x41, 0x51, 0x01}},
        {u"=-2^2", {0x1E, 2, 0, 0x1E, 2, 0, 0x07, 0x15, 0x13}},
        {u"=TRUE", {0x1D, 1}},
        {u"=Sheet2!A1", {0x5A, 0, 0, 0, 0, 0, 0xC0}},
    };
    // Tokens are compared byte for byte, class bits included, with the expected encodings.
    for (const auto& [formula, expected] : cases) {
        const auto tokens = Encode(formula);
        ASSERT_TRUE(tokens) << WideToUtf8(formula);
        EXPECT_EQ(*tokens, expected) << WideToUtf8(formula);
    }
}

TEST_F(XlsFormulaEncode, FormulasTheFormatCannotHoldAreRefused)
{
    // Other gets a file name so its sheet can be named in an external reference.
    Other.Control.SetFileName(u"/other/B.vela");
    const WideString cases[] = {
        u"=IV65537",                  // past the format's rows
        u"=SUM(A1:IW2)",              // past its columns
        u"='/other/[B.vela]Sheet1'!A1", // a sheet of another workbook
        u"=\"" + WideString(256, u'x') + u"\"", // a text longer than a token holds
    };
    for (const WideString& formula : cases) EXPECT_FALSE(Encode(formula)) << WideToUtf8(formula);
    // 255 characters still fit in a text token, one fewer than the refused case, which pins the
    // limit exactly.
    EXPECT_TRUE(Encode(u"=\"" + WideString(255, u'x') + u"\""));
}

} // namespace
