/*
 * Tests the store that holds cell objects. FindCell and ForEachIn only read. Cells creates a cell
 * on demand within the maximum client columns and rows and throws EGdRangeError beyond them. Other
 * tests cover what replacing or destroying a cell does to its name and external data, how variants
 * are stored and read back, how two cells compare, how cells follow row edits, and the limits on
 * counts.
 */
#include "support/PlusOneFormula.h"

#include <gtest/gtest.h>

TEST(CellStore, ReadsNeverCreateCells)
{
    TTestGrid grid;
    // At this point only A1 exists, created by the grid.
    EXPECT_EQ(grid.FindCell(3, 4), nullptr);
    TGdCell* found = &grid.Cells(1, 1);
    // When no cell is there, the out-parameter form returns false and resets the pointer to null.
    EXPECT_FALSE(grid.FindCell(3, 4, found));
    EXPECT_EQ(found, nullptr);
    int visited = 0;
    // Walking the whole maximum range visits only the one existing cell; empty positions yield
    // nothing.
    grid.GetCellStore().ForEachIn(0, 0, GdMaxClientCols, GdMaxClientRows, [&visited](TGdCell&) { ++visited; });
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(grid.GetCellStore().CellCount(), 1u);
    // Row 1 is the highest row used, and rows 0 and 1 give a count of 2.
    EXPECT_EQ(grid.GetCellStore().GetCount(), 2) << "rows are stored up to the highest one used";

    TGdCell& created = grid.Cells(3, 4);
    EXPECT_EQ(grid.FindCell(3, 4), &created);
    EXPECT_EQ(created.GetValueType(), zvtNull);
    // A new cell starts empty and follows the grid's font.
    EXPECT_TRUE(created.GetParentFont());
    EXPECT_EQ(created.GetFont(), grid.GetFont());
    EXPECT_EQ(created.GetCol(), 3);
    EXPECT_EQ(created.GetRow(), 4);
    // With one fixed column, column 3 is client column 2, while the reference name uses the grid
    // column letter and row number.
    EXPECT_EQ(created.GetClientCol(), 2);
    EXPECT_EQ(created.GetRefName(), "C4");
}

TEST(CellStore, PositionsBeyondTheMaximumAreRefused)
{
    TTestGrid grid; // one fixed row and column
    const int lastCol = GdMaxClientCols;
    const int lastRow = GdMaxClientRows;
    EXPECT_NO_THROW(grid.Cells(30, 40)) << "past the current counts but within the maximum";
    EXPECT_NO_THROW(grid.Cells(lastCol, 1));
    EXPECT_NO_THROW(grid.Cells(1, lastRow));
    const std::size_t cells = grid.GetCellStore().CellCount();
    // Refused positions: one past each maximum, a very large row, and negative indices.
    for (const auto& [col, row] : {std::pair{lastCol + 1, 1}, {1, lastRow + 1}, {1, 2000000000}, {-1, 1}, {1, -1}}) {
        SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
        EXPECT_THROW(grid.Cells(col, row), EGdRangeError);
        EXPECT_EQ(grid.FindCell(col, row), nullptr);
    }
    // Refused calls create no cells.
    EXPECT_EQ(grid.GetCellStore().CellCount(), cells);
    // Cells(1, lastRow) grew the row storage to lastRow + 1 entries, counting row 0.
    EXPECT_EQ(grid.GetCellStore().GetCount(), lastRow + 1);
}

TEST(CellStore, DestroyingACellForgetsItsNameAndReportsItsData)
{
    auto grid = std::make_unique<TTestGrid>();
    std::vector<std::pair<int, int>> freed;
    grid->OnCellFreeData = [&freed](TGdCustomGrid&, int col, int row) { freed.emplace_back(col, row); };
    TGdCell& named = grid->Cells(2, 2);
    named.SetName(u"Total");
    named.SetHasData(true);
    EXPECT_EQ(grid->GetNameCells().FindCell(u"total"), &named);
    // Names are unique regardless of case: "TOTAL" clashes with "Total".
    EXPECT_THROW(grid->Cells(3, 3).SetName(u"TOTAL"), EGdError);

    // The old cell had external data, so OnCellFreeData fires once for (2,2), and its name moves
    // to the replacement.
    grid->SetCellClass(2, 2, &CellClassOf<TGdCell>()); // replaces the object at (2, 2)
    TGdCell& replacement = grid->Cells(2, 2);
    EXPECT_NE(&replacement, &named);
    EXPECT_EQ(grid->GetNameCells().FindCell(u"Total"), &replacement);
    EXPECT_EQ(freed, (std::vector<std::pair<int, int>>{{2, 2}})) << "the replaced cell kept external data";

    replacement.SetHasData(true);
    // Destroying the grid reports the replacement's data as well, which makes two entries.
    grid.reset();
    EXPECT_EQ(freed.size(), 2u);
}

