/*
 * Drives the in-place editor of a TInputGrid through keys, clicks, scrolling and the editor
 * control. It checks when the editor opens, what text it starts with, which keys commit, cancel or
 * stay in the text, and where the current cell moves. It also covers refused input, failing saves
 * and history commands. Later tests cover the editor's size and alignment, its position while
 * scrolling, and references inserted by clicks while a formula is typed. Positions are given as
 * {column, row}.
 */
#include "support/InputGrid.h"
#include "support/PlusOneFormula.h"
#include "support/RecordingSink.h"
#include "platform/headless/ScriptedPrompts.h"

#include <string>
#include <vector>

TEST(GridEditor, TypingOpensTheEditorAndEnterCommits)
{
    TInputGrid g;
    g.Grid.Cells(1, 1).SetText(u"old");
    g.Type(u"new");
    EXPECT_EQ(g.Grid.GetGridState(), gsEditing);
    EXPECT_EQ(g.Grid.GetEditorText(), u"new") << "the first character replaces the content";
    EXPECT_TRUE(g.Edit().IsVisible());
    EXPECT_TRUE(g.Edit().Focused());
    g.Edit().PressKey(VK_RETURN);
    EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
    EXPECT_EQ(g.Grid.Cells(1, 1).GetText(), u"new");
    // Enter from A1 moves to {1, 2}, the cell below.
    EXPECT_EQ(g.Current(), (TPoint{1, 2}));
    EXPECT_FALSE(g.Edit().IsVisible());
    EXPECT_EQ(g.Grid.GetEditorText(), u"") << "no editor, no text";
}

// A character the grid refuses is dropped with a warning sound, whether it opens the editor or
// is typed into it.
TEST(GridEditor, RefusedCharactersAreDroppedWithABeep)
{
    TInputGrid g;
    // The handler refuses the digits 0 to 9 and accepts every other character.
    g.Grid.OnCanEditAcceptKey = [](TGdCustomGrid&, char16_t& Key, bool& Accept) { Accept = Key < u'0' || Key > u'9'; };
    g.Type(u"7");
    EXPECT_EQ(g.Host.BeepCount(), 1);
    // The refused 7 adds nothing; in "a1b" the 1 is dropped with the second beep, so the editor
    // holds ab.
    g.Type(u"a1b");
    EXPECT_EQ(g.Host.BeepCount(), 2);
    EXPECT_EQ(g.Grid.GetEditorText(), u"ab");
}

TEST(GridEditor, CommitAndCancelPaths)
{
    struct TCase {
        std::string Name;
        TVirtualKey Key;
        TShiftState Shift;
        std::u16string Text;
        TPoint Current;
    };
    // From B2, {2, 3} is the cell below, {3, 2} the cell to the right and {1, 2} the cell to the
    // left; Escape keeps "old" and stays on B2.
    const std::vector<TCase> cases = {
        {"Enter commits and moves down", VK_RETURN, {}, u"12", {2, 3}},
        {"Tab commits and moves right", VK_TAB, {}, u"12", {3, 2}},
        {"Shift+Tab commits and moves left", VK_TAB, TShiftState{ssShift}, u"12", {1, 2}},
        {"Escape cancels", VK_ESCAPE, {}, u"old", {2, 2}},
        {"Up commits and moves up (single line)", VK_UP, {}, u"12", {2, 1}},
        {"Right at the end of the text commits and moves right", VK_RIGHT, {}, u"12", {3, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        g.Grid.Cells(2, 2).SetText(u"old");
        g.Selection().SetCurrent({2, 2});
        g.Type(u"12");
        g.Edit().PressKey(c.Key, c.Shift);
        EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
        EXPECT_EQ(g.Grid.Cells(2, 2).GetText(), c.Text);
        EXPECT_EQ(g.Current(), c.Current);
    }
}

TEST(GridEditor, CaretKeysStayInTheTextUntilItsEdge)
{
    TInputGrid g;
    g.Selection().SetCurrent({2, 2});
    g.Type(u"abc");
    g.Edit().PressKey(VK_LEFT);
    g.Edit().PressKey(VK_LEFT);
    g.Edit().PressKey(VK_LEFT);
    // After three Lefts the caret sits at 0 in "abc" and the editor stays open.
    EXPECT_TRUE(g.Grid.IsEditing()) << "the caret walked to the start";
    EXPECT_EQ(g.Edit().GetSelStart(), 0);
    // A fourth Left at the start commits and moves to A2.
    g.Edit().PressKey(VK_LEFT);
    EXPECT_FALSE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.Cells(2, 2).GetText(), u"abc");
    EXPECT_EQ(g.Current(), (TPoint{1, 2}));
}

TEST(GridEditor, F2EditsTheContentAndInputMethodTextOpensTheEditor)
{
    TInputGrid g;
    g.Grid.Cells(1, 1).SetText(u"abc");
    // F2 opens the editor with the cell's existing text instead of replacing it, with the caret
    // after the last character.
    g.Press(VK_F2);
    ASSERT_TRUE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetEditorText(), u"abc");
    EXPECT_EQ(g.Edit().GetSelStart(), 3) << "the caret at the end";
    g.Press(VK_ESCAPE);

    // Input-method text opens the editor at A1 holding the whole string.
    g.Grid.InputText(u"中文");
    EXPECT_EQ(g.Grid.GetEditorText(), u"中文");
    g.Edit().PressKey(VK_RETURN);
    EXPECT_EQ(g.Grid.Cells(1, 1).GetText(), u"中文");
}

