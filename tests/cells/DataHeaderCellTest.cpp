#include "cells/GdDataHeaderCell2.h"
#include "cells/VelaDataGrid.h"
#include "grid/view/GdFixedCellStyle.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A sheet whose column B holds 3, 1, 2 in its first data rows.
struct TSortSheet : TInputSheet {
    TSortSheet()
    {
        Enter(2, 1, u"3");
        Enter(2, 2, u"1");
        Enter(2, 3, u"2");
    }
    TVelaDataGrid& Data() { return *Sheet; }
    std::optional<TRect> Button(int col, int row = 0)
    {
        return TGdDataHeaderCell2::SortButtonRect(Grid, col, row, Inside(col, row), 100);
    }
    void ClickButton(int col) { ClickAt(CentreOf(*Button(col))); }
    std::vector<WideString> ColumnB() { return {Text(2, 1), Text(2, 2), Text(2, 3)}; }
    TGdColumnSortType SortOfB() { return Data().DataColumn(2).GetSortType(); }
    // The lines drawn in a colour inside the button of column B at the last paint.
    std::vector<std::vector<TPoint>> LinesIn(TColor color)
    {
        Host.InvalidateAll();
        const TGdRecordingCanvas& screen = Host.Paint();
        const TRect button = *Button(2);
        std::vector<std::vector<TPoint>> lines;
        for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyline)) {
            const std::vector<TPoint>& line = call->Points.front();
            if (call->Pen.Color == color && button.Contains(line.front())) lines.push_back(line);
        }
        return lines;
    }
};

using TLines = std::vector<std::vector<TPoint>>;

} // namespace

// The first click sorts descending, the next ascending; each sort is one undoable step.
TEST(DataHeaderCell, SortButtonClicksDescendingThenAscending)
{
    TSortSheet s;
    ASSERT_TRUE(s.Button(2));
    s.ClickButton(2);
    EXPECT_EQ(s.ColumnB(), (std::vector<WideString>{u"3", u"2", u"1"}));
    EXPECT_EQ(s.SortOfB(), cstDescending);
    s.ClickButton(2);
    EXPECT_EQ(s.ColumnB(), (std::vector<WideString>{u"1", u"2", u"3"}));
    EXPECT_EQ(s.SortOfB(), cstAscending);
    s.History.Undo();
    EXPECT_EQ(s.ColumnB(), (std::vector<WideString>{u"3", u"2", u"1"}));
    s.ClickButton(3);
    EXPECT_EQ(s.SortOfB(), cstNone) << "another column's sort clears the mark";
    EXPECT_EQ(s.Data().DataColumn(3).GetSortType(), cstDescending);
}

// A merge among the rows refuses the sort through the prompts; rows and mark stay.
TEST(DataHeaderCell, MergedRowsRefuseTheSort)
{
    TSortSheet s;
    s.ClickButton(2);
    s.Grid.MergeCells({3, 2, 4, 2});
    s.Enter(2, 4, u"9");
    s.ClickButton(2);
    EXPECT_EQ(s.ColumnB(), (std::vector<WideString>{u"3", u"2", u"1"}));
    EXPECT_EQ(s.Text(2, 4), u"9");
    EXPECT_EQ(s.SortOfB(), cstDescending);
    ASSERT_EQ(s.Prompts.Records().size(), 1u);
    EXPECT_EQ(s.Prompts.Records()[0].Kind, TScriptedPrompts::TKind::Error);
    EXPECT_EQ(s.Prompts.Records()[0].Text, u"该操作不允许有合并单元格");
}

// The button needs the caption's width plus 15 pixels; without it, clicks at the header's right
// edge do not sort. Hidden header menus show no button.
TEST(DataHeaderCell, ButtonOnlyWhereTheCaptionLeavesRoom)
{
    const struct {
        int Width;
        const char16_t* Title;
        bool ShowHeaderMenu;
        bool Button;
    } cases[] = {
        {73, u"", true, true},      {73, u"", false, false},      {20, u"", true, false},
        {73, u"一二三四", true, true}, {73, u"一二三四五六", true, false},
    };
    for (const auto& c : cases) {
        TSortSheet s;
        s.Grid.SetColWidth(2, c.Width);
        s.Data().DataColumn(2).SetTitle(c.Title);
        s.Data().SetShowHeaderMenu(c.ShowHeaderMenu);
        const std::optional<TRect> button = s.Button(2);
        EXPECT_EQ(button.has_value(), c.Button) << c.Width << " " << WideToUtf8(c.Title);
        const TRect r = s.Inside(2, 0);
        if (button) {
            EXPECT_EQ(*button, (TRect{r.Right - 15, r.Top, r.Right, r.Bottom}));
        }
        s.ClickAt({r.Right - 5, (r.Top + r.Bottom) / 2});
        EXPECT_EQ(s.SortOfB(), c.Button ? cstDescending : cstNone) << c.Width << " " << WideToUtf8(c.Title);
        const std::vector<WideString> expected = c.Button ? std::vector<WideString>{u"3", u"2", u"1"} : std::vector<WideString>{u"3", u"1", u"2"};
        EXPECT_EQ(s.ColumnB(), expected);
    }
}

