#include "core/GdCellNames.h"
#include "platform/TextCodec.h"
#include "support/FooterSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// A footer sheet whose columns carry their letters in the first data row of the grid and of the
// footer, so that a column's cells show where it went.
struct TMarkedFooterSheet : TFooterSheet {
    TMarkedFooterSheet()
    {
        for (int col = 1; col < Grid.GetColCount(); ++col) {
            const WideString letter = Utf8ToWide(ColumnName(col));
            Grid.Cells(col, 1).SetEditText(letter);
            Footer().Cells(col, 1).SetEditText(letter);
        }
    }

    // The footer stands column for column under the grid: the same counts and widths, and each
    // column's mark under the same mark.
    void ExpectFooterInStep(const std::string& label)
    {
        const TGdFooterGrid& footer = Footer();
        ASSERT_EQ(footer.GetColCount(), Grid.GetColCount()) << label;
        EXPECT_EQ(footer.GetFixedColCount(), Grid.GetFixedColCount()) << label;
        for (int col = 0; col < Grid.GetColCount(); ++col) {
            EXPECT_EQ(footer.GetColWidths(col), Grid.GetColWidths(col)) << label << ", width of column " << col;
            EXPECT_EQ(TextAt(footer, col), TextAt(Grid, col)) << label << ", column " << col;
        }
    }

    static WideString TextAt(const TGdCustomGrid& grid, int col)
    {
        const TGdCell* cell = grid.FindCell(col, 1);
        return cell ? cell->GetText() : WideString();
    }
};

struct TColumnEdit {
    std::string Label;
    std::function<void(TMarkedFooterSheet& s)> Edit;
};

} // namespace

// Column edits of the grid reach the footer, and so do their undo and redo.
TEST(FooterGridFollow, ColumnEditsUndoAndRedo)
{
    const TColumnEdit edits[] = {
        {"insert before column 2", [](TMarkedFooterSheet& s) { s.Grid.InsertColumns(2, 1); }},
        {"insert two before the last column", [](TMarkedFooterSheet& s) { s.Grid.InsertColumns(5, 2); }},
        {"insert a header column", [](TMarkedFooterSheet& s) { s.Grid.InsertColumns(0, 1); }},
        {"delete column 3", [](TMarkedFooterSheet& s) { s.Grid.DeleteColumns(3, 1); }},
        {"delete the last two columns", [](TMarkedFooterSheet& s) { s.Grid.DeleteColumns(4, 2); }},
        {"move column 1 right", [](TMarkedFooterSheet& s) { s.Grid.MoveColumn(1, 4); }},
        {"move column 5 left", [](TMarkedFooterSheet& s) { s.Grid.MoveColumn(5, 2); }},
        {"move a data column",
         [](TMarkedFooterSheet& s) {
             TGdDataGridDataColumns& columns = s.Data().GetDataColumns();
             for (int i = 0; i < 3; ++i) columns.Add();
             columns.Move(0, 2);
         }},
        {"widen column 2", [](TMarkedFooterSheet& s) { s.Grid.SetColWidth(2, 97); }},
        {"narrow a header column", [](TMarkedFooterSheet& s) { s.Grid.SetColWidth(0, 12); }},
        {"widen three columns", [](TMarkedFooterSheet& s) { s.Grid.SetColWidths(1, 3, 55); }},
        {"hide column 3", [](TMarkedFooterSheet& s) { s.Grid.SetColVisible(3, false); }},
        {"widen, then move", [](TMarkedFooterSheet& s) {
             s.Grid.SetColWidth(2, 81);
             s.Grid.MoveColumn(2, 5);
         }},
    };
    for (const TColumnEdit& edit : edits) {
        TMarkedFooterSheet s;
        edit.Edit(s);
        s.ExpectFooterInStep(edit.Label);
        while (s.History.CanUndo()) s.History.Undo();
        s.ExpectFooterInStep(edit.Label + ", undone");
        while (s.History.CanRedo()) s.History.Redo();
        s.ExpectFooterInStep(edit.Label + ", redone");
    }
}

