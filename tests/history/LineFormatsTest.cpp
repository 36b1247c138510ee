// Formatting whole rows, whole columns and the whole sheet: kept by the lines, not by a cell per
// position, shown by every position of the lines, carried by structural edits and undone as
// one step.
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const TGdGridStyle& StyleAt(TTestSheet& s, int col, int row, TGdStyleGroup group)
{
    return TGdLineFormats(s.Grid).StyleAt(col, row, group);
}

bool BoldAt(TTestSheet& s, int col, int row) { return TGdLineFormats(s.Grid).FontAt(col, row).GetStyle().Contains(fsBold); }

TGdGridHorzAlign AlignAt(TTestSheet& s, int col, int row) { return StyleAt(s, col, row, TGdStyleGroup::sgAlignment).GetHorzAlign(); }

TColor FillAt(TTestSheet& s, int col, int row) { return StyleAt(s, col, row, TGdStyleGroup::sgBackground).GetBgColor(); }

} // namespace

// The start-up sheet's size: Ctrl+A and bold touch the lines and the cells that exist, nothing else.
TEST(LineFormats, WholeSheetFormatCostsTheStoredCells)
{
    TTestSheet s(257, 65537);
    for (int i = 0; i < 1000; ++i) s.At(1 + (i * 37) % 256, 1 + (i * 6553) % 65536).SetAsFloat(i);
    const std::size_t cells = s.Grid.GetCellStore().CellCount();
    TGdGridSelection& selection = s.Grid.GetSelection();
    selection.SelectAll();
    selection.SetBold(true);
    selection.SetHorzAlign(TGdGridHorzAlign::haCenter);
    selection.SetBgColor(0x00FFFF);
    EXPECT_EQ(s.Grid.GetCellStore().CellCount(), cells);
    EXPECT_EQ(s.History.ListUndo().size(), 3u);
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 1}, {256, 65536}, {38, 6554}, {100, 40000}}) {
        EXPECT_TRUE(BoldAt(s, col, row)) << col << "," << row;
        EXPECT_EQ(AlignAt(s, col, row), TGdGridHorzAlign::haCenter);
        EXPECT_EQ(FillAt(s, col, row), 0x00FFFFu);
    }
    EXPECT_FALSE(BoldAt(s, 0, 5)) << "the row headers keep the grid's font";
}

// What a position shows after lines were formatted one after the other: the later format wins
// where a row and a column meet, and a cell's own attributes of the same kind follow the line.
TEST(LineFormats, TheLaterLineFormatWinsWhereLinesMeet)
{
    struct TCase {
        const char* Name;
        std::function<void(TTestSheet&)> Steps;
        int Col, Row;
        TColor Fill;
    };
    const auto fillColumns = [](TTestSheet& s, int from, int to, TColor color) {
        s.Grid.GetSelection().SelectColumns(from, to);
        s.Grid.GetSelection().SetBgColor(color);
    };
    const auto fillRows = [](TTestSheet& s, int from, int to, TColor color) {
        s.Grid.GetSelection().SelectRows(from, to);
        s.Grid.GetSelection().SetBgColor(color);
    };
    const TCase cases[] = {
        {"column alone", [&](TTestSheet& s) { fillColumns(s, 2, 2, 0x0000FF); }, 2, 9, 0x0000FF},
        {"row after column", [&](TTestSheet& s) { fillColumns(s, 2, 2, 0x0000FF); fillRows(s, 3, 3, 0x00FF00); }, 2, 3, 0x00FF00},
        {"row after column, elsewhere in the column", [&](TTestSheet& s) { fillColumns(s, 2, 2, 0x0000FF); fillRows(s, 3, 3, 0x00FF00); }, 2, 4, 0x0000FF},
        {"column after row", [&](TTestSheet& s) { fillRows(s, 3, 3, 0x00FF00); fillColumns(s, 2, 2, 0x0000FF); }, 2, 3, 0x0000FF},
        {"column after row, elsewhere in the row", [&](TTestSheet& s) { fillRows(s, 3, 3, 0x00FF00); fillColumns(s, 2, 2, 0x0000FF); }, 5, 3, 0x00FF00},
        {"own fill then column", [&](TTestSheet& s) { s.At(2, 5).SetColor(0xFF0000); fillColumns(s, 2, 2, 0x0000FF); }, 2, 5, 0x0000FF},
        {"column then own fill", [&](TTestSheet& s) { fillColumns(s, 2, 2, 0x0000FF); s.At(2, 5).SetColor(0xFF0000); }, 2, 5, 0xFF0000},
        {"sheet then row", [&](TTestSheet& s) { s.Grid.GetSelection().SelectAll(); s.Grid.GetSelection().SetBgColor(0x0000FF); fillRows(s, 3, 3, 0x00FF00); }, 7, 3, 0x00FF00},
    };
    for (const TCase& c : cases) {
        TTestSheet s(10, 12);
        c.Steps(s);
        EXPECT_EQ(FillAt(s, c.Col, c.Row), c.Fill) << c.Name;
    }
}

