/*
 * Tests the grid-level commands on a TTestSheet, whose cells are addressed as (column, row). It
 * checks the undo-list description that each command, and each user edit, produces. Most tests
 * take GridState snapshots before an edit and after it is undone, and require them to match
 * exactly; ExpectUndoRedoRoundTrip returns the state after the edit. The cases cover typed input
 * over several kinds of value, row fitting, recalculation of dependents, failing input, merges,
 * borders, deleted rows and columns, and older commands across column changes. They also cover
 * commands of a destroyed grid in a shared history, restoring the selection, and copy and fill.
 */
#include "history/GdGridCommands.h"

#include "cells/GdStdCells.h"
#include "support/GridState.h"
#include "support/TestSheet.h"
#include "platform/GdError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GridCommands, EachCommandDescribesItself)
{
    TTestSheet sheet(6, 8);
    // (2, 2) is named B2 in the descriptions, so the first coordinate is the column.
    TGdCell& b2 = sheet.At(2, 2);
    const TGdCell& a1 = sheet.At(1, 1);
    const TRect b2c3{2, 2, 3, 3};
    struct TCase {
        std::unique_ptr<TGdGridCommand> Command;
        std::u16string Description;
    };
    // The border and background-colour commands return their class name as their description.
    TCase cases[] = {
        {std::make_unique<TGdGridInputCellValueCommand>(b2, u"=A1+1"), u"在 B2 中键入 \"=A1+1\""},
        {std::make_unique<TGdGridCopyCellCommand>(b2, pmPasteNormal, a1), u"编辑 B2"},
        {std::make_unique<TGdGridFillCellCommand>(b2, nullptr, pmPasteNormal, 3.0), u"填充 B2"},
        {std::make_unique<TGdGridClearCellCommand>(b2, true), u"清除"},
        {std::make_unique<TGdGridInsertRowCommand>(sheet.Grid, 2, 1), u"插入行"},
        {std::make_unique<TGdGridDeleteRowCommand>(sheet.Grid, 1, 2), u"删除行"},
        {std::make_unique<TGdGridInsertColumnCommand>(sheet.Grid, 2, 1), u"插入列"},
        {std::make_unique<TGdGridDeleteColumnCommand>(sheet.Grid, 1, 2), u"删除列"},
        {std::make_unique<TGdGridMoveLineCommand>(sheet.Grid, TGdGridAxis::gaRows, 2, 3), u"移动行"},
        {std::make_unique<TGdGridSetCellBorderCommand>(b2, 0, 1, bsLeft), u"TGdGridSetCellBorderCommand"},
        {std::make_unique<TGdGridSetCellBgColorCommand>(b2, 0xFF), u"TGdGridSetCellBgColorCommand"},
        {std::make_unique<TGdGridMergeCommand>(sheet.Grid, b2c3), u"合并单元格"},
        {std::make_unique<TGdGridSplitCommand>(sheet.Grid, b2c3), u"取消合并单元格"},
        {std::make_unique<TGdGridChangeCommand>(sheet.Grid, TGdEditScope{}, u"设置字体", [] {}), u"设置字体"},
        {std::make_unique<TGdBaseGridCompoundCommand>(sheet.Grid), u"粘贴"},
        {std::make_unique<TGdBaseGridCompoundCommand>(sheet.Grid, u"拖放"), u"拖放"},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Command->GetDescription(), c.Description);
    // GetCommandName is a fixed identifier kept apart from the description that users see.
    EXPECT_EQ(cases[0].Command->GetCommandName(), u"InputCellValueCommand");
    EXPECT_EQ(cases[3].Command->GetCommandName(), u"GridClearCellCommand");
    EXPECT_EQ(cases[5].Command->GetCommandName(), u"DeleteRowCommand");
}

