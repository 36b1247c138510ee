/*
 * Tests sorting the rows of a grid. Fill writes a sheet of case strings below one header row, with
 * Put turning each string into no cell, a styled empty cell, a text or a number. MarkRows then
 * gives every row a height of 20 plus its index, so after a sort RowOrder reads where each row
 * came from. The cases cover the order rules, bands of rows, merges, bad keys, the comparison
 * hook, the undo history and failing comparisons, and TBubbleOracle restates the order as a bubble
 * sort that random sheets must match.
 */
#include "support/GridState.h"
#include "support/TestGrid.h"
#include "support/TestSheet.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// A position's content as a case writes it: "" no cell, "~" a cell with only a style, "'text" a
// text, anything else a number.
void Put(TGdCustomGrid& grid, int col, int row, const std::string& content)
{
    // An empty string makes no cell at all, which the sort treats differently from a styled empty
    // cell.
    if (content.empty()) return;
    // Cells creates the cell at the position if there is none.
    TGdCell& cell = grid.Cells(col, row);
    if (content == "~")
        cell.SetColor(0x00FF00);
    else if (content[0] == '\'')
        cell.SetAsWideString(Utf8ToWide(content.substr(1)));
    else
        cell.SetAsFloat(std::stod(content));
}

// Each row gets a height of its own, so the order of the heights tells where every row went.
void MarkRows(TGdCustomGrid& grid)
{
    // Row 0, the header, gets 20 and row 3 gets 23; heights travel with their rows when a sort
    // reorders them.
    for (int row = 0; row < grid.GetRowCount(); ++row) grid.SetRowHeight(row, 20 + row);
}

std::vector<int> RowOrder(const TGdCustomGrid& grid)
{
    std::vector<int> order;
    // After a sort, a value of 2 at position 1 means the row now at 1 was row 2 before.
    for (int row = 0; row < grid.GetRowCount(); ++row) order.push_back(grid.GetRowHeights(row) - 20);
    return order;
}

// Rows 1.. of a grid with one header row and one column of headers, and columns 1.. as given.
void Fill(TGdCustomGrid& grid, const std::vector<std::vector<std::string>>& rows)
{
    // One header row plus the case rows; five columns give data columns 1 to 4.
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    grid.SetColCount(5);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            Put(grid, static_cast<int>(col) + 1, static_cast<int>(row) + 1, rows[row][col]);
    // Marking comes after filling so the heights record each row's place before any sort.
    MarkRows(grid);
}

struct TSortCase {
    const char* Name;
    std::vector<std::vector<std::string>> Rows;
    // Columns used as keys, most important first.
    std::vector<int> Keys;
    bool Ascending;
    // Row1 and Row2 bound the band passed to SortRows, in either order.
    int Row1;
    int Row2; // -1: every data row
    std::vector<int> Expected; // where each row now stands came from, header row first
};

} // namespace

