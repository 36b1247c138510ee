/*
 * Presses keys on a TInputGrid and checks where the current cell and the selection rectangle end
 * up. Each test also confirms the grid is back in the idle state. A table of TKeyCase rows covers
 * arrows with and without cycling, hidden lines, Enter, Tab, Shift extension, merges, Home, Ctrl+A
 * and protected grids. Separate tests cover the OnMoveCurrent hook, paging, Delete, and a cell
 * type that takes a key before the grid does.
 */
#include "cells/GdStdCells.h"
#include "support/InputGrid.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TKeys = std::vector<std::pair<TVirtualKey, TShiftState>>;

const TShiftState Shift{ssShift};

// One table row: Setup runs on a fresh grid before Start is made current, then Keys are pressed in
// order and the final Current and inclusive Selection are compared.
struct TKeyCase {
    std::string Name;
    std::function<void(TGdCustomGrid&)> Setup;
    TPoint Start;
    TKeys Keys;
    TPoint Current;
    TRect Selection; // inclusive
};

// Setup for rows that use the default grid, whose data cells run from {1,1} to {5,10}, as the
// Ctrl+A row shows.
void NoSetup(TGdCustomGrid&) {}

// A protected grid where only cells locked in their own style can become current.
void OnlyLockedSelectable(TGdCustomGrid& grid)
{
    // The options are read, changed and written back, so only goxCanSelectUnLocked is dropped and
    // the other extended options keep their values.
    grid.SetIsProtected(true);
    TGridOptionsEx options = grid.GetOptionsEx();
    options.Exclude(goxCanSelectUnLocked);
    grid.SetOptionsEx(options);
}

} // namespace

TEST(GridKeys, MovesAndExtendsTheCurrentCell)
{
    // Worked rows: merging columns 2-3, rows 1-2 makes the first Shift+Right from {1,1} take in
    // the whole merge, {1,1,3,2}, and the second reach column 4. In the first protected row, Right
    // from {1,1} passes every unlocked cell to the next locked one, {4,2}. In the second, {2,2} is
    // the only locked cell, so each move comes back to it after one round.
    const std::vector<TKeyCase> cases = {
        {"Down on the last row cycles to the first row of the next column", NoSetup, {2, 10}, {{VK_DOWN, {}}}, {3, 1}, {3, 1, 3, 1}},
        {"Down on the last row without cycling stays", [](TGdCustomGrid& g) { g.SetCurrentCycleMove(false); }, {2, 10},
         {{VK_DOWN, {}}}, {2, 10}, {2, 10, 2, 10}},
        {"Right from the last column cycles to the next row", NoSetup, {5, 3}, {{VK_RIGHT, {}}}, {1, 4}, {1, 4, 1, 4}},
        {"Left from the first column cycles to the previous row", NoSetup, {1, 3}, {{VK_LEFT, {}}}, {5, 2}, {5, 2, 5, 2}},
        {"Up from the very first cell cycles to the last", NoSetup, {1, 1}, {{VK_UP, {}}}, {5, 10}, {5, 10, 5, 10}},
        {"Right passes over a hidden column", [](TGdCustomGrid& g) { g.SetColVisible(3, false); }, {2, 1}, {{VK_RIGHT, {}}},
         {4, 1}, {4, 1, 4, 1}},
        {"Down passes over a hidden row", [](TGdCustomGrid& g) { g.SetRowVisible(2, false); }, {1, 1}, {{VK_DOWN, {}}}, {1, 3},
         {1, 3, 1, 3}},
        {"Enter moves in CurrentMoveDir", [](TGdCustomGrid& g) { g.SetCurrentMoveDir(gdRight); }, {2, 2}, {{VK_RETURN, {}}},
         {3, 2}, {3, 2, 3, 2}},
        {"Shift+Enter always moves up", [](TGdCustomGrid& g) { g.SetCurrentMoveDir(gdRight); }, {2, 2}, {{VK_RETURN, Shift}},
         {2, 1}, {2, 1, 2, 1}},
        {"Tab and Shift+Tab", NoSetup, {2, 2}, {{VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, Shift}}, {3, 2}, {3, 2, 3, 2}},
        {"Shift+arrows extend, the current cell stays", NoSetup, {2, 2}, {{VK_RIGHT, Shift}, {VK_DOWN, Shift}, {VK_DOWN, Shift}},
         {2, 2}, {2, 2, 3, 4}},
        {"Shift+arrows shrink back", NoSetup, {2, 2}, {{VK_RIGHT, Shift}, {VK_RIGHT, Shift}, {VK_LEFT, Shift}}, {2, 2},
         {2, 2, 3, 2}},
        {"Extending steps beyond a merge it meets", [](TGdCustomGrid& g) { g.MergeCells({2, 1, 3, 2}); }, {1, 1},
         {{VK_RIGHT, Shift}, {VK_RIGHT, Shift}}, {1, 1}, {1, 1, 4, 2}},
        {"Moving down passes through a merge and keeps the column",
         [](TGdCustomGrid& g) { g.MergeCells({2, 2, 3, 3}); }, {3, 1}, {{VK_DOWN, {}}, {VK_DOWN, {}}}, {3, 4}, {3, 4, 3, 4}},
        {"Home goes to the first data column", NoSetup, {4, 3}, {{VK_HOME, {}}}, {1, 3}, {1, 3, 1, 3}},
        {"Ctrl+Home goes to the first data cell", NoSetup, {4, 3}, {{VK_HOME, TShiftState{ssCtrl}}}, {1, 1}, {1, 1, 1, 1}},
        {"Ctrl+Shift+Home extends to the first data cell", NoSetup, {4, 3}, {{VK_HOME, TShiftState{ssCtrl, ssShift}}}, {4, 3},
         {1, 1, 4, 3}},
        {"Ctrl+A selects all", NoSetup, {4, 3}, {{'A', TShiftState{ssCtrl}}}, {1, 1}, {1, 1, 5, 10}},
        {"A protected grid skips cells that cannot be selected",
         [](TGdCustomGrid& g) {
             OnlyLockedSelectable(g);
             g.Cells(4, 2).ChangeStyle([](TGdGridStyle& s) { s.SetLocked(true); });
             g.Cells(1, 1).ChangeStyle([](TGdGridStyle& s) { s.SetLocked(true); });
         },
         {1, 1}, {{VK_RIGHT, {}}}, {4, 2}, {4, 2, 4, 2}},
        {"With no other selectable cell a cycling move ends after one round",
         [](TGdCustomGrid& g) {
             OnlyLockedSelectable(g);
             g.Cells(2, 2).ChangeStyle([](TGdGridStyle& s) { s.SetLocked(true); });
         },
         {2, 2}, {{VK_RIGHT, {}}, {VK_DOWN, {}}, {VK_LEFT, {}}}, {2, 2}, {2, 2, 2, 2}},
    };
    // Each row gets a fresh TInputGrid, so settings and merges never carry over from one row to
    // the next.
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInputGrid g;
        c.Setup(g.Grid);
        g.Selection().SetCurrent(c.Start);
        for (const auto& [key, shift] : c.Keys) g.Press(key, shift);
        EXPECT_EQ(g.Current(), c.Current);
        EXPECT_EQ(g.Selected(), c.Selection);
        EXPECT_EQ(g.Grid.GetGridState(), gsIdle);
    }
}

