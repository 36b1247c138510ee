/*
 * Tests how formulas name and resolve sheets of their own workbook and of other workbooks under
 * one manager, and how those texts follow renames, reordering and deletions. It also covers a
 * workbook requested through the manager's callback and recalculation of long chains and cycles
 * across sheets. Further cases cover sums over another sheet's inserted and deleted rows, undo and
 * redo across sheets, and TODAY reading an injected clock. Most tests build workbooks on a shared
 * TGdGlobalSheetManager and compare formula texts via Narrow.
 */
#include "support/SmallStack.h"
#include "support/TestWorkbook.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each UTF-16 code unit is converted to a char; this is meaningful for ASCII formulas only, and
// the non-Latin caption case below is compared that way as well.
std::string Narrow(const WideString& Text) { return std::string(Text.begin(), Text.end()); }

// Workbook A (/books/A.vela: Sheet1, Sheet2, 1月) and workbook B (/other/B.vela: Sheet1), with
// a number in A1 of each sheet.
class SheetReferencesTest : public ::testing::Test {
protected:
    // The third sheet gets a non-Latin caption, which has to be quoted in references. The values
    // are 1, 2 and 3 in A's sheets and 7 in B's.
    SheetReferencesTest()
    {
        a.Control.SetFileName(u"/books/A.vela");
        a.Control.AddSheet(u"1月");
        b.Control.SetFileName(u"/other/B.vela");
        a.Enter(0, u"A1", u"1");
        a.Enter(1, u"A1", u"2");
        a.Enter(2, u"A1", u"3");
        b.Enter(0, u"A1", u"7");
    }
    TGdGlobalSheetManager manager;
    TTestWorkbook a{manager, 2};
    TTestWorkbook b{manager, 1};
};