TEST(GridEditor, ARefusedCommitKeepsTheEditorOpen)
{
    TInputGrid g;
    std::vector<std::u16string> offered;
    // The handler records each commit attempt and refuses only the exact text bad.
    g.Grid.OnCompleteEditW = [&offered](TGdCustomGrid&, TGdCellCoord, const WideString& text, bool& allow) {
        offered.push_back(text);
        allow = text != u"bad";
    };
    g.Type(u"bad");
    g.Edit().PressKey(VK_RETURN);
    EXPECT_TRUE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetEditorText(), u"bad");
    EXPECT_EQ(g.Current(), (TPoint{1, 1})) << "moves are ignored while the editor refuses to close";
    // Down is ignored while the commit is refused, but it is still offered. The three entries are
    // bad on Enter, bad on Down and bat on the last Enter.
    g.Press(VK_DOWN);
    EXPECT_EQ(g.Current(), (TPoint{1, 1}));
    g.Edit().PressKey(VK_BACK);
    g.Edit().Type(u"t");
    g.Edit().PressKey(VK_RETURN);
    EXPECT_FALSE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.Cells(1, 1).GetText(), u"bat");
    EXPECT_EQ(offered.size(), 3u);
}

TEST(GridEditor, AFailingSaveIsReportedAndKeepsTheText)
{
    TInputGrid g;
    TScriptedPrompts prompts;
    g.Grid.SetPrompts(&prompts);
    MakeSheetLike(g.Grid);
    InstallPlusOneHost(g.Grid);
    // The plus-one host cannot save this formula, so the commit fails with one error prompt and
    // the text stays in the open editor.
    g.Type(u"=nonsense");
    g.Edit().PressKey(VK_RETURN);
    EXPECT_TRUE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetEditorText(), u"=nonsense");
    ASSERT_EQ(prompts.Records().size(), 1u);
    EXPECT_EQ(prompts.Records()[0].Kind, TScriptedPrompts::TKind::Error);
}

TEST(GridEditor, CommitsGoThroughTheHistory)
{
    TRecordingSink sink;
    TInputGrid g;
    g.Grid.SetCommandSink(&sink);
    g.Selection().SetCurrent({2, 3});
    g.Type(u"42");
    g.Edit().PressKey(VK_RETURN);
    ASSERT_FALSE(sink.Calls.empty());
    // The commit arrives as an input command for B3, which is column 2, row 3.
    EXPECT_EQ(sink.Calls.front(), "input B3 42");
    g.Grid.SetCommandSink(nullptr);
}

TEST(GridEditor, AltEnterBreaksTheLineAndTheCellKeepsIt)
{
    TInputGrid g;
    g.Type(u"ab");
    // Alt+Enter inserts a line break and makes the editor multi-line instead of committing.
    g.Edit().PressKey(VK_RETURN, TShiftState{ssAlt});
    EXPECT_TRUE(g.Edit().IsMultiLine());
    g.Edit().Type(u"cd");
    g.Edit().PressKey(VK_UP);
    EXPECT_TRUE(g.Grid.IsEditing()) << "Up on the second line stays in the text";
    // Offset 1 lies inside ab on the first line; offset 5 is the end of "ab\ncd" on the last line.
    g.Edit().SetSelection(1, 0);
    g.Edit().PressKey(VK_DOWN);
    EXPECT_TRUE(g.Grid.IsEditing()) << "Down on the first line stays in the text";
    g.Edit().SetSelection(5, 0);
    g.Edit().PressKey(VK_DOWN);
    EXPECT_FALSE(g.Grid.IsEditing()) << "Down on the last line moves on";
    EXPECT_EQ(g.Grid.Cells(1, 1).GetText(), u"ab\ncd");
    EXPECT_EQ(g.Current(), (TPoint{1, 2}));
}

