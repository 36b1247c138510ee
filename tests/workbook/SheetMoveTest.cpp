/*
 * Tests moving a sheet from one workbook's control to another under a shared sheet manager. The
 * fixture gives two workbooks file names and formulas that read across sheets and workbooks, and
 * Move transfers A's Sheet2 into B. The tests then check how formula texts are rewritten, whether
 * values and recalculation survive, and how undo history, event handlers, volatile formulas,
 * pictures and captions follow the sheet. They also check the refusals and no-op moves.
 */
#include "support/TestWorkbook.h"

#include "cells/GdStdCells.h"
#include "platform/GdBitmap.h"
#include "platform/GdError.h"
#include "platform/GdPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Each UTF-16 code unit is converted to a char, so the result reads correctly only for ASCII text;
// it serves for comparing formulas and for trace messages.
std::string Narrow(const WideString& Text) { return std::string(Text.begin(), Text.end()); }

// Workbook A (/books/A.vela: Sheet1, Sheet2) and workbook B (/other/B.vela: Sheet1). Sheet2 of A
// reads Sheet1 of A, itself and B; Sheet1 of A reads Sheet2. Moving Sheet2 to B puts the formulas
// of either side in the other workbook.
class SheetMoveTest : public ::testing::Test {
protected:
    // The file names let references across workbooks be written as a quoted path with the file
    // name in brackets. Values are entered before the formulas, so right after construction A's
    // Sheet1 has B1 = 2*2 = 4 and B2 = 2, and Sheet2 has B1 = 11, B2 = 6 and B3 = 7.
    SheetMoveTest()
    {
        a.Control.SetFileName(u"/books/A.vela");
        b.Control.SetFileName(u"/other/B.vela");
        a.Enter(0, u"A1", u"1");
        a.Enter(1, u"A1", u"2");
        b.Enter(0, u"A1", u"7");
        a.Enter(0, u"B1", u"=Sheet2!A1*2");
        a.Enter(0, u"B2", u"=SUM(Sheet2!A1:A3)");
        a.Enter(1, u"B1", u"=Sheet1!A1+10");
        a.Enter(1, u"B2", u"=A1*3");
        a.Enter(1, u"B3", u"='/other/[B.vela]Sheet1'!A1");
    }
    // Moves A's Sheet2 to B, where it is sheet 1.
    void Move() { ASSERT_TRUE(a.Control.MoveSheetToControl(a.Sheet(1), b.Control)); }

    // Declared first so both workbooks can register with it and it outlives them.
    TGdGlobalSheetManager manager;
    TTestWorkbook a{manager, 2};
    TTestWorkbook b{manager, 1};
};