// Dragging the column's edge inside the button resizes the column and sorts nothing.
TEST(DataHeaderCell, EdgeDragInTheButtonResizes)
{
    TSortSheet s;
    const TRect r = s.Inside(2, 0);
    const TPoint edge{r.Right, (r.Top + r.Bottom) / 2};
    ASSERT_TRUE(s.Button(2)->Contains({edge.X - 1, edge.Y}));
    s.Down({edge.X - 1, edge.Y});
    s.Move({edge.X + 20, edge.Y});
    s.Up({edge.X - 1, edge.Y});
    EXPECT_EQ(s.SortOfB(), cstNone);
    EXPECT_EQ(s.ColumnB(), (std::vector<WideString>{u"3", u"1", u"2"}));
}

// A header spanning two rows has its button in the last row's height only.
TEST(DataHeaderCell, TallHeaderButtonInTheLastRow)
{
    TSortSheet s;
    s.Grid.SetFixedRowCount(2);
    s.Grid.SetRowHeight(0, 30);
    s.Grid.MergeCells({2, 0, 2, 1});
    const TRect r = s.Inside(2, 0);
    ASSERT_TRUE(s.Button(2, 0));
    EXPECT_EQ(*s.Button(2, 0), (TRect{r.Right - 15, r.Bottom - s.Grid.GetRowHeights(1), r.Right, r.Bottom}));
    EXPECT_FALSE(s.Button(3, 0)) << "a header of the first row only has none";
    EXPECT_TRUE(s.Button(3, 1));
}

TEST(DataHeaderCell, ArrowCursorOverTheButton)
{
    TSortSheet s;
    s.Move(CentreOf(*s.Button(2)));
    EXPECT_EQ(s.Host.Cursor(), crDefault);
    const TRect r = s.Inside(2, 0);
    s.Move({r.Left + 5, (r.Top + r.Bottom) / 2});
    EXPECT_EQ(s.Host.Cursor(), crGridColSelect);
}

// The sort mark: an upward triangle for ascending and for a hot unsorted header, a downward one
// for descending, nothing on an unsorted header the mouse is not over.
TEST(DataHeaderCell, SortMarks)
{
    TSortSheet s;
    const TRect button = *s.Button(2);
    const int a = (button.Left + button.Right - 8) / 2;
    const int b = (button.Top + button.Bottom - 7) / 2;
    const TLines up{{{a + 4, b + 1}, {a, b + 8}}};
    const TLines upLight{{{a + 8, b + 7}, {a + 5, b}}, {{a + 1, b + 7}, {a + 8, b + 7}}};
    const TLines down{{{a + 8, b}, {a, b}}, {{a + 4, b + 6}, {a, b - 1}}};
    const TLines downLight{{{a + 8, b}, {a + 5, b + 7}}};
    const struct {
        TGdColumnSortType Sort;
        bool Hot;
        TLines Shadow, Light;
    } cases[] = {
        {cstNone, false, {}, {}},
        {cstNone, true, up, upLight},
        {cstAscending, false, up, upLight},
        {cstDescending, true, down, downLight},
    };
    for (const auto& c : cases) {
        s.Data().DataColumn(2).SetSortType(c.Sort);
        s.Grid.SetHotFixedCell(c.Hot ? TPoint{2, 0} : TPoint{-1, -1});
        EXPECT_EQ(s.LinesIn(clBtnShadow), c.Shadow) << c.Sort << " " << c.Hot;
        EXPECT_EQ(s.LinesIn(clBtnHighlight), c.Light) << c.Sort << " " << c.Hot;
    }
}

// A hot button without gradient: the header background with red and green lowered by 100 as
// bytes (system colours resolved first), lightened by 55 %, and a grid-line edge at its left.
TEST(DataHeaderCell, HotButtonFlatBackground)
{
    const struct {
        TColor Background;
        TColor Lowered;
    } cases[] = {{RGB(50, 200, 10), RGB(206, 100, 10)}, {clBtnFace, RGB(112, 108, 200)}, {RGB(100, 100, 0), RGB(0, 0, 0)}};
    for (const auto& c : cases) {
        TSortSheet s;
        TGdFixedCellStyle& style = s.Grid.GetFixedCellStyle();
        style.SetShowGradient(false);
        style.SetBgColor(fcsNormal, c.Background);
        s.Grid.SetHotFixedCell({2, 0});
        s.Host.InvalidateAll();
        const TGdRecordingCanvas& screen = s.Host.Paint();
        const TRect button = *s.Button(2);
        const TGdCanvasCall* fill = nullptr;
        for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coFillRect))
            if (call->Rect == button) fill = call;
        ASSERT_NE(fill, nullptr) << c.Background;
        EXPECT_EQ(fill->Brush.Color, LightenColor(c.Lowered, 55)) << c.Background;
        EXPECT_EQ(screen.Pixel(button.Left, button.Top + 2), style.GetGridLineColor()) << c.Background;
    }
}