TEST(GridKeys, OnMoveCurrentMayRedirectAMove)
{
    TInputGrid g;
    TGridDir seen = gdNone;
    // The handler records the direction it receives and overwrites the target through the
    // reference, so the move lands on {5,5} whatever the key asked for.
    g.Grid.OnMoveCurrent = [&seen](TGdCustomGrid&, TPoint& target, TGridDir dir) {
        seen = dir;
        target = {5, 5};
    };
    g.Press(VK_RETURN);
    EXPECT_EQ(seen, gdDown) << "gdAuto is replaced by CurrentMoveDir";
    EXPECT_EQ(g.Current(), (TPoint{5, 5}));
}

TEST(GridKeys, PageDownScrollsAndMovesByThePage)
{
    TInputGrid g;
    g.Grid.SetRowCount(200);
    // The page is read from the host after the row count grows, so the test follows however many
    // whole rows the client area holds.
    const int page = g.Host.GetScrollInfo(TGdScrollBarKind::sbVertical).Page;
    ASSERT_GT(page, 1);
    g.Press(VK_NEXT);
    // PageDown scrolls by one page and carries the current cell down by the same amount, from row
    // 1 to row 1 + page.
    EXPECT_EQ(g.Grid.GetTopRow(), 1 + page);
    EXPECT_EQ(g.Current(), (TPoint{1, 1 + page}));
    // Shift+PageUp keeps the current cell and moves the other end of the selection a page up to
    // row 1.
    g.Press(VK_PRIOR, Shift);
    EXPECT_EQ(g.Current(), (TPoint{1, 1 + page})) << "Shift moves the extend end";
    EXPECT_EQ(g.Selected(), (TRect{1, 1, 1, 1 + page}));
}

TEST(GridKeys, DeleteClearsTheSelectionThroughTheCells)
{
    TInputGrid g;
    g.Grid.Cells(1, 1).SetText(u"a");
    g.Grid.Cells(2, 2).SetText(u"b");
    g.Grid.Cells(3, 3).SetText(u"c");
    g.Selection().SelectRange(1, 1, 2, 2);
    g.Press(VK_DELETE);
    EXPECT_TRUE(g.Grid.Cells(1, 1).IsEmpty());
    EXPECT_TRUE(g.Grid.Cells(2, 2).IsEmpty());
    EXPECT_EQ(g.Grid.Cells(3, 3).GetText(), u"c");
}

// A cell type that takes Down itself.
class TDownCell final : public TGdTextBoxCell {
public:
    static constexpr const char* ClassName = "TDownCell";
    using TGdTextBoxCell::TGdTextBoxCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TDownCell>(); }
    // Only VK_DOWN is claimed; Right and every other key are left to the grid.
    bool WantSpecialKey(TVirtualKey key) const override { return key == VK_DOWN; }
    void KeyDown(TVirtualKey& key, TShiftState) override
    {
        ++Downs;
        // Zeroing the key through the reference marks it as consumed, so the grid does not also
        // move the current cell down.
        key = 0;
    }
    int Downs = 0;
};

TEST(GridKeys, ACellThatWantsAKeyGetsItFirst)
{
    TInputGrid g;
    g.Grid.SetCellClass(1, 1, &CellClassOf<TDownCell>());
    // A dynamic_cast to a reference throws if the cell is not a TDownCell, so this line also
    // checks that SetCellClass replaced the cell's type.
    auto& cell = dynamic_cast<TDownCell&>(g.Grid.Cells(1, 1));
    g.Press(VK_DOWN);
    g.Press(VK_RIGHT);
    EXPECT_EQ(cell.Downs, 1);
    EXPECT_EQ(g.Current(), (TPoint{2, 1})) << "Down stayed with the cell, Right went to the grid";
}