// The edits the grid offers, each described in the undo list as the user knows it.
TEST(GridCommands, UserEditsAreListedWithTheirDescriptions)
{
    TTestSheet sheet(6, 8);
    TGdGridSelection& selection = sheet.Grid.GetSelection();
    // Each edit runs in turn on the same sheet. Each one must put one entry with that description
    // at the top of the undo list, and the count check after the loop confirms that no edit
    // recorded two.
    const std::vector<std::pair<std::function<void()>, std::u16string>> edits = {
        {[&] { sheet.Grid.EnterCellText(1, 1, u"5"); }, u"在 A1 中键入 \"5\""},
        {[&] { selection.SetBgColor(0xFF); }, u"单元格格式"},
        {[&] { selection.SetBorders(bsLeft, 1, 0, false, false); }, u"边框"},
        {[&] { selection.ClearContents(true); }, u"清除"},
        {[&] { selection.SetBold(true); }, u"设置字体"},
        {[&] { selection.SetFormatString(u"0.00"); }, u"设置格式"},
        {[&] { selection.SetHorzAlign(TGdGridHorzAlign::haRight); }, u"设置对齐方式"},
        {[&] { selection.SetWrapText(true); }, u"自动换行"},
        {[&] { selection.SetLocked(false); }, u"设置保护"},
        {[&] { sheet.Grid.SetColWidth(2, 100); }, u"设置列宽"},
        {[&] { sheet.Grid.SetRowHeight(2, 30); }, u"设置行高"},
        {[&] { sheet.Grid.SetColVisible(3, false); }, u"隐藏列"},
        {[&] { sheet.Grid.SetRowVisible(3, false); }, u"隐藏行"},
        {[&] { sheet.Grid.SetCellClass(2, 2, &CellClassOf<TGdDataCell>()); }, u"设置单元格类型"},
        {[&] { sheet.Grid.InsertRows(2, 1); }, u"插入行"},
        {[&] { sheet.Grid.DeleteRows(2, 1); }, u"删除行"},
        {[&] { sheet.Grid.InsertColumns(2, 1); }, u"插入列"},
        {[&] { sheet.Grid.DeleteColumns(2, 1); }, u"删除列"},
        {[&] { sheet.Grid.MoveRow(2, 4); }, u"移动行"},
        {[&] { sheet.Grid.MoveColumn(3, 2); }, u"移动列"},
        {[&] { selection.SelectRange(1, 1, 2, 2); selection.Merge(); }, u"合并单元格"},
        {[&] { selection.Split(); }, u"取消合并单元格"},
    };
    for (const auto& [edit, description] : edits) {
        edit();
        ASSERT_FALSE(sheet.History.ListUndo().empty());
        EXPECT_EQ(sheet.History.ListUndo().front(), description);
    }
    EXPECT_EQ(sheet.History.GetCount(), static_cast<int>(edits.size()));
}

// Undo writes the old value back as it was; replaying its edit text would turn "00123" into 123
// and "TRUE" into 1, and keep the percent format that typing "12%" set.
TEST(GridCommands, UndoingInputRestoresTheExactValueTypeAndFormat)
{
    struct TCase {
        const char* Name;
        std::function<void(TGdCell&)> Prepare;
    };
    const TCase cases[] = {
        {"text of digits", [](TGdCell& c) { c.SetAsWideString(u"00123"); }},
        {"text of a Boolean", [](TGdCell& c) { c.SetAsWideString(u"TRUE"); }},
        {"text with an equals sign", [](TGdCell& c) { c.SetAsWideString(u"=A1"); }},
        {"integer", [](TGdCell& c) { c.SetAsInteger(7); }},
        {"float with a format", [](TGdCell& c) {
             c.SetAsFloat(0.125);
             c.ChangeStyle([](TGdGridStyle& s) { s.SetFormatString(u"0.000"); });
         }},
        {"formula", [](TGdCell& c) { c.SetFormula(u"A1*2"); }},
        {"empty with a font", [](TGdCell& c) {
             TGdFont font;
             font.SetSize(20);
             c.SetFont(font);
         }},
    };
    // Every typed text is crossed with every prepared cell on a fresh sheet, with A1 holding 4 for
    // the formulas to read.
    for (const char16_t* typed : {u"12%", u"x\ry", u"=A1+1", u"1/2"}) {
        for (const TCase& c : cases) {
            TTestSheet sheet(6, 8);
            sheet.At(1, 1).SetAsInteger(4);
            c.Prepare(sheet.At(2, 2));
            ExpectUndoRedoRoundTrip(
                sheet,
                [&] {
                    sheet.Grid.EnterCellText(2, 2, typed);
                    sheet.Grid.SetAllowEdit(false); // a read-only grid does not stop undo
                },
                c.Name);
        }
    }
}

