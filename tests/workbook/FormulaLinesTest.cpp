// Formulas and the grid's structural changes: shared areas follow inserted, deleted and moved
// rows and columns; references to deleted cells and areas become "#REF!".
#include "support/TestSheet.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

enum class TLineEdit { Insert, Delete, Move };

struct TLineCase {
    const char16_t* Area;
    TLineEdit Edit;
    int Line;  // 1-based row or column number as the sheet shows it: the grid index
    int Other; // Insert, Delete: the count; Move: where the line goes
    const char16_t* Expected;
};

void Apply(TGdCustomGrid& grid, bool rows, const TLineCase& test)
{
    switch (test.Edit) {
    case TLineEdit::Insert: rows ? grid.InsertRows(test.Line, test.Other) : grid.InsertColumns(test.Line, test.Other); break;
    case TLineEdit::Delete: rows ? grid.DeleteRows(test.Line, test.Other) : grid.DeleteColumns(test.Line, test.Other); break;
    case TLineEdit::Move: rows ? grid.MoveRow(test.Line, test.Other) : grid.MoveColumn(test.Line, test.Other); break;
    }
}

// The sum of the values in a column's (a row's) lines First to Last, 1-based, read directly.
double SumOfLines(TTestSheet& sheet, bool rows, int first, int last)
{
    double sum = 0;
    for (int line = first; line <= last; ++line)
        if (const TGdCell* cell = rows ? sheet.Grid.FindCell(1, line) : sheet.Grid.FindCell(line, 1))
            if (cell->IsNumeric()) sum += cell->GetAsFloat();
    return sum;
}

// Lines 2 to 8 hold 1, 2, 4, ... 64 (so every set of lines has its own sum); the formula sits
// on line 1, out of the way, and sums the area. Each case checks the area's new text and that
// the sum was recalculated over exactly the lines the text names.
void CheckLineCases(bool rows, std::span<const TLineCase> cases)
{
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TLineCase& test = cases[i];
        TTestSheet sheet;
        sheet.Grid.SetRowCount(20);
        sheet.Grid.SetColCount(20);
        for (int line = 2; line <= 8; ++line)
            (rows ? sheet.At(1, line) : sheet.At(line, 1)).SetAsInteger(1 << (line - 2));
        TGdCell& formula = rows ? sheet.At(u"D1") : sheet.At(u"A4");
        formula.SetEditText(u"=SUM(" + WideString(test.Area) + u")");

        Apply(sheet.Grid, rows, test);
        const std::string label = WideToUtf8(test.Area) + " case " + std::to_string(i);
        EXPECT_EQ(formula.GetFormula(), u"SUM(" + WideString(test.Expected) + u")") << label;
        const WideString expected(test.Expected);
        if (expected == u"#REF!") {
            EXPECT_EQ(formula.GetText(), u"#REF!") << label;
            continue;
        }
        // "A3:A5", "C1:E1", "3:6": the lines between the corners' numbers (letters); a corner
        // without them ("A:A" for rows) spans every line.
        const auto colon = expected.find(u':');
        const auto lineOf = [rows](WideStringView corner, int whole) {
            const auto digits = corner.find_first_of(u"0123456789");
            if (rows) return digits == WideStringView::npos ? whole : std::stoi(WideToUtf8(corner.substr(digits)));
            return digits == 0 ? whole : static_cast<int>(corner[0] - u'A') + 1;
        };
        const WideStringView text(expected);
        const int first = lineOf(text.substr(0, colon), 1);
        const int last = colon == WideString::npos ? first : lineOf(text.substr(colon + 1), 20);
        EXPECT_EQ(formula.GetAsFloat(), SumOfLines(sheet, rows, first, last)) << label;
    }
}

TEST(FormulaLines, AreasFollowInsertedDeletedAndMovedRows)
{
    using enum TLineEdit;
    const TLineCase cases[] = {
        {u"A3:A5", Insert, 2, 1, u"A4:A6"},  // before the area: it moves
        {u"A3:A5", Insert, 3, 2, u"A5:A7"},  // at its first row: it moves
        {u"A3:A5", Insert, 4, 2, u"A3:A7"},  // inside: it widens
        {u"A3:A5", Insert, 5, 2, u"A3:A7"},  // at its last row: it widens
        {u"A3:A5", Insert, 6, 2, u"A3:A5"},  // just after it: it stays
        {u"A3:A5", Delete, 3, 1, u"A3:A4"},  // its first row
        {u"A3:A5", Delete, 5, 1, u"A3:A4"},  // its last row
        {u"A3:A5", Delete, 4, 2, u"A3:A3"},  // all but its first row
        {u"A3:A5", Delete, 2, 2, u"A2:A3"},  // across its first row
        {u"A3:A5", Delete, 5, 3, u"A3:A4"},  // across its last row
        {u"A3:A5", Delete, 7, 1, u"A3:A5"},  // after it
        {u"A3:A5", Delete, 3, 3, u"#REF!"},  // all of it
        {u"A3:A5", Delete, 2, 5, u"#REF!"},  // all of it and more
        {u"A3:A5", Move, 7, 4, u"A3:A6"},    // a row moved in
        {u"A3:A5", Move, 7, 5, u"A3:A6"},    // a row moved in at its last row
        {u"A3:A5", Move, 7, 3, u"A4:A6"},    // a row moved to its first row stays out
        {u"A3:A5", Move, 7, 6, u"A3:A5"},    // a row moved just after it stays out
        {u"A3:A5", Move, 4, 8, u"A3:A4"},    // a row moved out
        {u"A3:A5", Move, 3, 5, u"A3:A5"},    // a row moved within it
        {u"A3:A5", Move, 5, 2, u"A4:A5"},    // its last row moved before it
        {u"A:A", Delete, 2, 3, u"A:A"},      // whole columns keep every row
        {u"3:5", Insert, 4, 1, u"3:6"},      // whole rows follow rows
        {u"3:5", Delete, 3, 3, u"#REF!"},
    };
    CheckLineCases(true, cases);
}