TEST_F(SheetReferencesTest, ResolvesSheetsOfThisAndOtherWorkbooks)
{
    struct TCase {
        const char* Label;
        WideString Formula;
        WideString Shown; // "" when the formula does not compile
        WideString Value;
    };
    // All cases write A's Sheet1 C1. The case-insensitive one reads 2 + SUM(2, empty, empty) = 4
    // and is shown with the sheet's own caption and the workbook's own path spelling. The
    // unknown-sheet, unknown-workbook and empty-workbook cases must fail to compile.
    const std::vector<TCase> cases{
        {"same workbook", u"=Sheet2!A1*2", u"Sheet2!A1*2", u"4"},
        {"case aside", u"=sheet2!A1+SUM(SHEET2!A1:A3)", u"Sheet2!A1+SUM(Sheet2!A1:A3)", u"4"},
        {"quoted caption", u"='1月'!A1", u"'1月'!A1", u"3"},
        {"own sheet by name", u"=Sheet1!A1+1", u"Sheet1!A1+1", u"2"},
        {"another workbook by path", u"='/other/[B.vela]Sheet1'!A1", u"'/other/[B.vela]Sheet1'!A1", u"7"},
        {"another workbook, case aside", u"='/OTHER/[b.vela]sheet1'!A1", u"'/other/[B.vela]Sheet1'!A1", u"7"},
        {"unknown sheet", u"=Sheet9!A1", u"", u""},
        {"unknown workbook", u"='/none/[C.vela]Sheet1'!A1", u"", u""},
        {"empty workbook part", u"='[]Sheet1'!A1", u"", u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TGdCell& cell = a.At(0, u"C1");
        // Clearing first means each case starts from an empty cell, whatever the previous case
        // left.
        cell.SetFormula(u"");
        if (c.Shown.empty()) {
            // An empty Shown marks a formula that must be rejected with EGdError.
            EXPECT_THROW(cell.SetFormula(c.Formula), EGdError);
            continue;
        }
        cell.SetFormula(c.Formula);
        EXPECT_EQ(Narrow(cell.GetFormula()), Narrow(c.Shown));
        EXPECT_EQ(Narrow(cell.GetText()), Narrow(c.Value));
    }
}

TEST_F(SheetReferencesTest, ARequestedWorkbookIsSearchedAgain)
{
    std::vector<WideString> requested;
    // Called when no workbook matches a path. The handler renames B to the requested name, and the
    // lookup then runs again and finds it. The requested name joins the path and the file name
    // without brackets.
    manager.OnRequestWorkbook = [&](TGdGlobalSheetManager&, const WideString& name) {
        requested.push_back(name);
        b.Control.SetFileName(name);
    };
    a.At(0, u"C1").SetFormula(u"='/late/[B.vela]Sheet1'!A1");
    EXPECT_EQ(a.Text(0, u"C1"), u"7");
    EXPECT_EQ(requested, std::vector<WideString>{u"/late/B.vela"});
}

TEST_F(SheetReferencesTest, AnUnnamedWorkbookIsNotWrittenAsThisOne)
{
    a.At(0, u"C1").SetFormula(u"='/other/[B.vela]Sheet1'!A1");
    // Once B has no name, its references can only be shown with '#REF!' as the workbook part. That
    // text does not compile again, yet the existing formula still reads B's value, 7.
    b.Control.SetFileName(u"");
    const WideString shown = a.Formula(0, u"C1");
    EXPECT_EQ(Narrow(shown), "'#REF!'!A1");
    EXPECT_THROW(a.At(0, u"D1").SetFormula(shown), EGdError);
    EXPECT_EQ(a.Text(0, u"C1"), u"7");
}

TEST_F(SheetReferencesTest, TextsFollowRenameMoveAndDeletion)
{
    a.At(0, u"C1").SetFormula(u"=Sheet2!A1+SUM(Sheet2!A1:A2)");
    b.At(0, u"C1").SetFormula(u"='/books/[A.vela]Sheet2'!A1");
    ASSERT_EQ(a.Text(0, u"C1"), u"4");

    // The renamed caption contains a space, so it is quoted in both workbooks' texts.
    ASSERT_TRUE(a.Control.RenameSheet(a.Sheet(1), u"Data 2"));
    EXPECT_EQ(Narrow(a.Formula(0, u"C1")), "'Data 2'!A1+SUM('Data 2'!A1:A2)");
    EXPECT_EQ(Narrow(b.Formula(0, u"C1")), "'/books/[A.vela]Data 2'!A1");

    // Moving the sheet to index 2 changes no text. The formula still reads the moved sheet, now at
    // index 2: 2 + SUM(2, 10) = 14.
    a.Sheet(1).SetSheetIndex(2);
    a.Enter(2, u"A2", u"10");
    EXPECT_EQ(Narrow(a.Formula(0, u"C1")), "'Data 2'!A1+SUM('Data 2'!A1:A2)");
    EXPECT_EQ(a.Text(0, u"C1"), u"14");

    // Deleting the sheet breaks both the same-workbook and the cross-workbook references.
    a.Control.DeleteSheet(2);
    EXPECT_EQ(Narrow(a.Formula(0, u"C1")), "#REF!+SUM(#REF!)");
    EXPECT_EQ(a.Text(0, u"C1"), u"#REF!");
    EXPECT_EQ(Narrow(b.Formula(0, u"C1")), "#REF!");
    EXPECT_EQ(b.Text(0, u"C1"), u"#REF!");
}

TEST_F(SheetReferencesTest, AnEarlierSheetGoingChangesNoReference)
{
    // Created after a and b, so its sheets sit later in the manager's global order.
    TTestWorkbook c(manager, 2);
    c.Enter(1, u"A1", u"5");
    c.At(0, u"B1").SetFormula(u"=Sheet2!A1+SUM(Sheet2!A1:A3)");
    a.Control.ClearSheets(); // every later sheet's global index drops
    EXPECT_EQ(Narrow(c.Formula(0, u"B1")), "Sheet2!A1+SUM(Sheet2!A1:A3)");
    // The reference still reaches c's Sheet2: 5 + SUM(5, 1) = 11.
    c.Enter(1, u"A2", u"1");
    EXPECT_EQ(c.Text(0, u"B1"), u"11");
}

TEST(SheetFormulasTest, ALongChainAcrossSheetsNeedsNoStack)
{
    // 10 sheets times 3000 rows is a 30000-cell chain, run on a small stack so that evaluating it
    // by deep recursion could not complete.
    static constexpr int sheets = 10;
    static constexpr int rows = 3000;
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, sheets);
    RunOnSmallStack([&book] {
        for (int k = 0; k < sheets; ++k) {
            book.Sheet(k).SetRowCount(rows + 1);
            // Updates are held on every sheet while the chain is loaded and released only after
            // the seed is set.
            book.Sheet(k).BeginUpdate();
        }
        // Sheet{k}!A{r} = Sheet{k-1}!A{r}+1; Sheet1!A{r} = Sheet10!A{r-1}+1; loaded last first,
        // calculated on demand from the end.
        for (int r = rows; r >= 1; --r)
            for (int k = sheets - 1; k >= 0; --k) {
                // Sheet1!A1 is the seed and gets a number instead of a formula.
                if (k == 0 && r == 1) continue;
                // Sheet index k reads caption k, that is, the sheet before it; index 0 reads the
                // last sheet one row up. For example, k = 3 and r = 2 give "Sheet3!A2+1", and k =
                // 0 and r = 2 give "Sheet10!A1+1".
                const int fromSheet = k == 0 ? sheets : k;
                const int fromRow = k == 0 ? r - 1 : r;
                book.Sheet(k).Cells(1, r).SetFormula(u"Sheet" + Utf8ToWide(std::to_string(fromSheet)) + u"!A" +
                                                     Utf8ToWide(std::to_string(fromRow)) + u"+1");
            }
        book.Sheet(0).Cells(1, 1).SetAsInteger(1);
        for (int k = 0; k < sheets; ++k) book.Sheet(k).EndUpdate(false);
        // The last cell is the seed plus one for each of the 29999 formulas: 1 + 29999 = 30000; a
        // seed of 2 gives 30001.
        EXPECT_EQ(book.Sheet(sheets - 1).Cells(1, rows).GetAsFloat(), sheets * rows);
        book.Sheet(0).Cells(1, 1).SetAsInteger(2);
        EXPECT_EQ(book.Sheet(sheets - 1).Cells(1, rows).GetAsFloat(), sheets * rows + 1);
    });
}