TEST(GridCommands, UndoingInputGivesBackTheHeightAFittedRowHad)
{
    TTestSheet sheet(6, 8);
    sheet.Grid.SetAutoRowHeight(true);
    sheet.At(2, 2).ChangeStyle([](TGdGridStyle& s) { s.SetWrapText(true); });
    // Eighty characters in a wrapping cell make the fitted row taller than the default; undo must
    // give back the old height.
    ExpectUndoRedoRoundTrip(sheet, [&] { sheet.Grid.EnterCellText(2, 2, std::u16string(80, u'x')); });
    EXPECT_GT(sheet.Grid.GetRowHeights(2), sheet.Grid.GetDefaultRowHeight());
    EXPECT_EQ(sheet.History.GetCount(), 1) << "the fitting is part of the typing";
}

TEST(GridCommands, UndoRecalculatesTheDependentsOfARestoredValue)
{
    TTestSheet sheet(6, 8);
    sheet.Grid.EnterCellText(1, 1, u"2");
    sheet.Grid.EnterCellText(2, 1, u"=A1*10");
    sheet.Grid.EnterCellText(3, 1, u"=SUM(A1:B1)");
    sheet.Grid.EnterCellText(1, 1, u"3");
    // B1 is 3*10 = 30 and C1 is 3+30 = 33.
    EXPECT_EQ(sheet.At(3, 1).GetText(), u"33");
    sheet.History.Undo();
    EXPECT_EQ(sheet.At(2, 1).GetText(), u"20");
    // After A1 goes back to 2, its dependents are recalculated: B1 becomes 20 and C1 becomes 20+2
    // = 22.
    EXPECT_EQ(sheet.At(3, 1).GetText(), u"22");
}

TEST(GridCommands, AFailedInputLeavesTheCellAndTheHistoryAsTheyWere)
{
    TTestSheet sheet(6, 8);
    sheet.Grid.EnterCellText(1, 1, u"abc");
    const std::vector<std::string> before = GridState(sheet.Grid);
    // The unbalanced formula throws EGdError; neither the cell nor the history changes, so only
    // the first input is recorded.
    EXPECT_THROW(sheet.Grid.EnterCellText(1, 1, u"=SUM("), EGdError);
    EXPECT_EQ(GridState(sheet.Grid), before);
    EXPECT_EQ(sheet.History.GetCount(), 1);
}

// A merge clears the values of the covered cells, gives them the main cell's style and rebuilds
// borders; it also absorbs the merges it meets. Undo brings all of it back.
TEST(GridCommands, UndoingAMergeRestoresValuesStylesBordersAndTheMergesItAbsorbed)
{
    TTestSheet sheet(6, 8);
    TGdGridSelection& selection = sheet.Grid.GetSelection();
    sheet.At(1, 1).SetAsInteger(1);
    sheet.At(2, 2).SetAsWideString(u"kept?");
    sheet.At(3, 3).SetAsFloat(2.5);
    sheet.At(2, 2).ChangeStyle([](TGdGridStyle& s) { s.SetBgColor(0x00FF00); s.SetBorders(AllEdgeSlots, 2, 0xFF); });
    sheet.At(3, 1).ChangeStyle([](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haRight); });
    // Both existing merges, C3:D4 and A4:B5, overlap the A1:C4 range merged below but stick out of
    // it; the merge absorbs both, leaving one union.
    sheet.Grid.MergeCells({3, 3, 4, 4});
    sheet.Grid.MergeCells({1, 4, 2, 5});
    const std::vector<std::string> merged = ExpectUndoRedoRoundTrip(sheet, [&] {
        selection.SelectRange(1, 1, 3, 4);
        selection.Merge();
    });
    EXPECT_EQ(sheet.Grid.GetUnions().GetCount(), 1);
    // B2's text is cleared because B2 is covered by the main cell A1.
    EXPECT_EQ(sheet.At(2, 2).GetValueType(), zvtNull);

    selection.Split();
    sheet.History.Undo();
    // Undoing the split must give back exactly the merged state that the round trip returned.
    EXPECT_EQ(GridState(sheet.Grid), merged);
}