TEST_F(SheetMoveTest, FormulasOnBothSidesShowTheOtherWorkbookAndKeepTheirValues)
{
    // Keeps the object itself: the move must relocate this sheet, not a copy, as the address check
    // below shows.
    TVelaGridSheet& moved = a.Sheet(1);
    Move();
    EXPECT_EQ(a.Captions(), std::vector<WideString>{u"Sheet1"});
    EXPECT_EQ(b.Captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2"}));
    EXPECT_EQ(&b.Sheet(1), &moved);
    EXPECT_EQ(moved.GetSheetControl(), &b.Control);

    struct TCase {
        TTestWorkbook* Book;
        int Sheet;
        const char16_t* Cell;
        const char* Formula;
        const char* Value;
    };
    // Each formula that crosses the new workbook border gains the other workbook's path. Sheet2's
    // reference to B becomes plain Sheet1 because it now lives in B, and A1*3 reads its own sheet,
    // so it is left alone. The values are the same as before the move.
    const std::vector<TCase> cases{
        {&a, 0, u"B1", "'/other/[B.vela]Sheet2'!A1*2", "4"},
        {&a, 0, u"B2", "SUM('/other/[B.vela]Sheet2'!A1:A3)", "2"},
        {&b, 1, u"B1", "'/books/[A.vela]Sheet1'!A1+10", "11"},
        {&b, 1, u"B2", "A1*3", "6"},
        {&b, 1, u"B3", "Sheet1!A1", "7"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Narrow(c.Cell));
        EXPECT_EQ(Narrow(c.Book->Formula(c.Sheet, c.Cell)), c.Formula);
        EXPECT_EQ(Narrow(c.Book->Text(c.Sheet, c.Cell)), c.Value);
    }
    // The texts compile to the same sheets again.
    a.At(0, u"C1").SetFormula(u"='/other/[B.vela]Sheet2'!A1+1");
    b.At(1, u"C1").SetFormula(u"='/books/[A.vela]Sheet1'!A1+1");
    EXPECT_EQ(a.Text(0, u"C1"), u"3");
    EXPECT_EQ(b.Text(1, u"C1"), u"2");
}

TEST_F(SheetMoveTest, ChangesOnEitherSideRecalculateTheOther)
{
    // Traced: A's A1 = 5 gives 5+10 = 15 on the moved sheet. Its A1 = 4 gives 8 and 12 and a sum
    // of 4, adding A2 = 1 makes the sum 5, and B's Sheet1 A1 = 9 reaches B3.
    Move();
    a.Enter(0, u"A1", u"5");
    EXPECT_EQ(b.Text(1, u"B1"), u"15");
    b.Enter(1, u"A1", u"4");
    EXPECT_EQ(a.Text(0, u"B1"), u"8");
    EXPECT_EQ(b.Text(1, u"B2"), u"12");
    EXPECT_EQ(a.Text(0, u"B2"), u"4");
    b.Enter(1, u"A2", u"1");
    EXPECT_EQ(a.Text(0, u"B2"), u"5");
    b.Enter(0, u"A1", u"9");
    EXPECT_EQ(b.Text(1, u"B3"), u"9");
}

// The sums over the moved sheet follow its lines and let go of its areas when it goes, though
// they recalculate in another workbook.
TEST_F(SheetMoveTest, ReadersElsewhereFollowTheMovedSheetsLinesAndItsEnd)
{
    Move();
    // One row inserted at row 1 shifts A1:A3 to A2:A4, and the old A1 value 2 moves to A2.
    // Entering 3 in A3 then gives a sum of 2+3 = 5 in A.
    b.Sheet(1).InsertRows(1, 1);
    EXPECT_EQ(Narrow(a.Formula(0, u"B2")), "SUM('/other/[B.vela]Sheet2'!A2:A4)");
    b.Enter(1, u"A3", u"3");
    EXPECT_EQ(a.Text(0, u"B2"), u"5");
    b.Control.DeleteSheet(1);
    EXPECT_EQ(Narrow(a.Formula(0, u"B1")), "#REF!*2");
    EXPECT_EQ(Narrow(a.Formula(0, u"B2")), "SUM(#REF!)");
    EXPECT_EQ(a.Text(0, u"B2"), u"#REF!");
    a.Enter(0, u"A1", u"6"); // nothing left reads a freed sheet
    EXPECT_EQ(a.Text(0, u"B1"), u"#REF!");
}

TEST_F(SheetMoveTest, TheOldWorkbookGoingLeavesTheMovedSheetsReferencesBroken)
{
    // Held in an optional so the source workbook can be destroyed in the middle of the test with
    // reset. It has no file name, and its formula reads 3 + SUM(3, empty) = 6.
    std::optional<TTestWorkbook> c(std::in_place, manager, 2);
    c->Enter(0, u"A1", u"3");
    c->Enter(1, u"A1", u"=Sheet1!A1+SUM(Sheet1!A1:A2)");
    ASSERT_TRUE(c->Control.MoveSheetToControl(c->Sheet(1), b.Control));
    EXPECT_EQ(b.Text(1, u"A1"), u"6");
    EXPECT_EQ(Narrow(b.Formula(1, u"A1")), "'#REF!'!A1+SUM('#REF!'!A1:A2)") << "a workbook without a name";
    // With the source workbook gone, its sheet references lose their sheet part too and the value
    // turns to #REF!.
    c.reset();
    EXPECT_EQ(Narrow(b.Formula(1, u"A1")), "#REF!+SUM(#REF!)");
    EXPECT_EQ(b.Text(1, u"A1"), u"#REF!");
}

TEST_F(SheetMoveTest, CommandsOfTheMovedSheetLeaveItsOldHistory)
{
    // These two entries on different sheets go into A's history; after the move, the last one
    // (Sheet1's "y") is the first to be undone.
    a.Enter(1, u"C5", u"x");
    a.Enter(0, u"C5", u"y");
    Move();
    TVelaGridCommandHistory& old = a.Control.CommandHistory();
    ASSERT_TRUE(old.CanUndo());
    a.Control.Undo();
    EXPECT_EQ(a.Text(0, u"C5"), u"");
    EXPECT_EQ(b.Text(1, u"C5"), u"x");
    while (old.CanUndo()) a.Control.Undo();
    EXPECT_EQ(a.Text(0, u"A1"), u"") << "Sheet1's first entry undone";
    EXPECT_EQ(b.Text(1, u"B1"), u"10");
    EXPECT_EQ(b.Text(1, u"C5"), u"x") << "no command reached the moved sheet";
    EXPECT_EQ(b.Text(1, u"A1"), u"2");
    EXPECT_EQ(b.Text(1, u"B2"), u"6");

    // Edits made after the move belong to B's history, and redo leaves the changed sheet active.
    b.Enter(1, u"C6", u"z");
    b.Control.Undo();
    EXPECT_EQ(b.Text(1, u"C6"), u"");
    b.Control.Redo();
    EXPECT_EQ(b.Text(1, u"C6"), u"z");
    EXPECT_EQ(b.Control.GetActiveSheet(), &b.Sheet(1));
}

// A row deletion on A's Sheet1 broke a formula of the moved sheet: undoing it later would change
// a sheet of another workbook, so it leaves A's history with the sheet.
TEST_F(SheetMoveTest, ADeletionThatBrokeTheMovedSheetsFormulaLeavesWithIt)
{
    // Counts entries before the deletion so that exactly one new entry can be shown to come from
    // it.
    TVelaGridCommandHistory& old = a.Control.CommandHistory();
    const int before = old.GetCount();
    a.Sheet(0).DeleteRows(1, 1);
    ASSERT_EQ(a.Formula(1, u"B1"), u"#REF!+10");
    ASSERT_EQ(old.GetCount(), before + 1);
    Move();
    // After the move, both the deletion and the moved sheet's own entries have left A's history,
    // so A's next undo does not restore B1 on the moved sheet.
    EXPECT_EQ(old.GetCount(), 3) << "Sheet1's own three entries stay";
    a.Control.Undo();
    EXPECT_EQ(b.Formula(1, u"B1"), u"#REF!+10");
}

TEST_F(SheetMoveTest, EventHandlersAndVolatileFormulasFollowTheWorkbook)
{
    int seenByA = 0;
    int seenByB = 0;
    // The handlers belong to the controls, so which counter grows shows which workbook's handler a
    // moved sheet now calls.
    a.Control.SetSheetEvent(&TGdCustomGrid::OnSelectionChange, [&](TGdCustomGrid&, const TRect&) { ++seenByA; });
    b.Control.SetSheetEvent(&TGdCustomGrid::OnSelectionChange, [&](TGdCustomGrid&, const TRect&) { ++seenByB; });
    std::vector<TVelaGridSheet*> added;
    b.Control.OnNewSheet = [&](TVelaSheetControl&, TVelaGridSheet& sheet) { added.push_back(&sheet); };
    a.Enter(1, u"D1", u"=RAND()");
    ASSERT_EQ(a.Control.Graph().VolatileCount(), 1u);
    TVelaGridSheet& moved = a.Sheet(1);
    // The counters are reset after the move, so only the later selection change is counted.
    Move();
    seenByA = 0;
    seenByB = 0;
    // B's OnNewSheet fires for the moved sheet as if it were added.
    EXPECT_EQ(added, std::vector<TVelaGridSheet*>{&moved});
    // The RAND formula's volatile registration moves from A's graph to B's.
    EXPECT_EQ(a.Control.Graph().VolatileCount(), 0u);
    EXPECT_EQ(b.Control.Graph().VolatileCount(), 1u);
    moved.GetSelection().SetCurrent({3, 3});
    EXPECT_EQ(seenByA, 0);
    EXPECT_GT(seenByB, 0);
}

TEST_F(SheetMoveTest, TheMovedSheetsPicturesGoWithIt)
{
    // Picture numbers in image cells are list indices from 0: A holds 3x3 at 0 and 5x4 at 1, and B
    // holds 9x9 at 0. After the move, A's 5x4 becomes B's 1 and its 3x3 becomes B's 2, as the
    // width checks below show, while A keeps both of its own.
    a.Control.Pictures().Add(TGdPicture::FromBitmap(TGdBitmap(3, 3)));
    a.Control.Pictures().Add(TGdPicture::FromBitmap(TGdBitmap(5, 4)));
    b.Control.Pictures().Add(TGdPicture::FromBitmap(TGdBitmap(9, 9)));
    struct TCell {
        const char16_t* Name;
        int Number;    // before the move
        int Moved;     // after
    };
    const std::vector<TCell> cells{
        {u"E1", 1, 1}, // the first picture added to B's list
        {u"E2", 1, 1}, // the same picture is added once
        {u"E3", 0, 2},
        {u"E4", 7, 7}, // names no picture: left as it is
    };
    for (const TCell& cell : cells) {
        // The cell class is set to the image cell class before the number is stored, so the number
        // is read as a picture index.
        a.Sheet(1).SetCellClass(TTestWorkbook::Position(cell.Name).Col, TTestWorkbook::Position(cell.Name).Row,
                                &CellClassOf<TGdImageCell>());
        a.At(1, cell.Name).SetAsInteger(cell.Number);
    }
    a.At(0, u"E1").SetAsInteger(1); // a plain cell of a sheet that stays
    Move();
    EXPECT_EQ(a.Control.Pictures().Count(), 2);
    ASSERT_EQ(b.Control.Pictures().Count(), 3);
    for (const TCell& cell : cells) {
        SCOPED_TRACE(Narrow(cell.Name));
        EXPECT_EQ(b.At(1, cell.Name).GetAsInteger(), cell.Moved);
    }
    EXPECT_EQ(b.Sheet(1).Images(1)->Width(), 5);
    EXPECT_EQ(b.Sheet(1).Images(2)->Width(), 3);
    EXPECT_EQ(a.Text(0, u"E1"), u"1");
}

TEST_F(SheetMoveTest, ACaptionTheOtherWorkbookHasBecomesItsNextName)
{
    // Moving A's Sheet1 into B, which has a Sheet1 already, renames it Sheet2. A's remaining
    // sheet, now at index 0, then reads it through B's path and the new caption: 1+10 = 11.
    ASSERT_TRUE(a.Control.MoveSheetToControl(a.Sheet(0), b.Control));
    EXPECT_EQ(b.Captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2"}));
    EXPECT_EQ(Narrow(a.Formula(0, u"B1")), "'/other/[B.vela]Sheet2'!A1+10");
    EXPECT_EQ(a.Text(0, u"B1"), u"11");
}

// Uses two managers so that the target control belongs to a different one.
TEST(SheetMoveRefusals, OnlyToAnotherWorkbookOfTheSameManager)
{
    TGdGlobalSheetManager manager;
    TGdGlobalSheetManager otherManager;
    TTestWorkbook a(manager, 2);
    TTestWorkbook other(otherManager, 1);
    // The refused move throws EGdError and leaves the source workbook with both sheets.
    EXPECT_THROW(a.Control.MoveSheetToControl(a.Sheet(0), other.Control), EGdError);
    EXPECT_EQ(a.Control.SheetCount(), 2);
    // Moving into the control the sheet is already on returns true and keeps the sheet order.
    EXPECT_TRUE(a.Control.MoveSheetToControl(a.Sheet(0), a.Control)) << "already there";
    EXPECT_EQ(a.Captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2"}));
    // Setting a sheet's control to the one it already has adds no sheet.
    a.Sheet(1).SetSheetControl(a.Control);
    EXPECT_EQ(a.Control.SheetCount(), 2);
}

} // namespace
