/*
 * Checks that formulas found during a load are set only once every sheet exists. TGdFormulaFixup
 * collects each formula with its sheet and cell, and Apply compiles them all later, so a reference
 * to a sheet added afterwards still resolves. SetLoadedFormula is also checked: a formula that
 * does not compile is kept as text.
 */
#include "io/GdFormulaFixup.h"

#include "platform/TextCodec.h"
#include "support/TestWorkbook.h"

#include <gtest/gtest.h>

namespace {

// Converts to UTF-8 so that EXPECT_EQ can compare against plain string literals and print them.
std::string Narrow(const WideString& text) { return WideToUtf8(text); }

TEST(GridFormulaFixup, FormulasAreSetOnceEverySheetExists)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 1);
    TGdFormulaFixup fixup;
    const TGdCellName a1 = TTestWorkbook::Position(u"A1");
    const TGdCellName a2 = TTestWorkbook::Position(u"A2");
    // Sheet2 does not exist yet. Apply runs only after AddSheet and after B1 is set, so A1
    // computes 30 + A2, that is 30 + 3*4 = 42.
    fixup.Add(book.Sheet(0), a1.Col, a1.Row, u"Sheet2!B1+A2");
    fixup.Add(book.Sheet(0), a2.Col, a2.Row, u"3*4");
    book.Control.AddSheet();
    book.At(1, u"B1").SetAsFloat(30);
    fixup.Apply();
    EXPECT_EQ(Narrow(book.Formula(0, u"A1")), "Sheet2!B1+A2");
    EXPECT_EQ(Narrow(book.Text(0, u"A1")), "42");
    EXPECT_EQ(Narrow(book.Text(0, u"A2")), "12");
    // Apply empties the pending list.
    EXPECT_TRUE(fixup.Items().empty());
}

// Content never fails a load: a formula that does not compile stays as the text the user wrote.
TEST(GridFormulaFixup, AFormulaThatDoesNotCompileKeepsItsText)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 1);
    const TGdCellName b2 = TTestWorkbook::Position(u"B2");
    for (const WideString& text : {WideString(u"SUM(1,"), WideString(u"Sheet9!A1"), WideString(u"1+)")}) {
        SetLoadedFormula(book.Sheet(0), b2.Col, b2.Row, text);
        EXPECT_EQ(book.At(0, u"B2").GetValueType(), zvtString) << Narrow(text);
        // Each failed formula reads as a string value: the text with a leading "=".
        EXPECT_EQ(Narrow(book.Text(0, u"B2")), "=" + Narrow(text));
    }
}

} // namespace