TEST(GridCommands, UndoingABorderRestoresTheWholeOldStyle)
{
    TTestSheet sheet(6, 8);
    sheet.At(1, 1).ChangeStyle([](TGdGridStyle& s) { s.SetBorders(AllEdgeSlots, 3, 0x0000FF); s.SetBgColor(0x123456); });
    const std::vector<std::string> before = GridState(sheet.Grid);
    sheet.Grid.GetSelection().SetBorders(bsLeft | bsTop, 1, 0x00FF00, false, false);
    EXPECT_EQ(sheet.At(1, 1).GetStyle().GetBorderColor(0), 0x00FF00u);
    sheet.History.Undo();
    // Undo restores the background and the borders that were not set here, not only the left and
    // top edges.
    EXPECT_EQ(GridState(sheet.Grid), before);
}

// Deleting rows breaks the formulas that read them ("#REF!") and cuts the ranges across them;
// undo brings back the rows whole and those formulas read them again.
TEST(GridCommands, UndoingDeletedLinesRestoresThemAndTheFormulasThatReadThem)
{
    struct TCase {
        const char* Name;
        bool Rows;
    };
    for (const TCase c : {TCase{"rows", true}, TCase{"columns", false}}) {
        TTestSheet sheet(9, 9);
        // Values along the deleted line and formulas reading them from elsewhere.
        const auto at = [&](int along, int across) -> std::pair<int, int> {
            return c.Rows ? std::pair{across, along} : std::pair{along, across};
        };
        const auto enter = [&](int along, int across, const char16_t* text) {
            const auto [col, row] = at(along, across);
            sheet.Grid.EnterCellText(col, row, text);
        };
        enter(1, 1, u"1");
        enter(2, 1, u"2");
        enter(3, 1, u"3");
        enter(2, 2, u"x");
        sheet.At(at(2, 2).first, at(2, 2).second).ChangeStyle([](TGdGridStyle& s) { s.SetBgColor(0xFF); });
        if (c.Rows) {
            // C1 reads A2, which is on the deleted row, so it becomes #REF!. D1 and E1 read across
            // row 2, and F1's range ends on it.
            enter(1, 3, u"=A2*10");
            enter(4, 3, u"=SUM(A1:A3)");
            enter(5, 3, u"=A3+A1");
            enter(6, 3, u"=SUM(A1:A2)"); // a range ending at the deleted row
            sheet.Grid.SetRowHeight(2, 40);
            sheet.Grid.SetRowCellClass(2, &CellClassOf<TGdCheckBoxCell>());
            // The merge D2:E3 spans the deleted row.
            sheet.Grid.MergeCells({4, 2, 5, 3});
        } else {
            enter(1, 3, u"=B1*10");
            enter(4, 3, u"=SUM(A1:C1)");
            enter(5, 3, u"=C1+A1");
            enter(6, 3, u"=SUM(A1:B1)");
            sheet.Grid.SetColWidth(2, 120);
            sheet.Grid.SetColumnCellClass(2, &CellClassOf<TGdCheckBoxCell>());
            sheet.Grid.MergeCells({2, 4, 3, 5});
        }
        const auto [fcol, frow] = at(1, 3);
        EXPECT_EQ(sheet.At(fcol, frow).GetText(), u"20") << c.Name;
        const auto deleteLine = [&] {
            if (c.Rows)
                sheet.Grid.DeleteRows(2, 1);
            else
                sheet.Grid.DeleteColumns(2, 1);
            EXPECT_EQ(sheet.At(fcol, frow).GetText(), u"#REF!") << c.Name;
        };
        ExpectUndoRedoRoundTrip(sheet, deleteLine, c.Name);
        sheet.History.Undo();
        // Undoing the deletion brings A2 back, and C1 reads it again: 2*10 = 20.
        EXPECT_EQ(sheet.At(fcol, frow).GetText(), u"20") << c.Name;
    }
}

// Commands keep grid positions: an older command stays valid only because every structural
// change between it and the present is recorded too.
TEST(GridCommands, OlderCommandsStayValidAcrossColumnInsertsAndDeletes)
{
    TTestSheet sheet(6, 8);
    sheet.Grid.EnterCellText(2, 1, u"old");
    sheet.Grid.EnterCellText(2, 1, u"new");
    sheet.Grid.EnterCellText(3, 1, u"neighbour");
    sheet.Grid.InsertColumns(1, 1);
    sheet.Grid.DeleteColumns(4, 1);
    // The insert at column 1 moved "new" to C1 and the neighbour to D1, and the delete removed D1.
    // Undo(2) reverses the delete and then the insert, so the older commands find their cells at
    // B1 and C1 again.
    sheet.History.Undo(2);
    sheet.History.Undo(1); // the neighbour
    sheet.History.Undo(1); // "new" back to "old"
    EXPECT_EQ(sheet.At(2, 1).GetText(), u"old");
    EXPECT_EQ(sheet.At(3, 1).GetValueType(), zvtNull);
}