TEST(GridEditor, PastedLinesMakeTheEditorMultiLine)
{
    TInputGrid g;
    g.Type(u"a");
    // The pasted CR LF is stored in the cell as typed, whereas Alt+Enter gives a lone line feed.
    g.Edit().InsertText(u"b\r\nc");
    EXPECT_TRUE(g.Edit().IsMultiLine());
    g.Edit().PressKey(VK_RETURN);
    EXPECT_EQ(g.Grid.Cells(1, 1).GetText(), u"ab\r\nc");
}

TEST(GridEditor, GrowsOverTheNextColumnsAsTheCellAligns)
{
    // Cells are 73 pixels wide; the fixed metrics give 6 pixels per Latin character. The width
    // is counted over the cell's column and those right of it, whichever way the editor grows.
    const std::u16string longText(30, u'x');
    struct TCase {
        std::string Name;
        TGdGridHorzAlign Align;
        int Col;
        bool GrowsLeft;
    };
    // A left-aligned cell in column 1 grows right from one pixel inside its left edge. A
    // right-aligned cell in column 3 keeps its right edge and grows left.
    for (const TCase& c : std::vector<TCase>{{"left", TGdGridHorzAlign::haLeft, 1, false},
                                             {"right", TGdGridHorzAlign::haRight, 3, true}}) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        g.Host.Resize({600, 300});
        g.Grid.Cells(c.Col, 1).ChangeStyle([&c](TGdGridStyle& s) { s.SetHorzAlign(c.Align); });
        g.Selection().SetCurrent({c.Col, 1});
        g.Type(longText);
        const TRect cell = g.Grid.CellRectToPixels({c.Col, 1, c.Col, 1});
        const TRect editor = g.Edit().GetBounds();
        // Thirty characters at 6 pixels need at least 180 pixels, more than the 73 of one cell.
        EXPECT_GE(editor.Width(), 6 * 30) << "the editor covers the text";
        EXPECT_FALSE(g.Edit().IsMultiLine());
        if (c.GrowsLeft) {
            EXPECT_LT(editor.Left, cell.Left);
            EXPECT_EQ(editor.Right, cell.Right);
        } else {
            EXPECT_EQ(editor.Left, cell.Left + 1);
            EXPECT_GT(editor.Right, cell.Right);
        }
    }
}

TEST(GridEditor, NearTheRightEdgeTheEditorStopsAndWraps)
{
    TInputGrid g;
    g.Grid.SetColCount(20);
    g.Selection().SetCurrent({5, 1});
    const int rowHeight = g.Edit().GetBounds().Height();
    // Forty characters need 240 pixels. From column 5 the editor's right edge stops at 400, and
    // the text wraps onto more lines.
    g.Type(std::u16string(40, u'x'));
    EXPECT_TRUE(g.Edit().IsMultiLine());
    EXPECT_EQ(g.Edit().GetBounds().Right, 400);
    EXPECT_GT(g.Edit().GetBounds().Height(), rowHeight) << "it grows down over the next rows";
}

TEST(GridEditor, AFormulaEditsLeftAlignedInARightAlignedCell)
{
    TInputGrid g;
    MakeSheetLike(g.Grid);
    InstallPlusOneHost(g.Grid);
    g.Grid.Cells(2, 2).ChangeStyle([](TGdGridStyle& s) { s.SetHorzAlign(TGdGridHorzAlign::haRight); });
    g.Grid.Cells(2, 2).SetText(u"=A1");
    g.Selection().SetCurrent({2, 2});
    g.Press(VK_F2);
    EXPECT_EQ(g.Grid.GetEditorText(), u"=A1");
    // The formula is edited left-aligned although B2 is right-aligned; with the number 5 the
    // editor follows the cell's right alignment again.
    EXPECT_EQ(g.Grid.GetInplaceEditor().GetDefaultControl().GetAlignment(), TGdTextAlign::taLeft);
    g.Press(VK_ESCAPE);
    g.Grid.Cells(2, 2).SetText(u"5");
    g.Press(VK_F2);
    EXPECT_EQ(g.Grid.GetInplaceEditor().GetDefaultControl().GetAlignment(), TGdTextAlign::taRight);
}