TEST(SortRows, EdgeCases)
{
    // Worked example, "ascending": the rows hold 3, 1, 2, so sorted the first data row is old row
    // 2, then 3, then 1, giving {0, 2, 3, 1}. A row with no key cell but other content is not
    // empty: it sorts before every value ascending and after them descending. An empty row, or one
    // of only styled cells, goes to the bottom in both directions. Equal keys, 0 and -0 included,
    // keep their order, and a number met with a text compares as text.
    const std::vector<TSortCase> cases = {
        {"ascending", {{"3"}, {"1"}, {"2"}}, {1}, true, 0, -1, {0, 2, 3, 1}},
        {"descending", {{"3"}, {"1"}, {"2"}}, {1}, false, 0, -1, {0, 1, 3, 2}},
        {"equal keys keep their order", {{"1", "'a"}, {"0"}, {"1", "'b"}}, {1}, true, 0, -1, {0, 2, 1, 3}},
        {"equal keys keep their order descending", {{"1", "'a"}, {"0"}, {"1", "'b"}}, {1}, false, 0, -1, {0, 1, 3, 2}},
        {"no key value sorts first", {{"2"}, {"", "'x"}, {"1"}}, {1}, true, 0, -1, {0, 2, 3, 1}},
        {"no key value sorts last descending", {{"2"}, {"", "'x"}, {"1"}}, {1}, false, 0, -1, {0, 1, 3, 2}},
        {"an empty row goes to the bottom", {{"2"}, {}, {"1"}}, {1}, true, 0, -1, {0, 3, 1, 2}},
        {"an empty row goes to the bottom descending", {{"1"}, {}, {"2"}}, {1}, false, 0, -1, {0, 3, 1, 2}},
        {"a row of styled cells is empty", {{"2"}, {"~", "~"}, {"1"}}, {1}, true, 0, -1, {0, 3, 1, 2}},
        {"a missing cell before an empty one", {{"~", "'x"}, {"", "'y"}}, {1}, true, 0, -1, {0, 2, 1}},
        {"numbers by value", {{"10"}, {"9"}}, {1}, true, 0, -1, {0, 2, 1}},
        {"negative numbers and zeros", {{"0"}, {"-0.5"}, {"-3"}, {"2"}, {"-0"}}, {1}, true, 0, -1, {0, 3, 2, 1, 5, 4}},
        {"texts alike in their first bytes", {{"'abcdefgz"}, {"'abcdefga"}, {"'abcdefg"}}, {1}, true, 0, -1, {0, 3, 2, 1}},
        {"texts by their bytes", {{"'9"}, {"'10"}}, {1}, true, 0, -1, {0, 2, 1}},
        {"a number and a text as texts", {{"9"}, {"'10x"}}, {1}, true, 0, -1, {0, 2, 1}},
        {"upper before lower case", {{"'b"}, {"'B"}}, {1}, true, 0, -1, {0, 2, 1}},
        {"Chinese in the code page's order", {{"'中"}, {"'啊"}}, {1}, true, 0, -1, {0, 2, 1}},
        {"the second key breaks ties", {{"1", "'b"}, {"1", "'a"}, {"0", "'c"}}, {1, 2}, true, 0, -1, {0, 3, 2, 1}},
        {"keys in the order given", {{"1", "'b"}, {"2", "'a"}}, {2, 1}, true, 0, -1, {0, 2, 1}},
        {"no keys: only empty rows move", {{}, {"2"}, {"1"}}, {}, true, 0, -1, {0, 2, 3, 1}},
        {"a band", {{"3"}, {"2"}, {"1"}}, {1}, true, 2, 3, {0, 1, 3, 2}},
        {"a backward band", {{"3"}, {"2"}, {"1"}}, {1}, true, 3, 2, {0, 1, 3, 2}},
        {"a band into the header starts below it", {{"3"}, {"2"}, {"1"}}, {1}, true, 0, 2, {0, 2, 1, 3}},
        {"a band past the rows ends at the last one", {{"3"}, {"2"}, {"1"}}, {1}, true, 2, 99, {0, 1, 3, 2}},
    };
    for (const TSortCase& c : cases) {
        TTestGrid grid;
        Fill(grid, c.Rows);
        // A Row2 of -1 sorts every data row through SortByColumns; any other value sends the band
        // to SortRows.
        if (c.Row2 < 0)
            grid.SortByColumns(c.Keys, c.Ascending);
        else
            grid.SortRows(c.Keys, c.Ascending, c.Row1, c.Row2);
        // The case name in the message tells which case failed, since the loop sets no trace.
        EXPECT_EQ(RowOrder(grid), c.Expected) << c.Name;
    }
}

TEST(SortRows, ColumnRangesAndSingleColumns)
{
    TTestGrid grid;
    Fill(grid, {{"1", "2"}, {"1", "1"}, {"0", "3"}});
    // The rows hold (1, 2), (1, 1), (0, 3); by B first they become old rows 2, 1, 3.
    grid.SortColumnRange(2, 1, true, 1, 3); // keys B, then A
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 2, 1, 3}));
    // SortColumns(1, 2) orders by A and then B here: (0, 3), (1, 1), (1, 2), which are old rows 3,
    // 2, 1.
    grid.SortColumns(1, 2, true);
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 3, 2, 1}));
    // B descending gives 3, 2, 1, which are old rows 3, 1, 2.
    grid.SortColumn(2, false);
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 3, 1, 2}));
}