TEST(GridCommands, CommandsOfADestroyedGridLeaveTheSharedHistory)
{
    TVelaGridCommandHistory history;
    TTestGrid kept;
    // Both grids record into one history through their command sinks.
    kept.SetCommandSink(&history);
    kept.EnterCellText(1, 1, u"a");
    {
        TTestGrid gone;
        gone.SetCommandSink(&history);
        gone.EnterCellText(1, 1, u"b");
        gone.GetSelection().SetBgColor(0xFF);
        kept.EnterCellText(1, 2, u"c");
        // Four entries: a, b, the background colour, and c.
        EXPECT_EQ(history.GetCount(), 4);
    }
    // Destroying gone removed its two commands; kept's two stay, newest first.
    EXPECT_EQ(history.ListUndo(), (std::vector<std::u16string>{u"在 A2 中键入 \"c\"", u"在 A1 中键入 \"a\""}));
    // Undoing everything clears both of kept's cells, so its commands still point at the right
    // grid.
    history.Undo(-1);
    EXPECT_EQ(kept.Cells(1, 1).GetValueType(), zvtNull);
    EXPECT_EQ(kept.Cells(1, 2).GetValueType(), zvtNull);
}

// Children of a compound leave the selection alone; the compound puts back the selection it was
// made with.
TEST(GridCommands, TheSelectionFollowsUndoAndRedoOfGridLevelCommands)
{
    TTestSheet sheet(6, 8);
    TGdGridSelection& selection = sheet.Grid.GetSelection();
    selection.SelectRange(2, 2, 3, 3);
    selection.SetBgColor(0xFF);
    selection.SelectRange(4, 4, 4, 4);
    sheet.Grid.EnterCellText(4, 4, u"1");
    selection.SelectRange(1, 1, 1, 1);

    // Each undo puts back the selection its command was made with; the A1 selection made
    // afterwards is not kept.
    sheet.History.Undo();
    EXPECT_EQ(selection.GetInclusiveRect(), (TRect{4, 4, 4, 4}));
    sheet.History.Undo();
    EXPECT_EQ(selection.GetInclusiveRect(), (TRect{2, 2, 3, 3}));
    selection.SelectRange(1, 1, 1, 1);
    sheet.History.Redo();
    // Redo also restores the selection that the background-colour edit was made with.
    EXPECT_EQ(selection.GetInclusiveRect(), (TRect{2, 2, 3, 3}));
}

TEST(GridCommands, CopyAndFillRestoreTheTargetAsItWas)
{
    TTestSheet sheet(6, 8);
    sheet.At(1, 1).SetAsInteger(5);
    sheet.At(2, 1).SetFormula(u"A1+1");
    sheet.At(2, 1).ChangeStyle([](TGdGridStyle& s) { s.SetBgColor(0x00FF00); });
    sheet.At(3, 2).SetAsWideString(u"target");
    sheet.At(3, 2).ChangeStyle([](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haCenter); });
    const std::vector<std::string> before = GridState(sheet.Grid);

    sheet.At(3, 2).CopyFrom(sheet.At(2, 1), pmPasteNormal, true);
    // Copying from B1 to C2 shifts the references by one column and one row, so A1 becomes B2.
    EXPECT_EQ(sheet.At(3, 2).GetFormula(), u"B2+1") << "relative references move with the copy";
    sheet.History.Undo();
    EXPECT_EQ(GridState(sheet.Grid), before);

    TGdGridStyle style;
    style.SetBgColor(0x0000FF);
    // The fill writes 3.5 and the given background into C2 as one command, and one undo reverses
    // both.
    sheet.History.ExecuteCommand(std::make_unique<TGdGridFillCellCommand>(sheet.At(3, 2), &style, pmPasteNormal, 3.5));
    EXPECT_EQ(sheet.At(3, 2).GetAsFloat(), 3.5);
    EXPECT_EQ(sheet.At(3, 2).GetStyle().GetBgColor(), 0x0000FFu);
    sheet.History.Undo();
    EXPECT_EQ(GridState(sheet.Grid), before);
}

} // namespace
