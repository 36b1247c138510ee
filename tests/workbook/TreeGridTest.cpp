/*
 * Exercises a grid sheet whose rows are driven by a tree model. TTreeSheet bundles the tree, the
 * grid and the edit history with helpers for adding nodes, selecting rows and pressing keys. The
 * tests change the sheet through several routes: tree calls, grid row operations, Ctrl and plain
 * arrow keys, mouse clicks, sorting, merges, formulas and swapping in another tree. After most
 * changes they call ExpectRowsMatchTree to check that the grid still lines up with the tree. The
 * expectations show one grid row per node, starting at the first tree row, and collapsed children
 * kept as rows of zero height rather than removed.
 */
#include "history/GdGridUnRedo.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/headless/RecordingCanvas.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/TestGrid.h"
#include "TreeSheet.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/GdTreeCell.h"
#include "workbook/GdTreeGrid.h"
#include "workbook/VelaSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

// A: A1 (A1a), A2; B; C.
void Outline(TTreeSheet& S)
{
    // Nodes are added parent first, so the tree's flat indices follow preorder: 0 is A, 1 A1, 2
    // A1a, 3 A2, 4 B, 5 C. Later tests pick nodes by these indices.
    TGdTreeNode* a = S.Add(nullptr, u"A");
    TGdTreeNode* a1 = S.Add(a, u"A1");
    S.Add(a1, u"A1a");
    S.Add(a, u"A2");
    S.Add(nullptr, u"B");
    S.Add(nullptr, u"C");
}

TEST(TreeGridTest, RowsFollowTheTree)
{
    TTreeSheet s;
    Outline(s);
    ExpectRowsMatchTree(s);
    // Collapsing A leaves its descendants in the grid with zero height. Rows 2 and 4 hold A1 and
    // A2, and the row count does not change.
    s.Tree.Nodes(0)->SetExpanded(false);
    EXPECT_EQ(s.Grid.GetRowHeights(2), 0);
    EXPECT_EQ(s.Grid.GetRowHeights(4), 0);
    ExpectRowsMatchTree(s);
    // Node 4 is B. B moves above A as a whole row, and A's subtree moves with A into rows 2 to 5.
    s.Tree.Nodes(4)->MoveUp(); // B before A
    ExpectRowsMatchTree(s);
    EXPECT_EQ(s.TextOf(1), u"B");
    // After the move, node 1 is A. Deleting it also removes its three descendants, so with B and C
    // left the grid has 3 rows, one of them before the tree.
    s.Tree.Nodes(1)->Delete();
    ExpectRowsMatchTree(s);
    EXPECT_EQ(s.Grid.GetRowCount(), 3);
    // Tree changes are not undoable: the edit history forgets the grid's commands.
    s.Grid.EnterCellText(2, 1, u"5");
    // This check shows there was a command to lose, so the next expectation proves that adding a
    // node cleared it.
    EXPECT_TRUE(s.History.CanUndo());
    s.Add(nullptr, u"D");
    EXPECT_FALSE(s.History.CanUndo());
}