// A cell typed into a formatted line takes the line's format; one with its own font of the
// same kind takes the change too.
TEST(LineFormats, CellsOfFormattedLinesFollowThem)
{
    TTestSheet s(10, 12);
    TGdFont italic = s.Grid.GetFont();
    italic.SetStyle({fsItalic});
    s.At(3, 2).SetFont(italic);
    s.Grid.GetSelection().SelectColumns(3, 3);
    s.Grid.GetSelection().SetBold(true);
    s.Grid.GetSelection().SetFormatString(u"0.00");
    s.Enter(3, 7, u"5");
    EXPECT_EQ(s.Text(3, 7), u"5.00");
    EXPECT_TRUE(s.At(3, 7).GetFont().GetStyle().Contains(fsBold));
    EXPECT_TRUE(s.At(3, 7).GetParentFont()) << "it follows the column rather than copying it";
    EXPECT_EQ(s.At(3, 2).GetFont().GetStyle(), TFontStyles({fsItalic, fsBold}));
    EXPECT_FALSE(BoldAt(s, 4, 7));
}

// Each whole-line format, undone and redone as one step, with cells in the lines and around them.
TEST(LineFormats, WholeLineFormatsUndoAndRedoAsOneStep)
{
    struct TCase {
        const char* Name;
        std::function<void(TGdGridSelection&)> Select;
        std::function<void(TGdGridSelection&)> Format;
    };
    const std::function<void(TGdGridSelection&)> columns = [](TGdGridSelection& s) { s.SelectColumns(2, 4); };
    const std::function<void(TGdGridSelection&)> rows = [](TGdGridSelection& s) { s.SelectRows(3, 5); };
    const std::function<void(TGdGridSelection&)> all = [](TGdGridSelection& s) { s.SelectAll(); };
    const TCase cases[] = {
        {"bold columns", columns, [](TGdGridSelection& s) { s.SetBold(true); }},
        {"font size of rows", rows, [](TGdGridSelection& s) { s.SetFontSize(16); }},
        {"font name of the sheet", all, [](TGdGridSelection& s) { s.SetFontName("黑体"); }},
        {"fill of rows", rows, [](TGdGridSelection& s) { s.SetBgColor(0x00FF00); }},
        {"alignment of columns", columns, [](TGdGridSelection& s) { s.SetHorzAlign(TGdGridHorzAlign::haRight); }},
        {"number format of the sheet", all, [](TGdGridSelection& s) { s.SetFormatString(u"0%"); }},
        {"locking rows", rows, [](TGdGridSelection& s) { s.SetLocked(true); }},
        {"all borders of columns", columns, [](TGdGridSelection& s) { s.SetBorders(15, 1, 0, true, true); }},
        {"outer border of rows", rows, [](TGdGridSelection& s) { s.SetBorders(15, 2, 0xFF, false, false); }},
        {"outer border of the sheet", all, [](TGdGridSelection& s) { s.SetBorders(15, 1, 0, false, false); }},
    };
    for (const TCase& c : cases) {
        TTestSheet s(8, 10);
        s.Enter(3, 4, u"12");
        s.Enter(6, 8, u"text");
        s.At(1, 4).SetColor(0xFF);
        s.Grid.GetSelection().SelectColumns(6, 6);
        s.Grid.GetSelection().SetItalic(true); // an earlier column format under the rows
        c.Select(s.Grid.GetSelection());
        const std::size_t steps = s.History.ListUndo().size();
        ExpectUndoRedoRoundTrip(s, [&] { c.Format(s.Grid.GetSelection()); }, c.Name);
        EXPECT_EQ(s.History.ListUndo().size(), steps + 1) << c.Name;
    }
}

