/*
 * Tests the find-and-replace dialog through the main window's controller. The find and replace
 * commands show the dialog through the fake views, and the tests then set its public fields and
 * call FindNext, Replace, ReplaceAll and Close as its buttons would. TFindTextMatch is tested
 * alone for how a search text matches a cell and how occurrences are replaced. Visits records the
 * sheet and current cell after each FindNext, so the tables pin the search order for each
 * direction and scope, wrapping included. Other tests cover undo, formula edits that must compile,
 * locked cells on a protected sheet, kept value types, histories, and a dialog that outlives
 * sheets, cells and workbooks.
 */
#include "app/FindTextMatch.h"
#include "DialogsFixture.h"

namespace {

class FindReplaceTest : public DialogsTest {
protected:
    // The dialog as 替换 opens it, searching Text.
    TFindReplaceDlg& Open(const char16_t* Text, const char* Action = "actExcelReplace")
    {
        Form.Run(Action);
        // gtest's ASSERT macros need a function returning void, so here a dialog that was not
        // shown is only reported.
        EXPECT_NE(Views.FindReplace, nullptr);
        Views.FindReplace->FindText = Text;
        return *Views.FindReplace;
    }
    // Where each of Count clicks of 查找下一个 lands.
    std::vector<std::string> Visits(TFindReplaceDlg& Dialog, int Count)
    {
        std::vector<std::string> visits;
        for (int i = 0; i < Count; ++i) {
            // Where reads the active sheet after each click, so a search that moves to another
            // sheet shows in the sheet name.
            Dialog.FindNext();
            visits.push_back(Where());
        }
        return visits;
    }
};

TEST_F(FindReplaceTest, MatchCellFoldsCaseComparesWholeCellsAndFormulaText)
{
    Enter(u"A1", u"5");
    Enter(u"B1", u"=A1*2");
    Enter(u"C1", u"xABCx");
    Enter(u"D1", u"ABC");
    Enter(u"E1", u"中文abc");
    Enter(u"G1", u"-12.5");
    struct Case {
        const char16_t* Search;
        bool CaseSensitive, WholeCell, InFormula;
        const char16_t* Cell;
        bool Matches;
    };
    // B1 holds =A1*2 and shows 10. "A1" matches it only when the formula is searched, while "10"
    // matches the shown result as a whole cell. "a1*2" matches the formula text, without its "=",
    // case folded. An empty search matches nothing, and F1 was never entered. "2." is found inside
    // -12.5, but "2.5x" is not.
    const Case cases[] = {
        {u"abc", false, false, false, u"C1", true},  {u"abc", false, true, false, u"C1", false},
        {u"abc", false, true, false, u"D1", true},   {u"abc", true, false, false, u"D1", false},
        {u"abc", true, false, false, u"E1", true},   {u"文A", false, false, false, u"E1", true},
        {u"A1", false, false, false, u"B1", false},  {u"A1", false, false, true, u"B1", true},
        {u"10", false, true, false, u"B1", true},    {u"a1*2", false, true, true, u"B1", true},
        {u"", false, false, true, u"C1", false},     {u"x", false, false, false, u"F1", false},
        {u"-12.5", false, true, false, u"G1", true}, {u"2.", false, false, false, u"G1", true},
        {u"2.5x", false, false, false, u"G1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Search) + " in " + WideToUtf8(c.Cell));
        const TFindTextMatch match(c.Search, c.CaseSensitive, c.WholeCell, c.InFormula);
        EXPECT_EQ(match.MatchCell(Cell(c.Cell)), c.Matches);
    }
}

TEST_F(FindReplaceTest, ReplacingChangesEveryOccurrenceByTheSameCaseRule)
{
    struct Case {
        const char16_t* Text;
        const char16_t* Search;
        bool CaseSensitive, WholeCell;
        const char16_t* Replaced;
    };
    // "aaa" with "aa" gives "xa", because occurrences are taken left to right without overlap.
    // "Ωω" shows that case folding reaches beyond ASCII. A search longer than the text, or a
    // whole-cell search of part of the text, leaves the text unchanged.
    const Case cases[] = {
        {u"abc", u"b", false, false, u"axc"},   {u"aBcb", u"B", false, false, u"axcx"},
        {u"aBcb", u"b", true, false, u"aBcx"},  {u"aaa", u"aa", false, false, u"xa"},
        {u"ABC", u"abc", false, true, u"x"},    {u"abcd", u"abc", false, true, u"abcd"},
        {u"数据abc数据ABC", u"据a", false, false, u"数xbc数xBC"}, {u"据", u"据a", false, false, u"据"},
        {u"1.51.5", u"1.5", false, false, u"xx"}, {u"1.5", u"1.5", false, true, u"x"},
        {u"Ωω", u"ω", false, false, u"xx"},      {u"Ωω", u"ω", true, false, u"Ωx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Text) + " / " + WideToUtf8(c.Search));
        // The new text goes after what the buffer holds; without an occurrence nothing is added.
        WideString out = u">";
        // Returns whether any occurrence was replaced, and in that case writes after the ">"
        // already in out.
        const bool replaced = TFindTextMatch(c.Search, c.CaseSensitive, c.WholeCell, false).AppendReplaced(c.Text, u"x", out);
        // A replacement is expected exactly when the expected text differs from the input.
        EXPECT_EQ(replaced, WideStringView(c.Replaced) != c.Text);
        EXPECT_EQ(out, replaced ? u">" + WideString(c.Replaced) : u">");
    }
}

TEST_F(FindReplaceTest, FindNextVisitsTheScopeInEachOrderAndWraps)
{
    for (const char16_t* name : {u"A1", u"B2", u"D2", u"C3", u"A4", u"D4"}) Enter(name, u"x");
    struct Case {
        bool ByColumns, Backwards;
        TFindScope Scope;
        std::vector<std::u16string> Ranges; // the selection, the current cell at the first corner of the last
        std::vector<std::string> Visits;
    };
    using enum TFindScope;
    // First case, by rows forward from B2: D2 and C3, then A4 and D4, then wrapping to A1, back to
    // B2 and on to D2. By columns forward, column C's C3 comes before column D's D2 and D4. Going
    // backwards, A1 comes first, then the search wraps to D4.
    const Case cases[] = {
        {false, false, fsPage, {u"B2"}, {"Sheet1!D2", "Sheet1!C3", "Sheet1!A4", "Sheet1!D4", "Sheet1!A1", "Sheet1!B2", "Sheet1!D2"}},
        {false, true, fsPage, {u"B2"}, {"Sheet1!A1", "Sheet1!D4", "Sheet1!A4", "Sheet1!C3", "Sheet1!D2", "Sheet1!B2"}},
        {true, false, fsPage, {u"B2"}, {"Sheet1!C3", "Sheet1!D2", "Sheet1!D4", "Sheet1!A1", "Sheet1!A4", "Sheet1!B2"}},
        {true, true, fsPage, {u"B2"}, {"Sheet1!A4", "Sheet1!A1", "Sheet1!D4", "Sheet1!D2", "Sheet1!C3", "Sheet1!B2"}},
        // Only the ranges' cells, the range holding the current cell first, then the others.
        {false, false, fsSelection, {u"C3:D4", u"A1:B2"}, {"Sheet1!B2", "Sheet1!C3", "Sheet1!D4", "Sheet1!A1", "Sheet1!B2"}},
        {false, true, fsSelection, {u"C3:D4", u"A1:B2"}, {"Sheet1!D4", "Sheet1!C3", "Sheet1!B2", "Sheet1!A1"}},
        {true, false, fsSelection, {u"C3:D4", u"A1:B2"}, {"Sheet1!B2", "Sheet1!C3", "Sheet1!D4", "Sheet1!A1"}},
        // A range below the current cell is searched from its top.
        {false, false, fsSelection, {u"A2:D4", u"A1"}, {"Sheet1!B2", "Sheet1!D2", "Sheet1!C3", "Sheet1!A4", "Sheet1!D4", "Sheet1!A1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "by columns " << c.ByColumns << ", up " << c.Backwards << ", scope "
                                          << static_cast<int>(c.Scope) << ", " << WideToUtf8(c.Ranges.back()));
        Select(c.Ranges);
        TFindReplaceDlg& dialog = Open(u"X");
        dialog.ByColumns = c.ByColumns;
        dialog.Backwards = c.Backwards;
        dialog.Scope = c.Scope;
        // Clicks exactly as many times as the case lists places.
        EXPECT_EQ(Visits(dialog, static_cast<int>(c.Visits.size())), c.Visits);
    }
}

TEST_F(FindReplaceTest, TheSelectionScopeStartsOutsideItsRangesAtTheFirstOne)
{
    for (const char16_t* name : {u"A1", u"C3", u"E5"}) Enter(name, u"x");
    Select({u"C3:D4", u"A1:B2"});
    Sheet().GetSelection().SetCurrent({5, 5}, false); // E5, outside both ranges
    TFindReplaceDlg& dialog = Open(u"x");
    dialog.Scope = TFindScope::fsSelection;
    // With the current cell in no range, the search starts at the top of the first range, goes on
    // to the second, and wraps back.
    EXPECT_EQ(Visits(dialog, 3), (std::vector<std::string>{"Sheet1!C3", "Sheet1!A1", "Sheet1!C3"}));
}

TEST_F(FindReplaceTest, WholeWorkbookGoesOnThroughTheOtherSheetsAndBack)
{
    EnterOn(0, u"B2", u"only");
    EnterOn(1, u"C3", u"only");
    EnterOn(2, u"A1", u"only");
    Select({u"B2"});
    TFindReplaceDlg& dialog = Open(u"only");
    EXPECT_EQ(Visits(dialog, 2), (std::vector<std::string>{"Sheet1!B2", "Sheet1!B2"})); // a lone match on the page
    // A scope change between clicks applies from the current place: on from Sheet1!B2 through the
    // later sheets and back.
    dialog.Scope = TFindScope::fsAllSheets;
    EXPECT_EQ(Visits(dialog, 3), (std::vector<std::string>{"Sheet2!C3", "Sheet3!A1", "Sheet1!B2"}));
    dialog.Backwards = true;
    // Backwards from Sheet1!B2, the search wraps to the last sheet first.
    EXPECT_EQ(Visits(dialog, 3), (std::vector<std::string>{"Sheet3!A1", "Sheet2!C3", "Sheet1!B2"}));
}

TEST_F(FindReplaceTest, NothingFoundMovesNothingAndCreatesNoCell)
{
    Enter(u"A1", u"abc");
    Select({u"C3"});
    // Counted before searching, so any cell that a search or a replace creates would show.
    const std::size_t stored = Sheet().GetCellStore().CellCount();
    // An empty search text finds nothing either, and like "zzz" it leaves everything in place with
    // no message.
    for (const char16_t* search : {u"zzz", u""}) {
        TFindReplaceDlg& dialog = Open(search);
        dialog.Scope = TFindScope::fsAllSheets;
        dialog.FindNext();
        dialog.Replace();
        EXPECT_EQ(dialog.ReplaceAll(), 0);
        EXPECT_EQ(Where(), "Sheet1!C3");
    }
    EXPECT_EQ(Sheet().GetCellStore().CellCount(), stored);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FindReplaceTest, ReplaceChangesTheShownCellThenMovesOnAndUndoesInOneStep)
{
    Enter(u"A1", u"abc");
    Enter(u"A2", u"bob");
    Select({u"C1"});
    TFindReplaceDlg& dialog = Open(u"b");
    dialog.ReplaceText = u"x";
    dialog.Replace(); // C1 holds nothing: only moves on to the next match
    EXPECT_EQ(Where(), "Sheet1!A2");
    EXPECT_EQ(Text(u"A2"), u"bob");
    // The current cell now matches, so every "b" in it is replaced, and the search moves on,
    // wrapping up to A1.
    dialog.Replace();
    EXPECT_EQ(Text(u"A2"), u"xox");
    EXPECT_EQ(Where(), "Sheet1!A1");
    dialog.Replace();
    EXPECT_EQ(Text(u"A1"), u"axc");
    // The newest step comes first. Each Replace is its own step, so one undo restores only A1.
    EXPECT_EQ(Form.UndoList().front(), u"替换");
    Form.UndoSteps(1);
    EXPECT_EQ(Text(u"A1"), u"abc");
    EXPECT_EQ(Text(u"A2"), u"xox");
}

TEST_F(FindReplaceTest, FormulasChangeOnlyThroughTheirTextAndOnlyWhenItStillCompiles)
{
    Enter(u"A1", u"5");
    Enter(u"A2", u"7");
    Enter(u"B1", u"=A1*2");
    Select({u"B1"});
    TFindReplaceDlg& dialog = Open(u"10");
    dialog.ReplaceText = u"20";
    dialog.Replace(); // found by its result only: selected, not changed
    EXPECT_EQ(Cell(u"B1").GetFormula(), u"A1*2");
    dialog.FindText = u"A1";
    dialog.ReplaceText = u"A2";
    dialog.InFormula = true;
    // With InFormula set, the formula text is searched. A1 becomes A2, and the cell recalculates
    // to 7 × 2 = 14.
    dialog.Replace();
    EXPECT_EQ(Cell(u"B1").GetFormula(), u"A2*2");
    EXPECT_EQ(Text(u"B1"), u"14");
    dialog.FindText = u"*2";
    dialog.ReplaceText = u"*(";
    dialog.Replace(); // the new text would not compile
    EXPECT_EQ(Cell(u"B1").GetFormula(), u"A2*2");
    EXPECT_EQ(Text(u"B1"), u"14");
}

TEST_F(FindReplaceTest, ReplaceAllCountsChangedCellsAcrossSheetsAsOneStep)
{
    EnterOn(0, u"A1", u"abc");
    EnterOn(0, u"B5", u"cab");
    EnterOn(1, u"C3", u"ab");
    EnterOn(2, u"D4", u"zzz");
    EnterOn(0, u"C1", u"ab locked");
    // Cells(3, 1) is C1. Once locked on a protected sheet, it is skipped even though it holds
    // "ab".
    SheetAt(0).Cells(3, 1).ChangeStyle([](TGdGridStyle& style) { style.SetLocked(true); });
    SheetAt(0).SetIsProtected(true);
    Select({u"A1"});
    TFindReplaceDlg& dialog = Open(u"AB");
    dialog.ReplaceText = u"-";
    dialog.Scope = TFindScope::fsAllSheets;
    // "AB" folds to match A1 and B5 on the first sheet and C3 on the second. The third sheet's D4
    // holds no match, and C1 is locked, so the count is 3.
    EXPECT_EQ(dialog.ReplaceAll(), 3);
    EXPECT_EQ(Messages().back(), u"总共替换了3处!");
    EXPECT_EQ(TextOn(0, u"A1"), u"-c");
    EXPECT_EQ(TextOn(0, u"B5"), u"c-");
    EXPECT_EQ(TextOn(1, u"C3"), u"-");
    EXPECT_EQ(TextOn(0, u"C1"), u"ab locked");
    // A single undo restores all three sheets, so ReplaceAll is one step across sheets.
    Form.SheetControl().Undo();
    EXPECT_EQ(TextOn(0, u"A1"), u"abc");
    EXPECT_EQ(TextOn(0, u"B5"), u"cab");
    EXPECT_EQ(TextOn(1, u"C3"), u"ab");

    // The page scope stays on the active sheet; nothing replaced says nothing.
    const std::size_t messages = Messages().size();
    // The third sheet holds only "zzz", so the page scope finds nothing there.
    Form.SheetControl().ActivateSheetIndex(2);
    dialog.Scope = TFindScope::fsPage;
    EXPECT_EQ(dialog.ReplaceAll(), 0);
    EXPECT_EQ(Messages().size(), messages);
}

TEST_F(FindReplaceTest, ReplacedTextsStayTextsAndNumbersStayNumbers)
{
    // Each text cell loses its "x": what is left would read as a number, a date or a formula if
    // typed, but a text cell keeps holding text. A number cell's new text is read as typed.
    struct Case {
        const char16_t* Name;
        const char16_t* Entered;
        const char16_t* Replaced;
        TGdCellValueType Type;
    };
    const Case cases[] = {
        {u"A1", u"x00123", u"00123", zvtString},   {u"A2", u"x1e5", u"1e5", zvtString},
        {u"A3", u"x=1+1", u"=1+1", zvtString},     {u"A4", u"x2024-1-2", u"2024-1-2", zvtString},
        {u"A5", u"xx", u"", zvtNull},              {u"A6", u"1.5", u"1.5", zvtNumber},
    };
    for (const Case& c : cases) Enter(c.Name, c.Entered);
    Select({u"A1"});
    TFindReplaceDlg& dialog = Open(u"x");
    // A1 to A5 hold an "x"; A6 holds none and is not counted.
    EXPECT_EQ(dialog.ReplaceAll(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Name));
        EXPECT_EQ(Text(c.Name), c.Replaced);
        EXPECT_EQ(Cell(c.Name).GetValueType(), c.Type);
    }
    // One undo restores all five texts, and redo brings back their value types as well as their
    // texts.
    Form.UndoSteps(1);
    for (const Case& c : cases) EXPECT_EQ(Text(c.Name), c.Entered) << WideToUtf8(c.Name);
    Form.RedoSteps(1);
    for (const Case& c : cases) EXPECT_EQ(Cell(c.Name).GetValueType(), c.Type) << WideToUtf8(c.Name);

    // One cell through 替换, and a number cell whose new text is a number again.
    Enter(u"B1", u"y0042");
    Enter(u"B2", u"12.5");
    dialog.FindText = u"y";
    dialog.ReplaceText = u"";
    Select({u"B1"});
    dialog.Replace();
    EXPECT_EQ(Text(u"B1"), u"0042");
    EXPECT_EQ(Cell(u"B1").GetValueType(), zvtString);
    dialog.FindText = u"2.";
    dialog.ReplaceText = u"3.";
    Select({u"B2"});
    // B2 shows "12.5", which becomes "13.5". A number cell reads its new text as typed, so it
    // stays a number.
    dialog.Replace();
    EXPECT_EQ(Cell(u"B2").GetValueType(), zvtNumber);
    EXPECT_EQ(Cell(u"B2").GetAsFloat(), 13.5);
}

TEST_F(FindReplaceTest, HistoriesGainNewTextsAtTheTopOnly)
{
    TFindReplaceDlg& dialog = Open(u"a");
    dialog.FindNext();
    dialog.FindText = u"b";
    dialog.ReplaceText = u"r";
    // The replace text set before this click ends up in the replace history.
    dialog.FindNext();
    dialog.FindText = u"a";
    dialog.Close();
    dialog.FindText = u"A";
    dialog.FindNext();
    // Newest first. The "a" left in the box at Close is not added again, and "A" differs in case
    // from "a", so it is kept as a new entry.
    EXPECT_EQ(dialog.FindHistory(), (std::vector<WideString>{u"A", u"b", u"a"}));
    EXPECT_EQ(dialog.ReplaceHistory(), (std::vector<WideString>{u"r"}));
}

TEST_F(FindReplaceTest, FindShowsWithoutTheReplaceRowAndFollowsTheWorkbook)
{
    Form.Run("actExcelFind");
    ASSERT_NE(Views.FindReplace, nullptr);
    EXPECT_TRUE(Views.FindReplace->IsFindOnly());
    Form.Run("actExcelReplace");
    // The replace command shows the find-only dialog again with its replace row.
    EXPECT_FALSE(Views.FindReplace->IsFindOnly());

    // The dialog stays open while the workbook goes and another comes.
    TFindReplaceDlg& dialog = *Views.FindReplace;
    dialog.FindText = u"x";
    // The open dialog searches whichever workbook is current when it is clicked.
    Form.NewWorkbook();
    Enter(u"B2", u"x");
    dialog.FindNext();
    EXPECT_EQ(Where(), "Sheet1!B2");
    Prompts.Expect(TGdAnswer::No); // not saved
    Form.CloseWorkbook();
    dialog.FindNext();
    // With the workbook closed there is no sheet, so FindNext shows a message instead of moving.
    EXPECT_EQ(Messages().back(), u"没有工作表,请检查！");
}

TEST_F(FindReplaceTest, DeletedSheetsAndCellsBetweenClicksAreNoHarm)
{
    EnterOn(1, u"A1", u"x");
    EnterOn(2, u"A1", u"x");
    TFindReplaceDlg& dialog = Open(u"x");
    dialog.Scope = TFindScope::fsAllSheets;
    dialog.FindNext();
    EXPECT_EQ(Where(), "Sheet2!A1");
    // Deleting index 1 removes Sheet2, so index 1 now holds Sheet3, the next sheet holding a
    // match.
    Form.SheetControl().DeleteSheet(1);
    Form.SheetControl().ActivateSheetIndex(0);
    dialog.FindNext();
    EXPECT_EQ(Where(), "Sheet3!A1");
    // Removes the row holding Sheet3's match, so the following FindNext and ReplaceAll find
    // nothing and the place stays where it was.
    SheetAt(1).DeleteRows(1, 1);
    dialog.FindNext();
    dialog.ReplaceAll();
    EXPECT_EQ(Where(), "Sheet3!A1");
}

} // namespace
