/*
 * Checks when a right click or the menu keys show the grid's popup menu, where the menu appears,
 * and what happens to the current cell and the selection. TMenuGrid gives the input grid a menu
 * with one entry that records the current cell when chosen, and RightClick sends a right
 * button-down and button-up at a cell's middle. The table test runs each case on a fresh grid
 * whose window origin is moved on screen. It reads the expected client point only after the
 * action, since a merge or a click can change it, and compares it, converted to screen
 * coordinates, with the host's list of shown menus. Further tests cover a scripted choice, a
 * pending edit, a scrolled-away current cell and a grid with no window.
 */
#include "support/InputGrid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// An input grid whose context menu has one entry that notes the current cell when it runs.
struct TMenuGrid : TInputGrid {
    TGdPopupMenu Menu;
    std::vector<TPoint> ClickedAt;

    TMenuGrid()
    {
        // The handler reads Current() when the entry runs, so ClickedAt shows which cell the right
        // click left current. The later scripted choice names this same label.
        Menu.Items().Add(u"插入行").OnClick = [this](TGdMenuItem&) { ClickedAt.push_back(Current()); };
        Grid.SetPopupMenu(&Menu);
    }
    void RightClickAt(TPoint p)
    {
        // A menu needs both halves of the click; a lone button-up shows nothing, as one case
        // checks.
        Grid.MouseDown(TMouseButton::mbRight, {}, p.X, p.Y);
        Grid.MouseUp(TMouseButton::mbRight, {}, p.X, p.Y);
    }
    void RightClick(int col, int row) { RightClickAt(Middle(col, row)); }
    // Where the menu keys show the menu: the current cell's bottom-left corner.
    TPoint CurrentBottomLeft()
    {
        // For a merged current cell, the Shift+F10 case shows that this corner is the whole
        // merge's, not the main cell's.
        const TRect r = Grid.CellInsideRect(Current().X, Current().Y);
        return {r.Left, r.Bottom};
    }
};

// The x is the column's middle at row 1 and the y is the middle of row 0, the header row, so the
// point lies on the column header.
TPoint ColumnHeader(TInputGrid& g, int col) { return {g.Middle(col, 1).X, g.Middle(col, 0).Y}; }

