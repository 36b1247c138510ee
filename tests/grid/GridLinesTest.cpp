/*
 * Tests how inserting, deleting and moving rows and columns carry a grid's per-line data with
 * them: cells with their names and reference names, sizes, page breaks, tags, per-row cell classes
 * and header counts. TRecordingListener turns each line notification into a text entry, so tests
 * can compare both the order and the arguments of what listeners receive. A move that would cut
 * through merged cells is refused with an EGdError. A long seeded random run checks that cells
 * keep knowing their rows, compared against a plain vector model.
 */
#include "support/PlusOneFormula.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Records what the grid tells its line listeners.
class TRecordingListener final : public IGdGridLineListener {
public:
    // Entries read like "rows shift 2 3": the axis, the event, then the two numbers in the order
    // the grid passed them.
    void LinesShifted(TGdCustomGrid&, TGdGridAxis axis, int index, int delta) override
    {
        Log.push_back(Axis(axis) + " shift " + std::to_string(index) + " " + std::to_string(delta));
    }
    void LineMoved(TGdCustomGrid&, TGdGridAxis axis, int from, int to) override
    {
        Log.push_back(Axis(axis) + " move " + std::to_string(from) + " " + std::to_string(to));
    }
    void RowsReordered(TGdCustomGrid&, int top, int bottom) override
    {
        Log.push_back("rows reordered " + std::to_string(top) + " " + std::to_string(bottom));
    }
    void LineCountChanged(TGdCustomGrid&, TGdGridAxis axis, int oldCount, int newCount) override
    {
        Log.push_back(Axis(axis) + " count " + std::to_string(oldCount) + " " + std::to_string(newCount));
    }
    std::vector<std::string> Log;

private:
    // Any axis other than gaRows is written as cols.
    static std::string Axis(TGdGridAxis axis) { return axis == TGdGridAxis::gaRows ? "rows" : "cols"; }
};

} // namespace

TEST(GridLines, InsertedRowsMoveCellsHeightsAndRowData)
{
    TTestGrid grid;
    grid.SetRowCount(10);
    TGdCell& moved = grid.Cells(2, 5);
    moved.SetText(u"five");
    moved.SetName(u"Five");
    grid.SetRowHeight(5, 33);
    grid.Rows(5).SetPageBreak(true);
    grid.SetRowCellClass(6, &CellClassOf<TGdCell>());
    TRecordingListener listener;
    grid.AddLineListener(listener);

    // Inserting 3 rows at 2 moves everything from row 2 down by 3: row 5 becomes row 8 and row 6's
    // cell class becomes row 9's, while the new row 5 gets the default height of 19.
    grid.InsertRows(2, 3);
    EXPECT_EQ(grid.GetRowCount(), 13);
    // The cell object itself moves: FindCell at the new place returns the same address, and the
    // name lookup follows it.
    EXPECT_EQ(grid.FindCell(2, 8), &moved);
    EXPECT_EQ(moved.GetRow(), 8);
    EXPECT_EQ(moved.GetRefName(), "B8");
    EXPECT_EQ(grid.GetNameCells().FindCell(u"five"), &moved);
    EXPECT_EQ(grid.GetRowHeights(8), 33);
    EXPECT_TRUE(grid.Rows(8).GetPageBreak());
    EXPECT_EQ(grid.Rows(8).GetRowIndex(), 8);
    EXPECT_EQ(grid.GetRowHeights(5), 19);
    EXPECT_EQ(grid.GetRowCellClass(9), &CellClassOf<TGdCell>());
    // Listeners hear the shift before the count change.
    EXPECT_EQ(listener.Log, (std::vector<std::string>{"rows shift 2 3", "rows count 10 13"}));

    grid.InsertRows(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetRowCount(), 14) << "inserting at the count appends";
    grid.InsertColumns(grid.GetColCount(), 1);
    EXPECT_EQ(grid.GetColCount(), 5) << "columns are not appended";
    // Deleting 7 rows from row 1 brings old row 8 up to row 1 with its height of 33.
    grid.DeleteRows(1, 7);
    EXPECT_EQ(moved.GetRow(), 1);
    EXPECT_EQ(grid.GetRowHeights(1), 33);
    grid.RemoveLineListener(listener);
}