TEST(TreeGridTest, RandomTreeAndRowOperationsKeepTheGridInStep)
{
    // Fixed seeds keep every run identical, and SCOPED_TRACE names the seed that failed.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TTreeSheet s;
        std::mt19937 random(seed);
        // pick(n) yields 0 to n-1 by modulo. It is only called with n of at least 1, because a
        // node is picked only when Count() is non-zero.
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        for (int step = 0; step < 150; ++step) {
            TGdTreeNode* node = s.Tree.Count() ? s.Tree.Nodes(pick(s.Tree.Count())) : nullptr;
            // With an empty tree there is no node, so the row falls back to the first tree row and
            // the switch takes case 0. That matters because the other cases dereference node.
            const int row = node ? node->GetRow() : s.Grid.GetFirstTreeRow();
            switch (node ? pick(10) : 0) {
            // The new node goes either under the picked node or at top level, with a random
            // one-letter text.
            case 0: s.Add(node && pick(2) ? node : nullptr, std::u16string(1, static_cast<char16_t>(u'a' + pick(26))).c_str()); break;
            // These cases change rows from the grid side, so the tree has to follow for the check
            // after the switch to pass.
            case 1: s.Grid.DeleteRows(row, 1 + pick(2)); break;
            case 2: s.Grid.InsertRows(row, 1 + pick(2)); break;
            case 3: node->SetExpanded(!node->Expanded()); break;
            case 4:
                s.SelectRow(row);
                s.Press(pick(2) ? VK_LEFT : VK_RIGHT, TShiftState{ssCtrl});
                break;
            case 5:
                s.SelectRow(row);
                s.Press(pick(2) ? VK_UP : VK_DOWN, TShiftState{ssCtrl});
                break;
            case 6: s.Grid.SortColumn(1, pick(2) == 0); break;
            case 7: node->SetText(u"t" + std::u16string(1, static_cast<char16_t>(u'a' + pick(26)))); break;
            // pick(3) - 1 changes the row count by -1, 0 or +1.
            case 8: s.Grid.SetRowCount(s.Grid.GetRowCount() + pick(3) - 1); break;
            default: node->ToggleChecked(); break;
            }
            ExpectRowsMatchTree(s);
            // A fatal failure inside ExpectRowsMatchTree ends the test, instead of piling up
            // reports from later steps on a broken sheet.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(TreeGridTest, CtrlKeysActOnTheCurrentNode)
{
    struct TCase {
        const char* Name;
        int Row;
        TVirtualKey Key;
        std::uint8_t Options;
        // Each text is compared against the tree-column texts of all rows after the key press,
        // joined with '|'.
        const char16_t* Texts; // the tree column from the first tree row, one letter a row
        // This is the expected level of tree node 1, which is the node shown in the second tree
        // row after the key.
        int LevelOfRow2;
    };
    // Outline rows: 1 A, 2 A1, 3 A1a, 4 A2, 5 B, 6 C.
    const TCase cases[] = {
        {"demote B", 5, VK_RIGHT, GdTreeOption::Default, u"A|A1|A1a|A2|B|C", 1},
        {"demote A: no previous sibling", 1, VK_RIGHT, GdTreeOption::Default, u"A|A1|A1a|A2|B|C", 1},
        {"promote A1", 2, VK_LEFT, GdTreeOption::Default, u"A|A1|A1a|A2|B|C", 0},
        {"move A1 down", 2, VK_DOWN, GdTreeOption::Default, u"A|A2|A1|A1a|B|C", 1},
        {"move B up", 5, VK_UP, GdTreeOption::Default, u"B|A|A1|A1a|A2|C", 0},
        {"delete A", 1, VK_DELETE, GdTreeOption::Default, u"B|C", 0},
        {"insert before A1", 2, VK_INSERT, GdTreeOption::Default, u"A||A1|A1a|A2|B|C", 1},
        {"demoting switched off", 5, VK_RIGHT, GdTreeOption::Default & ~GdTreeOption::CtrlRight, u"A|A1|A1a|A2|B|C", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeSheet s;
        Outline(s);
        // The options are a bitmask. The last case clears the CtrlRight bit, so Ctrl+Right must
        // leave the outline as it was.
        s.Grid.SetTreeOptions(c.Options);
        s.SelectRow(c.Row);
        s.Press(c.Key, TShiftState{ssCtrl});
        WideString texts;
        // For example, inserting before A1 adds a node with empty text, so the joined string gets
        // two bars in a row: "A||A1|...".
        for (int row = 1; row < s.Grid.GetRowCount(); ++row) texts += (row > 1 ? u"|" : u"") + s.TextOf(row);
        EXPECT_EQ(texts, c.Texts);
        ExpectRowsMatchTree(s);
        EXPECT_EQ(s.Tree.Nodes(1)->Level(), c.LevelOfRow2);
    }
}

// Plain Left on an expanded node collapses it, and Left on a collapsed node moves to its parent.
// Plain Right expands the node again.
TEST(TreeGridTest, LeftAndRightCollapseExpandAndClimb)
{
    TTreeSheet s;
    Outline(s);
    s.SelectRow(2); // A1, expanded
    s.Press(VK_LEFT);
    EXPECT_FALSE(s.Tree.Nodes(1)->Expanded());
    EXPECT_FALSE(s.Grid.GetRowVisible(3));
    // The point is column 1, row 2: collapsing keeps the current cell where it was.
    EXPECT_EQ(s.Grid.GetSelection().GetCurrent(), (TPoint{1, 2}));
    s.Press(VK_LEFT); // collapsed: to the parent's row
    EXPECT_EQ(s.Grid.GetSelection().GetCurRow(), 1);
    s.SelectRow(2);
    s.Press(VK_RIGHT);
    EXPECT_TRUE(s.Grid.GetRowVisible(3));
    EXPECT_EQ(s.Grid.GetSelection().GetCurrent(), (TPoint{1, 2}));
}

TEST(TreeGridTest, ClickOnTheButtonCollapsesAndOnTheBoxChecks)
{
    TTreeSheet s;
    Outline(s);
    // A starts unchecked, so that one click on the box gives a definite Checked.
    s.Tree.Nodes(0)->SetChecked(false);
    const TRect cell = s.Grid.CellInsideRect(1, 1);
    // The click points come from the layout the painter uses. The offsets of 4 and 6 pixels land
    // inside the button and box rectangles.
    const TGdTreeCellLayout layout = LayOutTreeCell(s.Grid, *s.Tree.Nodes(0), cell);
    ASSERT_TRUE(layout.Button && layout.CheckBox);
    const auto click = [&](TPoint at) {
        s.Grid.MouseDown(TMouseButton::mbLeft, {}, at.X, at.Y);
        s.Grid.MouseUp(TMouseButton::mbLeft, {}, at.X, at.Y);
    };
    click({layout.Button->Left + 4, layout.Button->Top + 4});
    EXPECT_FALSE(s.Tree.Nodes(0)->Expanded());
    EXPECT_FALSE(s.Grid.GetRowVisible(2));
    click({layout.CheckBox->Left + 6, layout.CheckBox->Top + 6});
    EXPECT_EQ(s.Tree.Nodes(0)->CheckState(), GdCheckState::Checked);
    // Checking A cascades down to node 2, A1a, which is two levels below.
    EXPECT_EQ(s.Tree.Nodes(2)->CheckState(), GdCheckState::Checked);
}

TEST(TreeGridTest, DrawingFollowsLevelOptionsAndStates)
{
    struct TCase {
        const char* Name;
        int Row;
        std::uint8_t Options;
        int ButtonCentreX; // from the cell's left; -1: no button
        bool Box;
        TGdGlyphState BoxState;
    };
    // The button centres are 10 at top level and 30 at level 1, so each level indents by 20
    // pixels. With the root level hidden, row 2 (level 1) moves back to 10.
    const TCase cases[] = {
        {"top level", 1, GdTreeOption::Default, 10, true, TGdGlyphState{gsMixed}},
        {"second level", 2, GdTreeOption::Default, 30, true, TGdGlyphState{gsChecked}},
        {"leaf: no button", 4, GdTreeOption::Default, -1, true, TGdGlyphState{}},
        {"hidden root level", 2, GdTreeOption::Default | GdTreeOption::HideRootLevel, 10, true, TGdGlyphState{gsChecked}},
        {"no check box", 5, GdTreeOption::Default, -1, false, TGdGlyphState{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeSheet s;
        Outline(s);
        s.Grid.SetColWidth(1, 200);
        // A1's check reaches A1a as well. A2 is explicitly unchecked.
        s.Tree.Nodes(1)->SetChecked(true); // A1 and A1a checked, A2 unchecked: A mixed
        s.Tree.Nodes(3)->SetChecked(false);
        s.Grid.SetTreeOptions(c.Options);
        const TRect cell = s.Grid.CellInsideRect(1, c.Row);
        // The recording canvas keeps the list of draw calls, so the test can inspect glyph
        // rectangles and states.
        TGdRecordingCanvas canvas(600, 400);
        s.Grid.Paint(canvas, cell);
        std::optional<TRect> button, box;
        TGdGlyphState boxState;
        for (const TGdCanvasCall* call : canvas.CallsOf(TGdCanvasOp::coDrawGlyph)) {
            // Only glyphs whose top-left corner lies in the tested cell count, because Paint can
            // draw into other cells too.
            if (!cell.Contains({call->Rect.Left, call->Rect.Top})) continue;
            if (call->Glyph == TGdGlyphKind::gkTreeBranch) button = call->Rect;
            if (call->Glyph == TGdGlyphKind::gkCheckBox) {
                box = call->Rect;
                boxState = call->GlyphState;
            }
        }
        EXPECT_EQ(button.has_value(), c.ButtonCentreX >= 0);
        if (button) {
            // Button Left + 4 is taken as the button's centre, measured from the cell's left edge.
            EXPECT_EQ(button->Left + 4 - cell.Left, c.ButtonCentreX);
        }
        ASSERT_EQ(box.has_value(), c.Box);
        if (box) {
            EXPECT_EQ(boxState, c.BoxState);
            // Every check box is expected to be 13 pixels wide, whatever its level.
            EXPECT_EQ(box->Width(), 13);
        }
    }
}

// Sorting orders each sibling group separately, and every parent keeps its children directly below
// it.
TEST(TreeGridTest, SortOrdersEachSiblingGroup)
{
    TTreeSheet s;
    TGdTreeNode* b = s.Add(nullptr, u"b");
    s.Add(b, u"y");
    s.Add(b, u"x");
    s.Add(nullptr, u"a");
    s.Grid.SortColumn(1, true);
    WideString texts;
    for (int row = 1; row < s.Grid.GetRowCount(); ++row) texts += s.TextOf(row);
    // Ascending: a comes before b at top level, then b's children follow as x, y. Descending gives
    // b, y, x, a.
    EXPECT_EQ(texts, u"abxy");
    EXPECT_EQ(s.Grid.DataColumn(1).GetSortType(), cstAscending);
    s.Grid.SortColumn(1, false);
    texts.clear();
    for (int row = 1; row < s.Grid.GetRowCount(); ++row) texts += s.TextOf(row);
    EXPECT_EQ(texts, u"byxa");
    ExpectRowsMatchTree(s);
}

// Merging columns 2 to 3 in B's row makes both a Ctrl+Up on B and a sort throw EGdError. The text
// checks show that the tree was not reordered first.
TEST(TreeGridTest, MovesAcrossAMergeAreRefusedBeforeTheTreeChanges)
{
    TTreeSheet s;
    Outline(s);
    s.Grid.MergeCells({2, 5, 3, 5}); // in B's row
    s.SelectRow(5);
    EXPECT_THROW(s.Press(VK_UP, TShiftState{ssCtrl}), EGdError);
    EXPECT_EQ(s.Tree.Nodes(4)->Text(), u"B");
    EXPECT_THROW(s.Grid.SortColumn(1, false), EGdError);
    EXPECT_EQ(s.Tree.Nodes(0)->Text(), u"A");
    ExpectRowsMatchTree(s);
}

// Rows 1 to 3 hold 1, 2 and 3 in column 2, so SumNodes gives 6 and AvgNodes gives 2. Changing row
// 2 to 12 gives 1 + 12 + 3 = 16.
TEST(TreeGridTest, SumNodesAndAvgNodesFollowTheTopLevel)
{
    TTreeSheet s;
    TGdTreeNode* a = s.Add(nullptr, u"A");
    s.Add(nullptr, u"B");
    s.Add(nullptr, u"C");
    for (int row = 1; row <= 3; ++row) s.Grid.Cells(2, row).SetEditText(std::u16string(1, static_cast<char16_t>(u'0' + row)));
    TGdCell& sum = s.Grid.Cells(3, 1);
    TGdCell& average = s.Grid.Cells(3, 2);
    sum.SetEditText(u"=SumNodes(0,2)");
    average.SetEditText(u"=AvgNodes(0,2)");
    EXPECT_EQ(sum.GetText(), u"6");
    EXPECT_EQ(average.GetText(), u"2");
    s.Grid.Cells(2, 2).SetEditText(u"12");
    EXPECT_EQ(sum.GetText(), u"16");
    // Row 3 (C) goes under A: no longer top level.
    s.Tree.Nodes(2)->SetLevel(1);
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(s.Tree.Nodes(2)->Parent(), s.Tree.Nodes(1));
    // C is now B's child, so only A and B count: 1 + 12 = 13.
    EXPECT_EQ(sum.GetText(), u"13");
    const struct {
        const char16_t* Formula;
        const char16_t* Text;
    } cases[] = {{u"=SumNodes(1,2)", u"0"}, {u"=SumNodes(0,99)", u"#REF!"}, {u"=AvgNodes(0,-1)", u"#REF!"}, {u"=SumNodes(0,3e40)", u"#REF!"}};
    for (const auto& c : cases) {
        s.Grid.Cells(3, 3).SetEditText(c.Formula);
        EXPECT_EQ(s.Grid.Cells(3, 3).GetText(), c.Text);
    }
    // Evaluating the reference to column 99 did not create a cell there.
    EXPECT_EQ(s.Grid.FindCell(99, 1), nullptr);
}

TEST(TreeGridTest, FirstTreeRowFollowsRowsAbove)
{
    TTreeSheet s;
    s.Grid.SetFirstTreeRow(3);
    s.Grid.SetRowCount(3); // two plain rows above the tree
    Outline(s);
    EXPECT_EQ(s.TextOf(3), u"A");
    ExpectRowsMatchTree(s);
    // Inserting a plain row above the tree pushes the first tree row from 3 to 4.
    s.Grid.InsertRows(1, 1);
    EXPECT_EQ(s.Grid.GetFirstTreeRow(), 4);
    ExpectRowsMatchTree(s);
    s.Grid.DeleteRows(1, 2);
    EXPECT_EQ(s.Grid.GetFirstTreeRow(), 2);
    EXPECT_EQ(s.Tree.Count(), 6);
    ExpectRowsMatchTree(s);
    // From above the tree into it: the plain row goes as a row, A with its subtree as nodes.
    s.Grid.DeleteRows(1, 2);
    EXPECT_EQ(s.Grid.GetFirstTreeRow(), 1);
    // Deleting rows 1 and 2 takes the plain row and A. A goes with its three descendants, so 6 - 4
    // = 2 nodes remain.
    EXPECT_EQ(s.Tree.Count(), 2);
    EXPECT_EQ(s.TextOf(1), u"B");
    ExpectRowsMatchTree(s);
}

TEST(TreeGridTest, AnotherTreeIsShownUntilItGoes)
{
    TTreeSheet s;
    Outline(s);
    auto other = std::make_unique<TGdTree>();
    other->AddChild(nullptr)->SetText(u"X");
    // While another tree is set, the grid shows it: one row before the tree plus X makes 2 rows.
    s.Grid.SetTree(other.get());
    EXPECT_EQ(s.Grid.GetRowCount(), 2);
    EXPECT_EQ(s.TextOf(1), u"X");
    other.reset();
    // Once the other tree is destroyed, the grid goes back to its own tree, s.Tree.
    EXPECT_EQ(&s.Grid.GetTree(), &s.Tree);
    ExpectRowsMatchTree(s);
}

} // namespace
