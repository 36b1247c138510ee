/*
 * Checks that undo brings back details a cell or row holds beyond its text, and that a
 * default-row-height command undoes as one step. Each case makes a change as a single history step
 * and snapshots the state before it. It then undoes the step and compares with that snapshot, and
 * where it redoes, compares with the changed state. Cells the edit created must be empty of notes
 * again after undo, and rows that had no data record must not gain one.
 */
#include "history/GdGridCommands.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TNotes {
    WideString Hint, Tag, Postil, Name;
    bool operator==(const TNotes&) const = default;
};

// Looks the cell up without creating it, so a missing cell and a cell with no notes both give an
// all-empty TNotes. The name is read only when HasName reports one.
TNotes NotesOf(TGdCustomGrid& grid, int col, int row)
{
    const TGdCell* cell = grid.FindCell(col, row);
    if (!cell) return {};
    return {cell->GetHint(), cell->GetTag(), cell->GetPostil(), cell->HasName() ? cell->GetName() : WideString()};
}

TEST(SnapshotNotes, HintsNotesCommentsAndNamesEditedAsOneStepComeBackOnUndo)
{
    TTestSheet sheet(6, 6);
    sheet.Enter(u"C3", u"kept");
    sheet.At(u"C3").SetHint(u"old hint");
    sheet.At(u"C3").SetName(u"Old");
    const TNotes before = NotesOf(sheet.Grid, 3, 3);
    TGdEditScope scope;
    // The rect runs from column 2, row 2 to column 3, row 3 (B2:C3), so both cells the lambda
    // touches lie inside the recorded scope.
    scope.CellRects.push_back({2, 2, 3, 3});
    sheet.Grid.RecordEdit(scope, u"设置单元格格式", [&] {
        TGdCell& c3 = sheet.At(u"C3");
        c3.SetHint(u"new hint");
        c3.SetTag(u"note");
        c3.SetPostil(u"comment");
        c3.SetName(u"Total");
        sheet.At(u"B2").SetHint(u"only a hint");
    });
    const TNotes after = NotesOf(sheet.Grid, 3, 3);
    EXPECT_EQ(after, (TNotes{u"new hint", u"note", u"comment", u"Total"}));

    sheet.History.Undo();
    EXPECT_EQ(NotesOf(sheet.Grid, 3, 3), before);
    // B2 had no notes before the edit, so after undo all four of its notes must be empty again,
    // not just its hint.
    EXPECT_EQ(NotesOf(sheet.Grid, 2, 2), TNotes{}) << "a cell that held nothing but the new hint";
    // Only notes changed in the step, so the text entered earlier in C3 must survive the undo.
    EXPECT_EQ(sheet.Text(u"C3"), u"kept");
    sheet.History.Redo();
    EXPECT_EQ(NotesOf(sheet.Grid, 3, 3), after);
    EXPECT_EQ(NotesOf(sheet.Grid, 2, 2).Hint, u"only a hint");
}

TEST(SnapshotNotes, UndoingARowDeletionBringsBackTheRowsOwnData)
{
    TTestSheet sheet(4, 8);
    TGdGridRow& row = sheet.Grid.Rows(3);
    row.SetCaption("third");
    row.SetTag(u"tagged");
    row.SetPageBreak(true);
    row.GetStyle().SetHorzAlign(TGdGridHorzAlign::haRight);
    sheet.Enter(u"A3", u"x");
    sheet.Grid.DeleteRows(3, 2);
    ASSERT_EQ(sheet.Grid.FindRowData(3), nullptr);
    sheet.History.Undo();
    const TGdGridRow* restored = sheet.Grid.FindRowData(3);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetCaption(), "third");
    EXPECT_EQ(restored->GetTag(), u"tagged");
    EXPECT_TRUE(restored->GetPageBreak());
    ASSERT_NE(restored->FindStyle(), nullptr);
    EXPECT_EQ(restored->FindStyle()->GetHorzAlign(), TGdGridHorzAlign::haRight);
    EXPECT_EQ(sheet.Text(u"A3"), u"x");
    // Only row 3 was given a caption, tag, page break and style, so undo must not create a data
    // record for row 4.
    EXPECT_EQ(sheet.Grid.FindRowData(4), nullptr) << "a row that had no data gets none";
}

} // namespace

namespace {

TEST(DefaultRowHeightCommand, IsOneStepThatGivesEveryRowItsHeightBack)
{
    TTestSheet sheet(4, 12);
    sheet.Grid.SetRowHeight(5, 30);
    sheet.Grid.SetRowHeight(6, 25);
    const int oldDefault = sheet.Grid.GetDefaultRowHeight();
    // The new default of 30 equals row 5's own height, while row 6 keeps its own 25.
    ExpectUndoRedoRoundTrip(sheet, [&] { sheet.History.ExecuteGridCommand(std::make_unique<TGdGridDefaultRowHeightCommand>(sheet.Grid, 30)); });
    EXPECT_EQ(sheet.Grid.GetDefaultRowHeight(), 30);
    EXPECT_EQ(sheet.Grid.GetRowHeights(6), 25);
    sheet.History.Undo();
    EXPECT_EQ(sheet.Grid.GetDefaultRowHeight(), oldDefault);
    // Row 5's explicit 30 matched the new default, yet it must keep 30 after undo. Row 7 only
    // followed the default, so it returns to the old one.
    EXPECT_EQ(sheet.Grid.GetRowHeights(5), 30) << "a row that had the new height keeps it";
    EXPECT_EQ(sheet.Grid.GetRowHeights(7), oldDefault);
    // After undo the step heads the redo list under the command's own caption.
    EXPECT_EQ(sheet.History.ListRedo().front(), u"默认行高");
}

} // namespace