TEST(FormulaLines, AreasFollowInsertedDeletedAndMovedColumns)
{
    using enum TLineEdit;
    const TLineCase cases[] = {
        {u"C1:E1", Insert, 3, 1, u"D1:F1"},
        {u"C1:E1", Insert, 5, 1, u"C1:F1"},
        {u"C1:E1", Insert, 6, 1, u"C1:E1"},
        {u"C1:E1", Delete, 5, 2, u"C1:D1"},
        {u"C1:E1", Delete, 3, 3, u"#REF!"},
        {u"C1:E1", Move, 7, 4, u"C1:F1"},
        {u"C1:E1", Move, 3, 8, u"C1:D1"},
        {u"1:1", Delete, 2, 3, u"1:1"}, // whole rows keep every column
        {u"C:E", Delete, 3, 3, u"#REF!"},
    };
    CheckLineCases(false, cases);
}

// The sum reaches a value typed later into a row inserted inside its range, and two areas that
// become one rectangle both keep working.
TEST(FormulaLines, AreasStayLiveAfterTheyFollowedRows)
{
    TTestSheet sheet;
    sheet.Grid.SetRowCount(20);
    sheet.Enter(u"A3", u"1");
    sheet.Enter(u"A5", u"2");
    sheet.Enter(u"A6", u"4");
    sheet.Enter(u"D1", u"=SUM(A3:A5)");
    sheet.Enter(u"E1", u"=SUM(A3:A6)");
    sheet.Grid.InsertRows(4, 1); // A3:A6 and A3:A7
    sheet.Enter(u"A4", u"8");     // the new row A4
    EXPECT_EQ(sheet.Text(u"D1"), u"11");
    EXPECT_EQ(sheet.Text(u"E1"), u"15");

    sheet.Grid.DeleteRows(7, 1); // both become A3:A6
    EXPECT_EQ(sheet.At(u"D1").GetFormula(), u"SUM(A3:A6)");
    EXPECT_EQ(sheet.At(u"E1").GetFormula(), u"SUM(A3:A6)");
    EXPECT_EQ(sheet.Text(u"E1"), u"11");
    sheet.Enter(u"F1", u"=SUM(A3:A6)");
    sheet.Enter(u"A3", u"16");
    for (int col : {3, 4, 5}) EXPECT_EQ(sheet.Text(col + 1, 1), u"26") << "column " << col;

    for (int col : {3, 4, 5}) sheet.Enter(col + 1, 1, u"");
    EXPECT_EQ(sheet.Formulas().Areas().Count(), 0u);
}

// Deleting a row through the grid: the formula reading a cell of it reads "#REF!", the one
// reading a range across it sums what is left, each recalculated once, and their texts show
// where their references went.
TEST(FormulaLines, DeletingReferencedRowsGivesRefErrors)
{
    TTestSheet sheet;
    sheet.Grid.SetRowCount(20);
    sheet.Grid.SetColCount(20);
    sheet.Enter(u"A1", u"1");
    sheet.Enter(u"A2", u"2");
    sheet.Enter(u"A3", u"4");
    sheet.Enter(u"A6", u"8");
    sheet.Enter(u"B6", u"=A2*10+A6");
    sheet.Enter(u"C6", u"=SUM(A1:A3)+A6");
    sheet.Enter(u"D6", u"=B6+1");
    sheet.Changes.clear();

    sheet.Grid.DeleteRows(2, 1); // the row of A2: the formulas move up to row 5
    EXPECT_EQ(sheet.At(u"B5").GetFormula(), u"#REF!*10+A5");
    EXPECT_EQ(sheet.Text(u"B5"), u"#REF!");
    EXPECT_EQ(sheet.At(u"C5").GetFormula(), u"SUM(A1:A2)+A5");
    EXPECT_EQ(sheet.Text(u"C5"), u"13");
    EXPECT_EQ(sheet.At(u"D5").GetFormula(), u"B5+1");
    EXPECT_EQ(sheet.Text(u"D5"), u"#REF!");
    for (int col : {1, 2, 3}) EXPECT_EQ(sheet.ChangesOf(col + 1, 5), 1) << "column " << col;
    EXPECT_EQ(sheet.Graph.PendingCount(), 0u);

    sheet.Grid.DeleteColumns(1, 1); // column A
    EXPECT_EQ(sheet.At(u"B5").GetFormula(), u"SUM(#REF!)+#REF!");
    EXPECT_EQ(sheet.Text(u"B5"), u"#REF!");
    EXPECT_EQ(sheet.Formulas().Areas().Count(), 0u);
}

} // namespace