TEST(SortRows, CellsHeightsHidingAndPropertiesTravelWithTheirRows)
{
    TTestGrid grid;
    Fill(grid, {{"2", "'two"}, {"1", "'one"}});
    // The cell holding "two" is kept by address to check that the sort moves the cell object
    // rather than making a new one.
    TGdCell& two = *grid.FindCell(2, 1);
    // Hidden, page break and an own cell class are set on data row 1, the row holding 2, which
    // sorts to row 2.
    grid.SetRowVisible(1, false);
    grid.Rows(1).SetPageBreak(true);
    grid.SetCellClass(3, 1, &CellClassOf<TGdCell>());
    grid.SortColumn(1, true);
    EXPECT_EQ(grid.FindCell(2, 2), &two);
    EXPECT_EQ(two.GetRow(), 2);
    EXPECT_EQ(two.GetRefName(), "B2");
    EXPECT_FALSE(grid.GetRowVisible(2));
    EXPECT_TRUE(grid.GetRowVisible(1));
    // Row 1's mark was 21, and it now stands as row 2's stored height.
    EXPECT_EQ(grid.GetRowHeightList().GetStoredHeight(2), 21);
    EXPECT_TRUE(grid.Rows(2).GetPageBreak());
    EXPECT_EQ(grid.Rows(2).GetRowIndex(), 2);
    EXPECT_EQ(grid.GetOwnCellClass(3, 2), &CellClassOf<TGdCell>());
    // The class does not stay behind at the old row.
    EXPECT_EQ(grid.GetOwnCellClass(3, 1), nullptr);
    EXPECT_EQ(grid.FindCell(2, 1)->GetText(), u"one");
}

TEST(SortRows, AMergeOnTheRowsRefusesTheSort)
{
    TTestSheet sheet(6, 6);
    TGdCustomGrid& grid = sheet.Grid;
    Fill(grid, {{"3"}, {"2"}, {"1"}});
    // C2:D2 lies on row 2, off the key column, yet the sort still refuses.
    grid.MergeCells({3, 2, 4, 2}); // outside the key column, on one of the rows
    const int steps = sheet.History.GetCount();
    const std::vector<std::string> before = GridState(grid);
    try {
        grid.SortColumn(1, true);
        ADD_FAILURE() << "sorted across a merge";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"该操作不允许有合并单元格");
    }
    EXPECT_EQ(GridState(grid), before);
    EXPECT_EQ(sheet.History.GetCount(), steps);
    grid.SplitCells({3, 2, 4, 2});
    // With the merge on row 1 instead, a band of rows 2 and 3 does not touch it and sorts: 2 and 1
    // swap.
    grid.MergeCells({3, 1, 4, 1});
    grid.SortRows(std::vector<int>{1}, true, 2, 3); // rows clear of the merge
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 1, 3, 2}));
}

TEST(SortRows, KeysBeyondTheGridAreRefused)
{
    TTestGrid grid;
    Fill(grid, {{"2"}, {"1"}});
    // A negative key and one past GdMaxClientCols both throw EGdRangeError before any row moves.
    EXPECT_THROW(grid.SortByColumns(std::vector<int>{-1}, true), EGdRangeError);
    EXPECT_THROW(grid.SortColumn(GdMaxClientCols + 1, true), EGdRangeError);
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 1, 2}));
}