TEST(CellStore, ValueAsVariant)
{
    TTestGrid grid;
    TGdCell& cell = grid.Cells(1, 1);
    struct TCase {
        TGdVariant Written;
        TGdCellValueType Stored;
        TGdVariant Read;
    };
    // A boolean is stored as the integer 1, and a byte 200 stays an integer. A long word
    // 4000000000 is stored as a number and reads back as the float 4e9, and currency is stored as
    // a number. An empty string, Null and an empty variant all store null.
    const TCase cases[] = {
        {TGdVariant::Float(3.0), zvtNumber, TGdVariant::Float(3.0)},
        {TGdVariant::Integer(3), zvtInteger, TGdVariant::Integer(3)},
        {TGdVariant::Boolean(true), zvtInteger, TGdVariant::Integer(1)},
        {TGdVariant::Integer(200, TGdVarType::varByte), zvtInteger, TGdVariant::Integer(200)},
        {TGdVariant::Integer(4000000000, TGdVarType::varLongWord), zvtNumber, TGdVariant::Float(4e9)},
        {TGdVariant::Float(2.5, TGdVarType::varCurrency), zvtNumber, TGdVariant::Float(2.5)},
        {TGdVariant::String(u"文本"), zvtString, TGdVariant::String(u"文本")},
        {TGdVariant::String(u""), zvtNull, TGdVariant::Null()},
        {TGdVariant::Null(), zvtNull, TGdVariant::Null()},
        {TGdVariant(), zvtNull, TGdVariant::Null()},
    };
    for (const TCase& testCase : cases) {
        SCOPED_TRACE(VarTypeName(testCase.Written.Type()));
        cell.SetValue(testCase.Written);
        EXPECT_EQ(cell.GetValueType(), testCase.Stored);
        EXPECT_EQ(cell.GetValue(), testCase.Read);
    }

    // A date is stored as a number and sets the style's format index to 14.
    cell.SetValue(TGdVariant::Date(45413.5));
    EXPECT_EQ(cell.GetValueType(), zvtNumber);
    EXPECT_EQ(cell.GetStyle().GetFormatIndex(), 14);

    // An Int64 is refused with a message that names the type. The cell keeps the date from before,
    // so GetAsFloat still reads 45413.5.
    try {
        cell.SetValue(TGdVariant::Integer(1, TGdVarType::varInt64));
        FAIL() << "Int64 is not accepted";
    } catch (const EGdError& error) {
        EXPECT_EQ(error.Message(), u"can not accept value type: Int64");
    }
    EXPECT_DOUBLE_EQ(cell.GetAsFloat(), 45413.5);
}

TEST(CellStore, CompareNumbersByValueAndTextsByCodePage)
{
    TTestGrid grid;
    TGdCell& a = grid.Cells(1, 1);
    TGdCell& b = grid.Cells(1, 2);
    struct TCase {
        const char16_t* A;
        const char16_t* B;
        int Expected;
    };
    // Numeric texts compare by value, so "10" is greater than "9". "9x" is not a number, so "10"
    // vs "9x" compares as text and '1' sorts before '9'. "B" sorts before "a" because uppercase
    // letters come first in the code page, and the last pair relies on the code page order of two
    // CJK characters.
    const TCase cases[] = {
        {u"10", u"9", 1}, {u"2.5", u"2.5", 0}, {u"10", u"9x", -1}, {u"abc", u"abd", -1}, {u"B", u"a", -1}, {u"啊", u"吧", -1},
    };
    for (const TCase& testCase : cases) {
        a.SetText(testCase.A);
        b.SetText(testCase.B);
        EXPECT_EQ(a.Compare(b), testCase.Expected) << WideToUtf8(testCase.A) << " vs " << WideToUtf8(testCase.B);
    }
}

TEST(CellStore, CellsFollowTheirRowsAndColumns)
{
    TTestGrid grid;
    TGdCell& moved = grid.Cells(5, 2);
    // Cells belong to their holding row. Deleting one position at 2 moves column 5 to 4, and
    // inserting three empty slots at 1 moves it to 7, which gives reference G2.
    TGxGridRow& row = moved.GetHoldingRow();
    row.DeleteRange(2, 1);
    EXPECT_EQ(moved.GetCol(), 4);
    EXPECT_EQ(grid.FindCell(4, 2), &moved);
    row.InsertNils(1, 3);
    EXPECT_EQ(moved.GetCol(), 7);
    EXPECT_EQ(moved.GetRefName(), "G2");
}

TEST(CellStore, CountsStayWithinTheMaximum)
{
    TTestGrid grid;
    // The column count may reach GdMaxClientCols + 1, counting the fixed column. One more throws
    // and leaves the count unchanged. A row count of 0 is raised to 1.
    grid.SetColCount(GdMaxClientCols + 1);
    EXPECT_THROW(grid.SetColCount(GdMaxClientCols + 2), EGdRangeError);
    EXPECT_EQ(grid.GetColCount(), GdMaxClientCols + 1);
    grid.SetRowCount(0);
    EXPECT_EQ(grid.GetRowCount(), 1);
}