TEST(SheetFormulasTest, ACycleAcrossSheetsIsReportedOnce)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    // The third formula closes the loop Sheet1 → Sheet2 → Sheet3 → Sheet1, and the cycle yields a
    // single collected error.
    book.At(0, u"A1").SetFormula(u"=Sheet2!A1+1");
    book.At(1, u"A1").SetFormula(u"=Sheet3!A1+1");
    book.At(2, u"A1").SetFormula(u"=Sheet1!A1+1");
    EXPECT_EQ(book.Errors(), std::vector<WideString>{u"公式存在循环引用"});
    EXPECT_EQ(book.Text(0, u"A1"), u"#REF!");
}

TEST(SheetFormulasTest, ASumOverAnotherSheetFollowsItsInsertedRows)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 2);
    for (const char16_t* cell : {u"A1", u"A2", u"A3"}) book.Enter(1, cell, u"1");
    book.At(0, u"B1").SetFormula(u"=SUM(Sheet2!A1:A3)");
    ASSERT_EQ(book.Text(0, u"B1"), u"3");
    // Two rows inserted at row 2 fall inside A1:A3 and widen it to A1:A5. The new A2 = 10 then
    // gives 1+10+1+1 = 13.
    book.Sheet(1).InsertRows(2, 2);
    EXPECT_EQ(Narrow(book.Formula(0, u"B1")), "SUM(Sheet2!A1:A5)");
    book.Enter(1, u"A2", u"10");
    EXPECT_EQ(book.Text(0, u"B1"), u"13");
    // Deleting rows 1 to 5 removes the whole range, so the sum's reference breaks.
    book.Sheet(1).DeleteRows(1, 5);
    EXPECT_EQ(Narrow(book.Formula(0, u"B1")), "SUM(#REF!)");
}

// Undoing a deletion of rows or columns gives the formulas of other sheets what they read back,
// as it does on the sheet itself; a formula elsewhere that the deletion only moved is left alone.
TEST(SheetFormulasTest, UndoingALineDeletionRestoresOtherSheetsReferences)
{
    struct TCase {
        const char* Label;
        bool Rows;
        WideString Formula, Broken, Value;
    };
    // Values before the deletion: 5*2 = 10, SUM(5, empty) = 5, and 5+1 = 6. Each case gets its own
    // manager and workbook, so no case sees another's history.
    const std::vector<TCase> cases{
        {"a cell in the row", true, u"=Sheet1!B5*2", u"#REF!*2", u"10"},
        {"a range inside the row", true, u"=SUM(Sheet1!B5:C5)", u"SUM(#REF!)", u"5"},
        {"a cell in the column", false, u"=Sheet1!B5+1", u"#REF!+1", u"6"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TGdGlobalSheetManager manager;
        TTestWorkbook book(manager, 2);
        book.Enter(0, u"B5", u"5");
        book.Enter(0, u"B9", u"1");
        book.Enter(1, u"A1", c.Formula);
        book.Enter(1, u"A2", u"=Sheet1!B9");
        ASSERT_EQ(book.Text(1, u"A1"), c.Value);
        if (c.Rows)
            book.Sheet(0).DeleteRows(5, 1);
        else
            book.Sheet(0).DeleteColumns(2, 1);
        EXPECT_EQ(book.Formula(1, u"A1"), c.Broken);
        EXPECT_EQ(book.Text(1, u"A1"), u"#REF!");
        book.Control.Undo();
        // substr(1) drops the leading "=", because GetFormula shows the text without it.
        EXPECT_EQ(book.Formula(1, u"A1"), c.Formula.substr(1));
        EXPECT_EQ(book.Text(1, u"A1"), c.Value);
        EXPECT_EQ(book.Formula(1, u"A2"), u"Sheet1!B9");
        book.Control.Redo();
        EXPECT_EQ(book.Formula(1, u"A1"), c.Broken);
        book.Control.Undo();
        EXPECT_EQ(book.Text(1, u"A1"), c.Value);
        // A new value in B5 changes the result, so the undone reference reads the live cell.
        book.Enter(0, u"B5", u"7"); // reads the cell again, not a copy
        EXPECT_NE(book.Text(1, u"A1"), c.Value);
    }
}

// A sheet whose formula a deletion broke takes the deletion's undo with it when it goes: nothing
// is left to restore into it.
TEST(SheetFormulasTest, DeletingTheReadingSheetDropsTheDeletionsUndo)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    book.Enter(0, u"B5", u"5");
    book.Enter(2, u"A1", u"=Sheet1!B5");
    book.Sheet(0).DeleteRows(5, 1);
    TVelaGridCommandHistory& history = book.Control.CommandHistory();
    // The three entries are the two Enter calls and the row deletion.
    ASSERT_EQ(history.GetCount(), 3);
    book.Control.DeleteSheet(2);
    // What remains is Sheet1's entry of B5, which is the only undo left.
    EXPECT_EQ(history.GetCount(), 1) << "the sheet's entry and the deletion that broke its formula go";
    book.Control.Undo();
    EXPECT_EQ(book.Text(0, u"B5"), u"");
}