TEST(SortRows, CompareRowsAsTheCellsCompare)
{
    TTestGrid grid;
    // Row 2's B position stays without a cell, since Put writes nothing for an empty string; row 3
    // holds only the text x in A.
    Fill(grid, {{"1", "'a"}, {"1", ""}, {"'x"}});
    const std::vector<int> keys{1, 2};
    EXPECT_EQ(grid.CompareRows(keys, 1, 2), 1) << "only the first row has a B cell";
    EXPECT_EQ(grid.CompareRows(keys, 2, 1), -1);
    EXPECT_EQ(grid.CompareRows(keys, 1, 1), 0);
    EXPECT_LT(grid.CompareRows(keys, 1, 3), 0) << "\"1\" before \"x\"";
    EXPECT_EQ(grid.CompareRows({}, 1, 3), 0);
    // Rows 5 and 6 lie past the four rows and compare equal.
    EXPECT_EQ(grid.CompareRows(keys, 5, 6), 0) << "no cells at all";
    std::vector<std::string> calls;
    // The hook is asked once per key, in key order, with both rows and the key column; a 0 passes
    // on to the next key and any other value is returned as it is, -7 here.
    grid.OnSortRowCompare = [&calls](TGdCustomGrid&, int row1, int row2, int col) {
        calls.push_back(std::to_string(row1) + std::to_string(row2) + std::to_string(col));
        return col == 1 ? 0 : -7;
    };
    EXPECT_EQ(grid.CompareRows(keys, 3, 1), -7);
    EXPECT_EQ(calls, (std::vector<std::string>{"311", "312"}));
}

TEST(SortRows, ExchangeRows)
{
    TTestSheet sheet(4, 6);
    TGdCustomGrid& grid = sheet.Grid;
    Fill(grid, {{"1"}, {"2"}, {"3"}, {"4"}});
    // The exchange runs inside ExpectUndoRedoRoundTrip, and its effect is checked once that
    // returns.
    ExpectUndoRedoRoundTrip(sheet, [&] { grid.ExchangeRows(1, 4); });
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 4, 2, 3, 1}));
    EXPECT_EQ(grid.FindCell(1, 4)->GetText(), u"1");
    // Row 5 does not exist in a grid of five rows (0 to 4), and -1 is out of range too; both throw
    // and leave the order as it was.
    EXPECT_THROW(grid.ExchangeRows(1, 5), EGdRangeError);
    EXPECT_THROW(grid.ExchangeRows(-1, 2), EGdRangeError);
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 4, 2, 3, 1}));
}

TEST(SortRows, ASortIsOneStepOfTheHistory)
{
    TTestSheet sheet(4, 6);
    TGdCustomGrid& grid = sheet.Grid;
    // Rows 3, 1, 2, empty, 0 sort to 0, 1, 2, 3 with the empty row last, which are old rows 5, 2,
    // 3, 1, 4.
    Fill(grid, {{"3"}, {"1"}, {"2"}, {}, {"0"}});
    const int steps = sheet.History.GetCount();
    ExpectUndoRedoRoundTrip(sheet, [&] { grid.SortColumn(1, true); });
    EXPECT_EQ(sheet.History.GetCount(), steps + 1);
    // The whole sort is one history step, under the name checked here.
    EXPECT_EQ(sheet.History.ListUndo().front(), u"排序");
    EXPECT_EQ(RowOrder(grid), (std::vector<int>{0, 5, 2, 3, 1, 4}));
    // A sort that moves no row records no step.
    grid.SortColumn(1, true); // already in order: nothing to record
    EXPECT_EQ(sheet.History.GetCount(), steps + 1);
}

TEST(SortRows, InconsistentComparisonsStillGiveAPermutation)
{
    // A fixed seed keeps the run repeatable.
    std::mt19937 random(7);
    TTestGrid grid;
    std::vector<std::vector<std::string>> rows(300, std::vector<std::string>{"1"});
    Fill(grid, rows);
    // The hook answers at random, INT_MIN and INT_MAX included, so no consistent order exists; the
    // sort must still end with every row present once.
    grid.OnSortRowCompare = [&random](TGdCustomGrid&, int, int, int) {
        const int answers[] = {-1, 0, 1, INT_MIN, INT_MAX};
        return answers[random() % 5];
    };
    for (const bool ascending : {true, false}) {
        grid.SortColumn(1, ascending);
        std::vector<int> order = RowOrder(grid);
        // Sorted, the row order must be exactly 0 to 300, each original row once.
        std::sort(order.begin(), order.end());
        for (int row = 0; row < static_cast<int>(order.size()); ++row) ASSERT_EQ(order[static_cast<std::size_t>(row)], row);
    }
}