TEST(GridLines, InsertingAmongTheHeadersGrowsTheFixedCount)
{
    TTestGrid grid;
    TGdCell& data = grid.Cells(1, 1);
    // Inserting at row 0, among the headers, adds a header row: the fixed count grows to 2 and the
    // data cell moves to row 2, while its client row stays 0.
    grid.InsertRows(0, 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_EQ(grid.GetRowCount(), 6);
    EXPECT_EQ(data.GetRow(), 2);
    EXPECT_EQ(data.GetClientRow(), 0);
    // Raising the fixed column count inserts header columns rather than converting data columns,
    // so the count grows by 2 to 7 and the data cell moves from column 1 to 3.
    grid.SetFixedColCount(3);
    EXPECT_EQ(grid.GetFixedColCount(), 3);
    EXPECT_EQ(grid.GetColCount(), 7);
    EXPECT_EQ(grid.GetColWidths(1), 40) << "new header columns get the header width";
    EXPECT_EQ(data.GetCol(), 3);
    // Lowering the fixed column count removes those header columns again, while a fixed row count
    // of 0 is not applied.
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(0);
    EXPECT_EQ(grid.GetFixedColCount(), 1);
    EXPECT_EQ(grid.GetFixedRowCount(), 2) << "0 is ignored";
    EXPECT_EQ(data.GetCol(), 1);
}

TEST(GridLines, DeletingColumnsIsCutToTheCount)
{
    TTestGrid grid;
    grid.SetColCount(8);
    grid.SetColWidth(2, 50);
    grid.SetColWidth(7, 60);
    grid.Columns(7).SetName(u"last");
    grid.Cells(7, 1).SetText(u"x");
    TGdCell& kept = grid.Cells(2, 1);
    // The count of 100 is cut to the five columns 3 to 7 that exist, leaving 3 columns; the cell
    // and column objects at 7 are freed, and those in front keep their identity.
    grid.DeleteColumns(3, 100);
    EXPECT_EQ(grid.GetColCount(), 3);
    EXPECT_EQ(grid.FindCell(7, 1), nullptr);
    EXPECT_EQ(grid.GetColWidths(2), 50);
    EXPECT_EQ(grid.FindColumn(7), nullptr);
    EXPECT_EQ(&grid.Cells(2, 1), &kept);

    grid.SetColCount(8);
    grid.Columns(5).SetName(u"five");
    grid.SetColWidth(5, 55);
    // Two columns inserted at 1 shift column 5 to 7 together with its name, width and index, and
    // its reference name is recomputed; the kept cell moves from column 2 to 4.
    grid.InsertColumns(1, 2);
    EXPECT_EQ(grid.Columns(7).GetName(), u"five");
    EXPECT_EQ(grid.Columns(7).GetColIndex(), 7);
    EXPECT_EQ(grid.Columns(7).GetRefName(), "G");
    EXPECT_EQ(grid.GetColWidths(7), 55);
    EXPECT_EQ(kept.GetCol(), 4);
}

TEST(GridLines, MovesCarryLinesAndRefuseMerges)
{
    TTestGrid grid;
    grid.SetColCount(10);
    grid.SetRowCount(10);
    grid.Cells(2, 1).SetText(u"B");
    grid.SetColWidth(2, 99);
    grid.Columns(2).SetTag(u"b");
    // Moving 2 to 5 carries text, width and tag to 5; columns 3 to 5 slide left, so column 2 now
    // has the default width of 73.
    grid.MoveColumn(2, 5);
    EXPECT_EQ(grid.Cells(5, 1).GetText(), u"B");
    EXPECT_EQ(grid.GetColWidths(5), 99);
    EXPECT_EQ(grid.GetColWidths(2), 73);
    EXPECT_EQ(grid.Columns(5).GetTag(), u"b");
    grid.Cells(1, 3).SetText(u"row3");
    grid.SetRowHeight(3, 44);
    grid.MoveRow(3, 7);
    EXPECT_EQ(grid.Cells(1, 7).GetText(), u"row3");
    EXPECT_EQ(grid.GetRowHeights(7), 44);
    EXPECT_EQ(grid.GetRowHeights(3), 19);

    // A merge anywhere in the band from source to target, ends included, refuses the move; one
    // lying wholly beyond the band does not.
    struct TCase {
        TRect Merge; // inclusive
        int From;
        int To;
        bool Refused;
    };
    const TCase cases[] = {
        {{2, 2, 3, 3}, 2, 5, true},  // at the source
        {{4, 2, 4, 3}, 2, 6, true},  // between source and target, not touching either
        {{6, 2, 7, 2}, 2, 6, true},  // at the target
        {{7, 2, 8, 2}, 2, 5, false}, // beyond the band
    };
    for (const TCase& c : cases) {
        TTestGrid other;
        other.SetColCount(10);
        other.SetRowCount(10);
        other.MergeCells(c.Merge);
        other.Cells(c.From, 1).SetText(u"from");
        if (c.Refused) {
            try {
                other.MoveColumn(c.From, c.To);
                ADD_FAILURE() << "the move was not refused";
            } catch (const EGdError& error) {
                EXPECT_EQ(error.Message(), u"该操作不允许有合并单元格");
            }
            // A refused move leaves the cells as they were.
            EXPECT_EQ(other.Cells(c.From, 1).GetText(), u"from");
        } else {
            other.MoveColumn(c.From, c.To);
            EXPECT_EQ(other.Cells(c.To, 1).GetText(), u"from");
        }
        // The same with rows: the rectangle transposed.
        TTestGrid rows;
        rows.SetColCount(10);
        rows.SetRowCount(10);
        // TRect is Left, Top, Right, Bottom, so swapping the pairs gives the same merge across
        // rows for MoveRow.
        rows.MergeCells({c.Merge.Top, c.Merge.Left, c.Merge.Bottom, c.Merge.Right});
        if (c.Refused)
            EXPECT_THROW(rows.MoveRow(c.From, c.To), EGdError);
        else
            EXPECT_NO_THROW(rows.MoveRow(c.From, c.To));
    }
}

TEST(GridLines, DeletingRowsTellsTheCountCutToWhatExists)
{
    TTestGrid grid;
    grid.SetRowCount(10);
    std::vector<std::pair<int, int>> deleting;
    grid.OnDeletingRow = [&](TGdCustomGrid&, int index, int count) { deleting.emplace_back(index, count); };
    // From row 4, only rows 4 to 9 exist in a 10-row grid, so the event gets 6, not 50; the second
    // call finds row 4 past the new count of 4 and fires nothing.
    grid.DeleteRows(4, 50);
    grid.DeleteRows(4, 1);
    EXPECT_EQ(deleting, (std::vector<std::pair<int, int>>{{4, 6}}));
    EXPECT_EQ(grid.GetRowCount(), 4);
}

TEST(GridLines, ShrinkingTheRowCountFreesCellsAndClasses)
{
    TTestGrid grid;
    grid.SetRowCount(10);
    grid.Cells(1, 8).SetText(u"gone");
    // A cell can exist past the row count, and shrinking the count still frees it.
    grid.Cells(1, 20).SetText(u"past the count");
    grid.SetRowCellClass(9, &CellClassOf<TGdCell>());
    TRecordingListener listener;
    grid.AddLineListener(listener);
    grid.SetRowCount(6);
    EXPECT_EQ(grid.FindCell(1, 8), nullptr);
    EXPECT_EQ(grid.FindCell(1, 20), nullptr);
    EXPECT_EQ(grid.GetRowCellClass(9), nullptr);
    // Shrinking reports only the count change, with no shift entry.
    EXPECT_EQ(listener.Log, std::vector<std::string>{"rows count 10 6"});
    grid.RemoveLineListener(listener);
}

// Rows learn their index lazily from a log of changes that is folded in now and then: a long
// random mix of inserts, deletes and moves must leave every cell knowing its row.
TEST(GridLines, RowIndexesStayRightThroughManyChanges)
{
    TTestGrid grid;
    grid.SetRowCount(200);
    // model[row] holds the column-1 cell expected at that grid row, or nullptr for rows the test
    // does not track, index 0 included.
    std::vector<TGdCell*> model(200, nullptr); // the cell of column 1 at each row, by row
    for (int row = 1; row < 200; row += 3) model[static_cast<std::size_t>(row)] = &grid.Cells(1, row);
    // A fixed seed makes the sequence of changes, and so any failure, repeatable.
    std::mt19937 random(5);
    for (int step = 0; step < 150; ++step) {
        const int count = grid.GetRowCount();
        // The index runs from 1 to count - 1, so header row 0 is never touched.
        const int index = 1 + static_cast<int>(random() % static_cast<unsigned>(count - 1));
        const auto at = model.begin() + index;
        switch (random() % 3) {
        case 0:
            grid.InsertRows(index, 3);
            model.insert(at, 3, nullptr);
            break;
        case 1: {
            // DeleteRows cuts its count to the rows that exist, so the model erases the same
            // min(2, count - index); a deletion that would leave fewer than 20 rows is skipped.
            const int deleted = std::min(2, count - index);
            if (count - deleted < 20) break;
            grid.DeleteRows(index, 2);
            model.erase(at, at + deleted);
            break;
        }
        default: {
            const int to = 1 + static_cast<int>(random() % static_cast<unsigned>(count - 1));
            grid.MoveRow(index, to);
            TGdCell* moved = model[static_cast<std::size_t>(index)];
            // The model removes the cell and reinserts it at the target in the shortened vector,
            // which is the shift the grid's MoveRow must match.
            model.erase(at);
            model.insert(model.begin() + to, moved);
        }
        }
        // Full checks run only every 7th step, so several changes pile up between reads; ASSERT
        // stops the test at the first wrong row.
        if (step % 7 != 0) continue;
        for (std::size_t row = 0; row < model.size(); ++row)
            if (model[row]) {
                ASSERT_EQ(model[row]->GetRow(), static_cast<int>(row)) << "step " << step;
            }
    }
    for (std::size_t row = 0; row < model.size(); ++row) {
        // FindCell must also return nullptr for untracked and newly inserted rows, so a stray cell
        // at any row is caught.
        EXPECT_EQ(grid.FindCell(1, static_cast<int>(row)), model[row]);
        if (model[row]) {
            EXPECT_EQ(model[row]->GetRow(), static_cast<int>(row));
        }
    }
}
