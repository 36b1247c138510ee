#include "support/TestSheet.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void ExpectColumn(TTestSheet& sheet, int col, int firstRow, const std::vector<std::u16string>& formulas,
                  const std::vector<std::u16string>& texts, const char* stage)
{
    for (std::size_t i = 0; i < formulas.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        EXPECT_EQ(sheet.At(col, row).GetFormula(), formulas[i]) << stage << " row " << row;
        EXPECT_EQ(sheet.Text(col, row), texts[i]) << stage << " row " << row;
    }
}

// Formulas typed one by one that differ only in the cells and ranges they read: losing a cell or a
// range to a deleted row is one formula's own change.
TEST(EqualFormulaForms, EachFormulaLosesOnlyItsOwnReferences)
{
    TTestSheet sheet;
    for (int row = 1; row <= 4; ++row) {
        const std::u16string r = Utf8ToWide(std::to_string(row));
        sheet.Enter(1, row, r);
        sheet.Enter(2, row + 4, u"=A" + r + u"*10");
        sheet.Enter(3, row + 4, u"=SUM(A" + r + u":A" + r + u")");
    }
    ExpectColumn(sheet, 2, 5, {u"A1*10", u"A2*10", u"A3*10", u"A4*10"}, {u"10", u"20", u"30", u"40"}, "typed");

    ExpectUndoRedoRoundTrip(sheet, [&sheet] { sheet.Grid.DeleteRows(2, 1); }, "row 2 deleted");
    ExpectColumn(sheet, 2, 4, {u"A1*10", u"#REF!*10", u"A2*10", u"A3*10"}, {u"10", u"#REF!", u"30", u"40"},
                 "row deleted");
    ExpectColumn(sheet, 3, 4, {u"SUM(A1:A1)", u"SUM(#REF!)", u"SUM(A2:A2)", u"SUM(A3:A3)"},
                 {u"1", u"#REF!", u"3", u"4"}, "row deleted");

    sheet.Enter(u"A3", u"7");
    EXPECT_EQ(sheet.Text(u"B7"), u"70");
    EXPECT_EQ(sheet.Text(u"C7"), u"7");
}

// A formula moved to another cell takes a new form when a reference leaves the sheet; the
// formulas it shared its form with keep theirs.
TEST(EqualFormulaForms, ACopyMovedOffTheSheetKeepsTheOthersIntact)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"2");
    sheet.Enter(u"A2", u"3");
    sheet.Enter(u"B2", u"=A1+A2");
    sheet.Enter(u"C2", u"=B1+B2");
    sheet.At(u"B1").AssignValue(sheet.At(u"B2")); // one row up: A0 is off the sheet
    EXPECT_EQ(sheet.At(u"B1").GetFormula(), u"#REF!+A1");
    EXPECT_EQ(sheet.At(u"B2").GetFormula(), u"A1+A2");
    EXPECT_EQ(sheet.Text(u"B2"), u"5");
    EXPECT_EQ(sheet.At(u"C2").GetFormula(), u"B1+B2");
    EXPECT_EQ(sheet.Text(u"C2"), u"#REF!");
}

} // namespace