TEST(GridEditor, TheEditorFollowsScrollingAndHidesOutOfView)
{
    TInputGrid g;
    g.Grid.SetRowCount(100);
    g.Selection().SetCurrent({1, 2});
    g.Type(u"x");
    const TRect before = g.Edit().GetBounds();
    // With row 2 at the top, row 1 scrolls off and the editor moves up by its height. At top row
    // 10, row 2 is out of view and the editor hides; it returns with its text at top row 1.
    g.Grid.SetTopRow(2);
    EXPECT_EQ(g.Edit().GetBounds().Top, before.Top - g.Grid.GetRowHeights(1));
    g.Grid.SetTopRow(10);
    EXPECT_FALSE(g.Edit().IsVisible());
    EXPECT_TRUE(g.Grid.IsEditing()) << "editing goes on out of view";
    g.Grid.SetTopRow(1);
    EXPECT_TRUE(g.Edit().IsVisible());
    EXPECT_EQ(g.Grid.GetEditorText(), u"x");
}

TEST(GridEditor, AnEditedCellThatGoesAwayEndsEditing)
{
    TInputGrid g;
    g.Selection().SetCurrent({1, 3});
    g.Type(u"x");
    // Deleting row 3 removes the edited A3, so editing ends and the editor holds no cell.
    g.Grid.DeleteRows(3, 1);
    EXPECT_FALSE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetInplaceEditor().GetCell(), nullptr);
}

TEST(GridEditor, ClickingCellsWhileTypingAFormulaInsertsReferences)
{
    TInputGrid g;
    MakeSheetLike(g.Grid);
    g.Selection().SetCurrent({1, 1});
    g.Type(u"=A2+");
    // After the operator +, a click inserts C3 at the caret, and the current cell stays A1.
    g.Click(3, 3);
    EXPECT_TRUE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetEditorText(), u"=A2+C3");
    EXPECT_EQ(g.Current(), (TPoint{1, 1})) << "the current cell stays";
    g.Click(4, 4);
    EXPECT_EQ(g.Grid.GetEditorText(), u"=A2+D4") << "another click replaces the reference";
    // A drag from B2 to C5 replaces that reference with the range B2:C5.
    g.Drag(g.Middle(2, 2), g.Middle(3, 5));
    EXPECT_EQ(g.Grid.GetEditorText(), u"=A2+B2:C5") << "a drag picks a range";
    g.Edit().Type(u'*');
    // After another operator, *, a click adds E1 and the focus stays in the editor.
    g.Click(5, 1);
    EXPECT_EQ(g.Grid.GetEditorText(), u"=A2+B2:C5*E1");
    EXPECT_TRUE(g.Edit().Focused());
    g.Edit().Type(u'1');
    // After the operand 1 the click is not taken as a reference, so clicking E2 commits
    // =A2+B2:C5*E11 and moves to E2.
    g.Click(5, 2);
    EXPECT_FALSE(g.Grid.IsEditing()) << "after an operand a click ends editing";
    EXPECT_EQ(g.Grid.Cells(1, 1).GetEditText(), u"=A2+B2:C5*E11");
    EXPECT_EQ(g.Current(), (TPoint{5, 2}));
}

TEST(GridEditor, AlwaysShowEditorOpensItWhereverTheCurrentCellGoes)
{
    TInputGrid g;
    g.Grid.Cells(2, 3).SetText(u"b3");
    TGridOptions options = g.Grid.GetOptions();
    // With goAlwaysShowEditor, a click on B3 opens the editor with B3's text and the grid does not
    // capture the mouse.
    options.Include(goAlwaysShowEditor);
    g.Grid.SetOptions(options);
    g.Click(2, 3);
    ASSERT_TRUE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetEditorText(), u"b3");
    EXPECT_FALSE(g.Host.HasCapture()) << "no drag selection while editing";
    // Right moves to C3, and the editor opens there at once on C3's cell.
    g.Edit().PressKey(VK_RIGHT);
    EXPECT_EQ(g.Current(), (TPoint{3, 3}));
    EXPECT_TRUE(g.Grid.IsEditing());
    EXPECT_EQ(g.Grid.GetInplaceEditor().GetCell(), &g.Grid.Cells(3, 3));
}

TEST(GridEditor, TheFormulaBeingTypedOutlinesItsReferences)
{
    TInputGrid g;
    MakeSheetLike(g.Grid);
    InstallPlusOneHost(g.Grid);
    // =B is not yet a full reference, so there is no outline; typing 2 gives B2 and one outline on
    // {2, 2, 2, 2}.
    g.Type(u"=B");
    EXPECT_TRUE(g.Grid.GetReferenceOutlines().empty());
    g.Edit().Type(u'2');
    ASSERT_EQ(g.Grid.GetReferenceOutlines().size(), 1u);
    EXPECT_EQ(g.Grid.GetReferenceOutlines()[0].Cells, (TRect{2, 2, 2, 2}));
    g.Press(VK_ESCAPE);
    EXPECT_TRUE(g.Grid.GetReferenceOutlines().empty()) << "the outlines go with the editor";
}