TEST(SheetFormulasTest, UndoReachesEverySheetAndSkipsADeletedOne)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    book.Enter(1, u"A1", u"5");
    book.Enter(0, u"A1", u"=Sheet2!A1*2");
    book.Enter(2, u"A1", u"9");
    book.Enter(1, u"A1", u"6");
    ASSERT_EQ(book.Text(0, u"A1"), u"12");
    TVelaGridCommandHistory& history = book.Control.CommandHistory();
    // The undo takes Sheet2's A1 back from 6 to 5, so Sheet1 shows 10.
    history.Undo();
    EXPECT_EQ(book.Text(0, u"A1"), u"10");
    book.Control.DeleteSheet(2);
    // With -1 every remaining entry is undone, as the empty texts show; the deleted sheet's entry
    // is passed over without error.
    history.Undo(-1);
    EXPECT_EQ(book.Text(0, u"A1"), u"");
    EXPECT_EQ(book.Text(1, u"A1"), u"");
    history.Redo(-1);
    EXPECT_EQ(book.Text(0, u"A1"), u"12");
}

TEST(SheetFormulasTest, UndoAndRedoShowTheSheetTheyChange)
{
    TGdGlobalSheetManager manager;
    TTestWorkbook book(manager, 3);
    book.Enter(1, u"A1", u"5");
    book.Enter(2, u"A1", u"9");
    book.Control.ActivateSheetIndex(0);
    struct TStep {
        // A member pointer lets each step choose Undo or Redo.
        void (TVelaSheetControl::*Action)();
        int Active;
        WideString Sheet2, Sheet3;
    };
    // Each undo or redo activates the sheet it changes: Sheet3's entry is the last made, so the
    // first undo shows index 2.
    const std::vector<TStep> steps{{&TVelaSheetControl::Undo, 2, u"5", u""},
                                   {&TVelaSheetControl::Undo, 1, u"", u""},
                                   {&TVelaSheetControl::Redo, 1, u"5", u""},
                                   {&TVelaSheetControl::Redo, 2, u"5", u"9"}};
    for (const TStep& step : steps) {
        (book.Control.*step.Action)();
        EXPECT_EQ(book.Control.GetActiveSheet(), &book.Sheet(step.Active));
        EXPECT_EQ(book.Text(1, u"A1"), step.Sheet2);
        EXPECT_EQ(book.Text(2, u"A1"), step.Sheet3);
    }
}

} // namespace

// TODAY on any sheet reads the workbook's clock, not the machine's, and so do dates typed
// without a year.
TEST(SheetClock, TodayAndDatesReadTheWorkbooksClock)
{
    TGdGlobalSheetManager manager;
    TScriptedPrompts prompts;
    const TManualClock clock(46000.25); // 2025-12-09
    // The control is built directly with the manual clock, so TODAY and dates without a year read
    // it instead of the machine's time.
    TVelaSheetControl control(manager, {&prompts, nullptr, &TestTextMetrics(), nullptr, &clock});
    control.AddSheet();
    control.AddSheet();
    control.Sheets(1).EnterCellText(1, 1, u"=TODAY()");
    control.Sheets(0).EnterCellText(1, 1, u"3-5");
    // TODAY gives the whole day of the clock's value 46000.25.
    EXPECT_EQ(control.Sheets(1).Cells(1, 1).GetAsFloat(), 46000);
    EXPECT_TRUE(control.Sheets(0).Cells(1, 1).IsNumeric()) << "a date of this year";
}