// Borders of whole columns: the lines between columns and rows come from the column formats; the
// outer top and bottom lines only at the first and last rows.
TEST(LineFormats, OuterBorderOfWholeColumnsStaysAtTheEdges)
{
    TTestSheet s(8, 10);
    s.Grid.GetSelection().SelectColumns(2, 3);
    s.Grid.GetSelection().SetBorders(15, 1, 0, false, false);
    const auto line = [&](int col, int row, int slot) { return StyleAt(s, col, row, TGdStyleGroup::sgBorders).GetBorderStyle(slot) != 0; };
    EXPECT_TRUE(line(2, 5, 0)) << "left of the first column";
    EXPECT_FALSE(line(2, 5, 2)) << "no line between the columns";
    EXPECT_TRUE(line(3, 5, 2)) << "right of the last column";
    EXPECT_FALSE(line(2, 5, 1));
    EXPECT_TRUE(line(2, 1, 1)) << "top of the first row";
    EXPECT_TRUE(line(3, 9, 3)) << "bottom of the last row";
    EXPECT_TRUE(line(3, 9, 2)) << "the edge cell keeps the column's side";
}

// Inserting, deleting and moving lines carries their formats; undoing a deletion brings them back.
TEST(LineFormats, StructuralEditsCarryLineFormats)
{
    TTestSheet s(8, 12);
    s.Grid.GetSelection().SelectRows(4, 4);
    s.Grid.GetSelection().SetBold(true);
    s.Grid.GetSelection().SelectColumns(3, 3);
    s.Grid.GetSelection().SetBgColor(0x00FF00);
    s.Grid.InsertRows(2, 2);
    s.Grid.InsertColumns(1, 1);
    EXPECT_TRUE(BoldAt(s, 5, 6));
    EXPECT_FALSE(BoldAt(s, 5, 4));
    EXPECT_EQ(FillAt(s, 4, 9), 0x00FF00u);
    ExpectUndoRedoRoundTrip(s, [&] { s.Grid.DeleteRows(6, 1); }, "deleting the bold row");
    EXPECT_FALSE(BoldAt(s, 5, 6));
    ExpectUndoRedoRoundTrip(s, [&] { s.Grid.DeleteColumns(4, 1); }, "deleting the filled column");
    EXPECT_NE(FillAt(s, 4, 9), 0x00FF00u);
}

// The format dialog reads a whole-line selection by its lines: one value where the lines and the
// stored cells agree, none where an empty position of another line differs.
TEST(LineFormats, EmptyPositionsReadAsTheirLines)
{
    TTestSheet s(8, 10);
    s.Grid.GetSelection().SelectColumns(2, 3);
    s.Grid.GetSelection().SetHorzAlign(TGdGridHorzAlign::haCenter);
    const TGdLineFormats lines(s.Grid);
    const auto styles = [&](const TRect& rect) { return lines.EmptyPositionStyles({rect}, TGdStyleGroup::sgAlignment); };
    ASSERT_EQ(styles({2, 1, 3, 9}).size(), 1u);
    EXPECT_EQ(styles({2, 1, 3, 9}).front()->GetHorzAlign(), TGdGridHorzAlign::haCenter);
    EXPECT_EQ(styles({2, 1, 4, 9}).size(), 2u) << "column D has the default";
    for (int row = 1; row <= 9; ++row) s.At(4, row).ChangeStyle([](TGdGridStyle& style) { style.SetHorzAlign(TGdGridHorzAlign::haRight); });
    EXPECT_EQ(styles({2, 1, 4, 9}).size(), 1u) << "every position of D holds a cell";
    EXPECT_EQ(styles({5, 1, 5, 9}).front(), &DefaultStyle());
}