TEST(SortRows, AThrowingComparisonMovesNothing)
{
    TTestSheet sheet(4, 40);
    TGdCustomGrid& grid = sheet.Grid;
    std::vector<std::vector<std::string>> rows;
    // 39 data rows holding 39 down to 1, so the sort needs many comparisons and the 50th is
    // reached.
    for (int i = 0; i < 39; ++i) rows.push_back({std::to_string(39 - i)});
    Fill(grid, rows);
    const int steps = sheet.History.GetCount();
    const std::vector<std::string> before = GridState(grid);
    int calls = 0;
    grid.OnSortRowCompare = [&calls](TGdCustomGrid& sender, int row1, int row2, int col) {
        // The 50th comparison throws partway through the sort; before that the hook compares the
        // key cells, all of which exist.
        if (++calls == 50) throw EGdError(u"比较失败");
        return sender.FindCell(col, row1)->Compare(*sender.FindCell(col, row2));
    };
    EXPECT_THROW(grid.SortColumn(1, true), EGdError);
    // The failed sort leaves the grid as it was and adds no history step.
    EXPECT_EQ(GridState(grid), before);
    EXPECT_EQ(sheet.History.GetCount(), steps);
}

namespace {

// The sort as repeated exchanges of neighbouring rows, kept here as the reference the grid's sort
// must agree with wherever the comparison is an order.
class TBubbleOracle {
public:
    // A position's content: kind 0 no cell, 1 a styled empty cell, 2 a number (with its text),
    // 3 a text.
    struct TValue {
        int Kind = 0;
        double Number = 0;
        std::string Text; // in the code page
    };
    using TRow = std::vector<TValue>;

    static bool IsEmpty(const TRow& row)
    {
        // A row is empty when no position holds a number or a text; styled cells alone do not
        // count.
        return std::all_of(row.begin(), row.end(), [](const TValue& value) { return value.Kind < 2; });
    }

    static int Compare(const TValue& a, const TValue& b)
    {
        // A missing cell comes before any present one, a styled empty cell included, and two
        // missing ones are equal.
        if (a.Kind == 0 || b.Kind == 0) return (a.Kind != 0) - (b.Kind != 0);
        // Two numbers compare by value, so 9 comes before 10 and 0 equals -0.
        if (a.Kind == 2 && b.Kind == 2) return a.Number < b.Number ? -1 : a.Number > b.Number;
        // Every other pair compares texts byte by byte, a number by its own text and a styled cell
        // by its empty text, which comes first.
        const int order = a.Text.compare(b.Text);
        return order < 0 ? -1 : order > 0;
    }

    static int CompareRows(const TRow& a, const TRow& b, const std::vector<int>& keys)
    {
        for (const int key : keys)
            if (const int order = Compare(a[static_cast<std::size_t>(key)], b[static_cast<std::size_t>(key)])) return order;
        return 0;
    }

    // Rows by grid index; sorts Top..Bottom in place.
    static void Sort(std::vector<int>& ids, const std::vector<TRow>& data, const std::vector<int>& keys, bool ascending,
                     int top, int bottom)
    {
        // Descending flips the sign of each comparison, so equal rows never exchange and keep
        // their order in both directions.
        const int multiplier = ascending ? 1 : -1;
        // Each pass carries the smallest remaining row up to row top + pass, and bottom - top + 1
        // passes cover the band.
        for (int pass = 0; pass <= bottom - top; ++pass)
            for (int r = bottom; r >= top + pass + 1; --r) {
                const TRow& lower = data[static_cast<std::size_t>(ids[static_cast<std::size_t>(r)])];
                const TRow& upper = data[static_cast<std::size_t>(ids[static_cast<std::size_t>(r - 1)])];
                bool exchange;
                // An empty row only ever moves down past a non-empty one, which sends empty rows
                // to the bottom in both directions; two empty rows never exchange.
                if (IsEmpty(lower) || IsEmpty(upper))
                    exchange = IsEmpty(upper) && !IsEmpty(lower);
                else
                    exchange = CompareRows(lower, upper, keys) * multiplier < 0;
                if (exchange) std::swap(ids[static_cast<std::size_t>(r)], ids[static_cast<std::size_t>(r - 1)]);
            }
    }
};

} // namespace