TEST(GridPopupMenu, RightClickAndMenuKeysShowTheMenu)
{
    struct TCase {
        std::string Name;
        std::function<void(TMenuGrid&)> Act;
        // Where the menu shows in client coordinates (none: it does not show), read after Act.
        std::function<std::optional<TPoint>(TMenuGrid&)> ShownAt;
        // Current cell, selected rectangle and range count expected after Act; rectangles are
        // left, top, right, bottom in cells.
        TPoint Current;
        TRect Selection;
        int Ranges;
    };
    const std::vector<TCase> cases = {
        {"a right click outside the selection makes the cell current", [](TMenuGrid& g) { g.RightClick(3, 4); },
         [](TMenuGrid& g) { return std::optional<TPoint>(g.Middle(3, 4)); }, {3, 4}, {3, 4, 3, 4}, 1},
        {"a right click inside the selection keeps it",
         [](TMenuGrid& g) {
             g.Drag(g.Middle(2, 2), g.Middle(4, 5));
             g.RightClick(3, 4);
         },
         [](TMenuGrid& g) { return std::optional<TPoint>(g.Middle(3, 4)); }, {2, 2}, {2, 2, 4, 5}, 1},
        {"a right click inside another range of the selection keeps every range",
         [](TMenuGrid& g) {
             g.Drag(g.Middle(1, 1), g.Middle(2, 2));
             // Ctrl adds D4 as a second range and makes it current, so the right click on B2,
             // inside the first range, must keep both ranges and leave D4 current.
             g.Click(4, 4, TShiftState{ssCtrl});
             g.RightClick(2, 2);
         },
         [](TMenuGrid& g) { return std::optional<TPoint>(g.Middle(2, 2)); }, {4, 4}, {4, 4, 4, 4}, 2},
        {"a right click into a merge selects the merge",
         [](TMenuGrid& g) {
             g.Grid.MergeCells({2, 2, 3, 3});
             // C3 is not the merge's main cell, yet the click makes B2 current and selects all of
             // B2:C3, while the menu shows at the clicked point.
             g.RightClick(3, 3);
         },
         [](TMenuGrid& g) { return std::optional<TPoint>(g.Middle(3, 3)); }, {2, 2}, {2, 2, 3, 3}, 1},
        {"a right click on a header leaves the selection", [](TMenuGrid& g) { g.RightClickAt(ColumnHeader(g, 3)); },
         [](TMenuGrid& g) { return std::optional<TPoint>(ColumnHeader(g, 3)); }, {1, 1}, {1, 1, 1, 1}, 1},
        {"the menu key shows it at the current cell",
         [](TMenuGrid& g) {
             g.Click(3, 4);
             g.Press(VK_APPS);
         },
         [](TMenuGrid& g) { return std::optional<TPoint>(g.CurrentBottomLeft()); }, {3, 4}, {3, 4, 3, 4}, 1},
        {"Shift+F10 shows it at the current merge",
         [](TMenuGrid& g) {
             g.Grid.MergeCells({2, 2, 3, 4});
             g.Click(2, 2);
             // The merge B2:C4 ends at row 4, so the menu is expected at the top of row 5, one
             // pixel right of column B's left line.
             g.Press(VK_F10, TShiftState{ssShift});
         },
         [](TMenuGrid& g) { return std::optional<TPoint>(TPoint{g.Grid.ColumnLeft(2) + 1, g.Grid.RowTop(5)}); }, {2, 2},
         {2, 2, 3, 4}, 1},
        {"F10 alone does not", [](TMenuGrid& g) { g.Press(VK_F10); }, [](TMenuGrid&) { return std::optional<TPoint>(); },
         {1, 1}, {1, 1, 1, 1}, 1},
        {"Ctrl+Shift+F10 does not", [](TMenuGrid& g) { g.Press(VK_F10, TShiftState{ssShift, ssCtrl}); },
         [](TMenuGrid&) { return std::optional<TPoint>(); }, {1, 1}, {1, 1, 1, 1}, 1},
        {"the left button does not", [](TMenuGrid& g) { g.Click(3, 3); }, [](TMenuGrid&) { return std::optional<TPoint>(); },
         {3, 3}, {3, 3, 3, 3}, 1},
        {"a right button-up without its button-down does not",
         [](TMenuGrid& g) {
             const TPoint p = g.Middle(3, 3);
             g.Grid.MouseUp(TMouseButton::mbRight, {}, p.X, p.Y);
         },
         [](TMenuGrid&) { return std::optional<TPoint>(); }, {1, 1}, {1, 1, 1, 1}, 1},
        {"a right click during a drag does not",
         [](TMenuGrid& g) {
             const TPoint from = g.Middle(1, 1);
             // The left button stays down while the right click arrives, so no menu shows, and
             // capture must still be gone after the left button-up.
             g.Grid.MouseDown(TMouseButton::mbLeft, {}, from.X, from.Y);
             g.RightClick(3, 3);
             g.Grid.MouseUp(TMouseButton::mbLeft, {}, from.X, from.Y);
         },
         [](TMenuGrid&) { return std::optional<TPoint>(); }, {1, 1}, {1, 1, 1, 1}, 1},
        {"no menu, nothing to show",
         [](TMenuGrid& g) {
             // Without a menu, neither a right click nor the menu key shows anything, yet the
             // right click still makes C3 current.
             g.Grid.SetPopupMenu(nullptr);
             g.RightClick(3, 3);
             g.Press(VK_APPS);
         },
         [](TMenuGrid&) { return std::optional<TPoint>(); }, {3, 3}, {3, 3, 3, 3}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuGrid g;
        // An origin away from (0, 0) makes client and screen coordinates differ, so a menu placed
        // at an unconverted client point fails the comparison.
        g.Host.SetScreenOrigin({200, 100});
        c.Act(g);
        const std::optional<TPoint> shownAt = c.ShownAt(g);
        // ASSERT stops the case here, so the reads of element 0 below never run on an empty list.
        ASSERT_EQ(g.Host.ShownMenus().size(), shownAt ? 1u : 0u);
        if (shownAt) {
            EXPECT_EQ(g.Host.ShownMenus()[0].Menu, &g.Menu);
            EXPECT_EQ(g.Host.ShownMenus()[0].ScreenPoint, g.Host.ClientToScreen(*shownAt));
        }
        EXPECT_EQ(g.Current(), c.Current);
        EXPECT_EQ(g.Selected(), c.Selection);
        EXPECT_EQ(g.Selection().GetRangeCount(), c.Ranges);
        // After every case, the interrupted drag included, no mouse capture may remain.
        EXPECT_FALSE(g.Host.HasCapture());
    }
}

TEST(GridPopupMenu, TheChosenEntryRunsOnTheClickedCell)
{
    TMenuGrid g;
    // The scripted choice picks the entry on the first menu shown; the menu of the later right
    // click is dismissed and runs nothing.
    g.Host.ScriptMenuChoice(u"插入行");
    g.RightClick(4, 6);
    // The entry sees (4, 6) as current, so the right click moved the current cell before the menu
    // ran.
    EXPECT_EQ(g.ClickedAt, (std::vector<TPoint>{{4, 6}}));
    g.RightClick(2, 2); // dismissed
    EXPECT_EQ(g.ClickedAt.size(), 1u);
}

TEST(GridPopupMenu, ARightClickCommitsTheEditorBeforeMoving)
{
    TMenuGrid g;
    // Typing starts the editor in the current cell, A1.
    g.Type(u"abc");
    ASSERT_TRUE(g.Grid.IsEditing());
    g.RightClick(3, 3);
    EXPECT_FALSE(g.Grid.IsEditing());
    // The typed text is committed to A1 before C3 becomes current, and the menu still shows.
    EXPECT_EQ(g.Grid.Cells(1, 1).GetText(), u"abc");
    EXPECT_EQ(g.Current(), (TPoint{3, 3}));
    EXPECT_EQ(g.Host.ShownMenus().size(), 1u);
}

TEST(GridPopupMenu, TheMenuKeyStaysInTheWindowWhenTheCurrentCellIsScrolledAway)
{
    TMenuGrid g;
    g.Grid.SetRowCount(200);
    g.Grid.SetColCount(60);
    // Scrolled so that the current cell, A1, lies far outside the view; the menu key must still
    // place the menu inside the client area.
    g.Grid.SetTopLeft(40, 150);
    g.Press(VK_APPS);
    ASSERT_EQ(g.Host.ShownMenus().size(), 1u);
    // The screen point is converted back to client coordinates before the bounds check.
    const TPoint shown = g.Host.ScreenToClient(g.Host.ShownMenus()[0].ScreenPoint);
    EXPECT_TRUE((TRect{0, 0, 401, 301}).Contains(shown)) << shown.X << "," << shown.Y;
}

TEST(GridPopupMenu, AGridWithoutAWindowShowsNothing)
{
    TTestGrid grid;
    TGdPopupMenu menu;
    grid.SetPopupMenu(&menu);
    // With no window host, the menu key must not be consumed, so KeyDown leaves the key unchanged.
    // The right click that follows must complete with no host to show a menu.
    TVirtualKey key = VK_APPS;
    grid.KeyDown(key, {});
    EXPECT_EQ(key, VK_APPS); // left for others
    grid.MouseDown(TMouseButton::mbRight, {}, 50, 30);
    grid.MouseUp(TMouseButton::mbRight, {}, 50, 30);
}

} // namespace
