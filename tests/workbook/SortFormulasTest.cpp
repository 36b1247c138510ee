// Formulas and sorted rows: references to single cells follow their cells, ranges keep their
// rectangles, and every result that depends on where the rows now stand is calculated again.
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TFormulaExpectation {
    const char16_t* Cell;
    const char16_t* Formula; // the text without "="
    const char16_t* Text;    // the result shown
};

void ExpectFormulas(TTestSheet& sheet, const std::vector<TFormulaExpectation>& expected, const std::string& label)
{
    for (const TFormulaExpectation& e : expected) {
        EXPECT_EQ(sheet.At(e.Cell).GetFormula(), e.Formula) << label << " " << WideToUtf8(e.Cell);
        EXPECT_EQ(sheet.Text(e.Cell), e.Text) << label << " " << WideToUtf8(e.Cell);
    }
}

} // namespace

TEST(SortFormulas, ResultsFollowTheRowsAndUndoBringsThemBack)
{
    TTestSheet sheet(6, 10);
    for (int row = 2; row <= 5; ++row) {
        sheet.Enter(1, row, Utf8ToWide(std::to_string(6 - row))); // 4, 3, 2, 1
        sheet.Enter(2, row, u"=ROW()");
        sheet.Enter(4, row, u"=A" + Utf8ToWide(std::to_string(row)) + u"*10");
    }
    sheet.Enter(u"C1", u"=SUM(A2:A3)");
    sheet.Enter(u"C7", u"=A2");
    sheet.Enter(u"C8", u"=ROW(A2)");
    const std::vector<TFormulaExpectation> before = {
        {u"B2", u"ROW()", u"2"},      {u"B5", u"ROW()", u"5"},       {u"C1", u"SUM(A2:A3)", u"7"},
        {u"C7", u"A2", u"4"},         {u"C8", u"ROW(A2)", u"2"},     {u"D2", u"A2*10", u"40"},
        {u"D5", u"A5*10", u"10"},
    };
    ExpectFormulas(sheet, before, "before");

    sheet.Grid.SortRows(std::vector<int>{1}, true, 2, 5);
    EXPECT_EQ(sheet.Text(u"A2"), u"1");
    EXPECT_EQ(sheet.Text(u"A5"), u"4");
    const std::vector<TFormulaExpectation> after = {
        {u"B2", u"ROW()", u"2"},      {u"B3", u"ROW()", u"3"},       {u"B5", u"ROW()", u"5"},
        {u"C1", u"SUM(A2:A3)", u"3"}, {u"C7", u"A5", u"4"},          {u"C8", u"ROW(A5)", u"5"},
        {u"D2", u"A2*10", u"10"},     {u"D5", u"A5*10", u"40"},
    };
    ExpectFormulas(sheet, after, "sorted");

    sheet.History.Undo();
    ExpectFormulas(sheet, before, "undone");
    sheet.History.Redo();
    ExpectFormulas(sheet, after, "redone");

    // The moved cells still tell their readers of changes.
    sheet.Enter(u"A5", u"40");
    EXPECT_EQ(sheet.Text(u"C7"), u"40");
    EXPECT_EQ(sheet.Text(u"D5"), u"400");
    sheet.Enter(u"A3", u"20");
    EXPECT_EQ(sheet.Text(u"C1"), u"21");
}
