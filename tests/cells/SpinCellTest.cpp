#include "cells/GdStdCells.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

// Number spins in column B.
class SpinCellTest : public ::testing::Test {
public:
    SpinCellTest() { S.Grid.SetColumnCellClass(2, &CellClassOf<TGdNumberSpinCell>()); }
    TGdNumberSpinCell& Spin(int row) { return dynamic_cast<TGdNumberSpinCell&>(S.At(2, row)); }
    // A press and release on the upper or lower half of the button of the current cell.
    void ClickHalf(int row, bool upper)
    {
        const TRect button = Spin(row).GetButtonRect();
        const TPoint p{(button.Left + button.Right) / 2, upper ? button.Top + 2 : button.Bottom - 2};
        S.Down(p);
        S.Move(p);
        S.Up(p);
    }

    TInputSheet S;
};

} // namespace

TEST_F(SpinCellTest, DefaultsAndLimitPattern)
{
    TGdNumberSpinCell& spin = Spin(2);
    EXPECT_TRUE(spin.GetEditable());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(spin.GetMaxValue()), 0x7F7FC99Eu);
    EXPECT_EQ(spin.GetMinValue(), -spin.GetMaxValue());
    EXPECT_EQ(spin.GetIncrement(), 1.0f);
    EXPECT_EQ(spin.GetCellType(), cellNumberSpin);
}

// Steps by keys and mouse halves within the limits, each one step of the history.
TEST_F(SpinCellTest, StepsClampToTheLimits)
{
    TGdNumberSpinCell& spin = Spin(2);
    spin.SetMaxValue(10);
    spin.SetMinValue(-1);
    spin.SetAsFloat(9.5);
    S.Select(2, 2);
    const struct {
        const char* Name;
        std::function<void(SpinCellTest&)> Act;
        double Value;
    } cases[] = {
        {"Page Up to the maximum", [](SpinCellTest& t) { t.S.Press(VK_PRIOR); }, 10},
        {"lower half steps down", [](SpinCellTest& t) { t.ClickHalf(2, false); }, 9},
        {"upper half steps up", [](SpinCellTest& t) { t.ClickHalf(2, true); }, 10},
        {"Page Down", [](SpinCellTest& t) { t.S.Press(VK_NEXT); }, 9},
    };
    for (const auto& c : cases) {
        ExpectUndoRedoRoundTrip(S, [&] { c.Act(*this); }, c.Name);
        EXPECT_DOUBLE_EQ(S.At(2, 2).GetAsFloat(), c.Value) << c.Name;
    }
    EXPECT_EQ(S.History.ListUndo().front(), u"在 B2 中键入 \"9\"");
    spin.SetAsFloat(10);
    const std::size_t steps = S.History.ListUndo().size();
    S.Press(VK_PRIOR);
    EXPECT_DOUBLE_EQ(spin.GetAsFloat(), 10) << "stays at the maximum";
    EXPECT_EQ(S.History.ListUndo().size(), steps) << "no step for no change";
    spin.SetAsFloat(-0.5);
    S.Press(VK_NEXT);
    EXPECT_DOUBLE_EQ(spin.GetAsFloat(), -1);
    S.Press(VK_NEXT);
    EXPECT_DOUBLE_EQ(spin.GetAsFloat(), -1) << "stays at the minimum";
}

// Steps keep 8 decimals; an uneditable spin, a refused value or a text change nothing (the text
// reports why).
TEST_F(SpinCellTest, DecimalsRefusalsAndText)
{
    TGdNumberSpinCell& spin = Spin(3);
    spin.SetIncrement(0.1f);
    S.Select(2, 3);
    S.Press(VK_PRIOR);
    EXPECT_DOUBLE_EQ(spin.GetAsFloat(), 0.1) << "the float increment rounded to 8 decimals";
    spin.SetEditable(false);
    S.Press(VK_PRIOR);
    EXPECT_DOUBLE_EQ(spin.GetAsFloat(), 0.1);
    spin.SetEditable(true);
    S.RefuseCommits();
    S.Press(VK_PRIOR);
    EXPECT_DOUBLE_EQ(spin.GetAsFloat(), 0.1);
    S.Grid.OnCompleteEditW = nullptr;
    spin.SetAsWideString(u"abc");
    const std::size_t reports = S.Prompts.Records().size();
    S.Press(VK_PRIOR);
    EXPECT_EQ(spin.GetText(), u"abc");
    EXPECT_EQ(S.Prompts.Records().size(), reports + 1);
}

// Only Page Up and Page Down are the spin's; the arrows move the current cell.
TEST_F(SpinCellTest, ArrowsStayTheGrids)
{
    Spin(4).SetAsFloat(1);
    S.Select(2, 4);
    S.Press(VK_DOWN);
    EXPECT_EQ(S.Grid.GetSelection().GetCurrent(), (TPoint{2, 5}));
    EXPECT_DOUBLE_EQ(S.At(2, 4).GetAsFloat(), 1);
}

// A re-typed or deleted spin comes back from the history with its limits and step.
TEST_F(SpinCellTest, SettingsComeBackWithUndo)
{
    TGdNumberSpinCell& spin = Spin(3);
    spin.SetEditable(false);
    spin.SetMaxValue(10);
    spin.SetMinValue(-2);
    spin.SetIncrement(0.5f);
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.SetCellClass(2, 3, &CellClassOf<TGdTextBoxCell>()); }, "re-type");
    ExpectUndoRedoRoundTrip(S, [&] { S.Grid.DeleteRows(3, 1); }, "row deleted");
    S.History.Undo(2);
    const TGdNumberSpinCell& back = Spin(3);
    EXPECT_FALSE(back.GetEditable());
    EXPECT_EQ(back.GetMaxValue(), 10.0f);
    EXPECT_EQ(back.GetMinValue(), -2.0f);
    EXPECT_EQ(back.GetIncrement(), 0.5f);
}