// Random sheets of numbers, Chinese and Latin texts (none starting like a number, so the
// comparison is an order), missing and styled empty cells and empty rows, sorted by one or two
// keys in both directions over random bands, forward, backward and reaching into the headers.
TEST(SortRows, AgreesWithRepeatedNeighbourExchanges)
{
    // Each number carries the text it was written with, which the oracle uses when a number meets
    // a text.
    const std::vector<std::pair<std::string, double>> numbers = {{"-3", -3}, {"0", 0}, {"2.5", 2.5}, {"9", 9}, {"10", 10}, {"100", 100}};
    const std::vector<std::string> texts = {"甲", "乙", "中", "啊", "中文", "啊啊", "Abc", "abc", "B", "b"};
    std::mt19937 random(2024);
    const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int round = 0; round < 300; ++round) {
        TTestGrid grid;
        // Half the rounds use two header rows.
        if (pick(2)) grid.SetFixedRowCount(2);
        // At least one data row and at most 30.
        const int rowCount = grid.GetFixedRowCount() + 1 + pick(30);
        grid.SetRowCount(rowCount);
        grid.SetColCount(4);
        // Indexed by grid row with four positions; column 0 and header rows keep Kind 0.
        std::vector<TBubbleOracle::TRow> data(static_cast<std::size_t>(rowCount), TBubbleOracle::TRow(4));
        for (int row = grid.GetFixedRowCount(); row < rowCount; ++row) {
            // About one row in six is left with no cells.
            if (pick(6) == 0) continue; // an empty row
            for (int col = 1; col < 4; ++col) {
                TBubbleOracle::TValue& value = data[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                // About one position in five gets no cell or a styled empty one, the rest a number
                // or a text.
                value.Kind = pick(5) == 0 ? pick(2) : 2 + pick(2);
                if (value.Kind == 1) {
                    Put(grid, col, row, "~");
                } else if (value.Kind == 2) {
                    const auto& [text, number] = numbers[static_cast<std::size_t>(pick(static_cast<int>(numbers.size())))];
                    value.Number = number;
                    value.Text = text;
                    Put(grid, col, row, text);
                } else if (value.Kind == 3) {
                    const std::string& text = texts[static_cast<std::size_t>(pick(static_cast<int>(texts.size())))];
                    // The oracle compares the text as converted to the code page by Utf8ToAnsi,
                    // while the grid receives it through Put.
                    value.Text = Utf8ToAnsi(text);
                    Put(grid, col, row, "'" + text);
                }
            }
        }
        MarkRows(grid);
        // Key column 3 and keys in both orders are drawn too.
        const std::vector<std::vector<int>> keyChoices = {{1}, {2}, {1, 2}, {2, 1}, {3, 1}};
        const std::vector<int> keys = keyChoices[static_cast<std::size_t>(pick(static_cast<int>(keyChoices.size())))];
        const bool ascending = pick(2) == 0;
        // Bounds from 0 to rowCount + 1 reach into the headers and past the last row, and either
        // bound may be the larger.
        const int row1 = pick(rowCount + 2);
        const int row2 = pick(rowCount + 2);

        std::vector<int> expected(static_cast<std::size_t>(rowCount));
        for (int row = 0; row < rowCount; ++row) expected[static_cast<std::size_t>(row)] = row;
        // The band the grid should sort runs from the first data row at the earliest to the last
        // row at the latest; if nothing is left, every row stays in place.
        const int top = std::max(std::min(row1, row2), grid.GetFixedRowCount());
        const int bottom = std::min(std::max(row1, row2), rowCount - 1);
        if (top <= bottom) TBubbleOracle::Sort(expected, data, keys, ascending, top, bottom);

        // The grid gets the raw bounds, so the clamping above is what its own handling must match.
        grid.SortRows(keys, ascending, row1, row2);
        ASSERT_EQ(RowOrder(grid), expected) << "round " << round << ", rows " << row1 << ".." << row2;
    }
}