// Deleting grid column 3 deletes the footer's column 3 with its total; undoing the deletion
// brings the total back, computing again.
TEST(FooterGridFollow, DeletedColumnTakesItsTotalUndoBringsItBack)
{
    TFooterSheet s;
    s.Enter(u"C1", u"2");
    s.Enter(u"C2", u"3");
    s.Footer().Cells(3, 1).SetEditText(u"=SUM(C1:C9)");
    s.Footer().Cells(4, 1).SetEditText(u"D total");
    s.Grid.DeleteColumns(3, 1);
    EXPECT_EQ(s.Footer().Cells(3, 1).GetText(), u"D total");
    EXPECT_EQ(s.Footer().GetColCount(), 5);
    s.History.Undo();
    EXPECT_EQ(s.Footer().Cells(3, 1).GetText(), u"5");
    EXPECT_EQ(s.Footer().Cells(4, 1).GetText(), u"D total");
    s.Enter(u"C2", u"4");
    EXPECT_EQ(s.Footer().Cells(3, 1).GetText(), u"6");
    s.History.Redo();
    EXPECT_EQ(s.Footer().Cells(3, 1).GetText(), u"D total");
}

// A merge of the footer's own across a moved column gives way: the columns stay in step.
TEST(FooterGridFollow, MoveAcrossAFooterMerge)
{
    TMarkedFooterSheet s;
    s.Footer().MergeCells({2, 2, 3, 2});
    EXPECT_NO_THROW(s.Grid.MoveColumn(1, 4));
    s.ExpectFooterInStep("moved across the merge");
    EXPECT_EQ(s.Footer().GetUnions().GetCount(), 0);
    s.History.Undo();
    s.ExpectFooterInStep("undone");
}

// Counts set directly reach the footer.
TEST(FooterGridFollow, ColumnCounts)
{
    TMarkedFooterSheet s;
    s.Grid.SetColCount(9);
    s.ExpectFooterInStep("grown");
    s.Grid.SetColCount(3);
    s.ExpectFooterInStep("shrunk");
    s.Grid.SetRowCount(40);
    EXPECT_EQ(s.Data().GetFooterRowCount(), 2) << "rows are the footer's own";
}

// The footer scrolls sideways with the grid and freezes the same columns.
TEST(FooterGridFollow, HorizontalScrollAndFrozenColumns)
{
    TFooterSheet s;
    s.Grid.SetColCount(30);
    s.Grid.SetLeftCol(7);
    EXPECT_EQ(s.Footer().GetLeftCol(), 7);
    s.Grid.ScrollBar(TGdScrollBarKind::sbHorizontal, TGdScrollCode::scLineDown, 0);
    EXPECT_EQ(s.Footer().GetLeftCol(), 8);
    s.Grid.SetTopRow(5);
    EXPECT_EQ(s.Footer().GetTopRow(), 1) << "the footer's rows do not scroll with the grid's";

    s.Grid.SetViewLockCol(3);
    EXPECT_EQ(s.Footer().GetViewLockCol(), 3);
    EXPECT_EQ(s.Footer().GetLeftCol(), s.Grid.GetLeftCol());
    s.Grid.SetLeftCol(10);
    EXPECT_EQ(s.Footer().GetLeftCol(), 10);
    EXPECT_EQ(s.Footer().ColumnLeft(12), s.Grid.ColumnLeft(12)) << "the columns line up";
}

// Zooming the grid zooms the footer: its columns stay under the grid's and it docks at its new
// height.
TEST(FooterGridFollow, Zoom)
{
    TFooterSheet s;
    const int height = s.Footer().RowsHeight();
    s.Grid.SetZoom(150);
    EXPECT_EQ(s.Footer().GetZoom(), 150);
    EXPECT_EQ(s.Footer().RowsHeight(), 2 * MulDiv(height / 2, 150, 100)) << "each row scaled";
    EXPECT_EQ(s.FooterWindow().GetBounds(), (TRect{0, 300 - s.Footer().RowsHeight(), 400, 300}));
    EXPECT_EQ(s.Grid.ViewSize().cy, 300 - s.Footer().RowsHeight());
    for (int col = 1; col < 6; ++col) EXPECT_EQ(s.Footer().ColumnLeft(col), s.Grid.ColumnLeft(col)) << col;

    TVelaDataGrid zoomed;
    zoomed.SetZoom(80);
    zoomed.SetFooterRowCount(1);
    EXPECT_EQ(zoomed.GetFooterGrid()->GetZoom(), 80) << "a footer made under a zoomed grid";
}
