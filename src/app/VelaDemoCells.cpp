/*
 * Builds the cell-type demonstration sheet. Each TVelaDemoRow gets its caption in column A and
 * sample cells of its type from column B on, and one helper fills each group. Each typed cell has
 * its class set through SetClass before it is used, because the later dynamic_casts on Cells need
 * the cell to be of that type. A reference dynamic_cast throws std::bad_cast otherwise. The grid
 * also gets one picture in its image list and two handlers: one answers button clicks with a
 * message, the other supplies a shared combo editor for the older combo row.
 */
#include "app/VelaDemoCells.h"

#include "cells/GdStdCells.h"
#include "grid/GXGrid.h"
#include "platform/GdBitmap.h"
#include "platform/GdPicture.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"

#include <array>
#include <memory>

namespace {

constexpr int FirstCol = 2; // column B
constexpr int LastCol = 5;  // column E

// A small landscape: sky, a sun and a hill, drawn by vela itself.
TGdPicture LandscapePicture()
{
    // The whole 32 by 24 bitmap starts in one colour, then the rectangle from (0, 16) to (32, 24)
    // is filled with a second one.
    TGdBitmap bitmap(32, 24, 0x00F0C080);
    bitmap.Fill({0, 16, 32, 24}, 0x0040A040);
    // The sun is every pixel within squared distance 12 of (26, 6) inside the box x 22 to 29, y 2
    // to 9. For example, (26, 9) is 9 away and drawn, while (29, 9) is 18 away and skipped.
    for (int y = 2; y < 10; ++y)
        for (int x = 22; x < 30; ++x)
            if ((x - 26) * (x - 26) + (y - 6) * (y - 6) <= 12) bitmap.SetPixel(x, y, 0x0000D0FF);
    // The hill rises x/2 rows above row 16 up to x = 9 and (20 - x)/2 rows after, with integer
    // division. So x = 10 fills rows 11 to 15, and x = 0 and x = 19 fill nothing.
    for (int x = 0; x < 20; ++x)
        for (int y = 16 - (x < 10 ? x / 2 : (20 - x) / 2); y < 16; ++y) bitmap.SetPixel(x, y, 0x00208020);
    return TGdPicture::FromBitmap(bitmap);
}

void SetClass(TGdCustomGrid& Grid, int Col, int Row, const TGdCellClass& Class) { Grid.SetCellClass(Col, Row, &Class); }

void FillCheckBoxes(TGdCustomGrid& Grid)
{
    // The lone box in B gets no group name, while the three colour boxes in C to E all get the
    // same one.
    SetClass(Grid, FirstCol, drCheckBox, CellClassOf<TGdCheckBoxCell>());
    Grid.Cells(FirstCol, drCheckBox).AddItem(u"自动保存");
    const std::array<const char16_t*, 3> colors{u"红色", u"绿色", u"蓝色"};
    for (int i = 0; i < 3; ++i) {
        SetClass(Grid, FirstCol + 1 + i, drCheckBox, CellClassOf<TGdCheckBoxCell>());
        auto& cell = dynamic_cast<TGdCheckBoxCell&>(Grid.Cells(FirstCol + 1 + i, drCheckBox));
        cell.AddItem(colors[static_cast<std::size_t>(i)]);
        cell.SetGroupName(u"颜色");
    }
}

void FillRadioBox(TGdCustomGrid& Grid)
{
    SetClass(Grid, FirstCol, drRadioBox, CellClassOf<TGdRadioBoxCell>());
    auto& radio = dynamic_cast<TGdRadioBoxCell&>(Grid.Cells(FirstCol, drRadioBox));
    for (const char16_t* item : {u"北京", u"上海", u"广州", u"深圳", u"杭州"}) radio.AddItem(item);
    // The row is made taller to fit the five items laid out in two columns.
    radio.SetColumns(2);
    radio.SetAsInteger(0);
    Grid.SetRowHeight(drRadioBox, 60);
}

void FillButton(TGdCustomGrid& Grid)
{
    SetClass(Grid, FirstCol, drButton, CellClassOf<TGdEllipsisBtnCell>());
    Grid.Cells(FirstCol, drButton).SetText(u"点击右侧按钮");
    // The handler belongs to the grid, so it serves every button cell on it, not only B4. It shows
    // nothing when the grid has no prompts.
    Grid.OnCellButtonClick = [](TGdCell& Cell, int, int) {
        if (IGdPrompts* prompts = Cell.GetGrid().GetPrompts())
            prompts->ShowMessage(u"单击了按钮单元格 " + Utf8ToWide(Cell.GetRefName()));
    };
}

void FillImages(TGdCustomGrid& Grid)
{
    // The picture is added once. All four cells hold the index AddImage returned and differ only
    // in horizontal alignment.
    const int picture = Grid.AddImage(LandscapePicture());
    const std::array<TGdGridHorzAlign, 4> alignments{TGdGridHorzAlign::haLeft, TGdGridHorzAlign::haCenter, TGdGridHorzAlign::haRight,
                                                     TGdGridHorzAlign::haGeneral};
    for (int i = 0; i < 4; ++i) {
        SetClass(Grid, FirstCol + i, drImage, CellClassOf<TGdImageCell>());
        TGdCell& cell = Grid.Cells(FirstCol + i, drImage);
        cell.SetAsInteger(picture);
        cell.ChangeStyle([&](TGdGridStyle& style) { style.SetHorzAlign(alignments[static_cast<std::size_t>(i)]); });
    }
    Grid.SetRowHeight(drImage, 40);
}

void FillChart(TGdCustomGrid& Grid)
{
    const std::array<const char16_t*, 3> months{u"一月", u"二月", u"三月"};
    for (int i = 0; i < 3; ++i) Grid.Cells(FirstCol + i, drChartHeader).SetText(months[static_cast<std::size_t>(i)]);
    Grid.Cells(1, drChartFirstSeries).SetText(u"收入");
    Grid.Cells(1, drChartLastSeries).SetText(u"支出");
    const std::array<std::array<int, 3>, 2> values{{{120, 150, 90}, {80, 60, 110}}};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 3; ++i)
            Grid.Cells(FirstCol + i, drChartFirstSeries + s).SetAsInteger(values[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)]);
    SetClass(Grid, FirstCol, drChart, CellClassOf<TGdChart>());
    auto& chart = dynamic_cast<TGdChart&>(Grid.Cells(FirstCol, drChart));
    // The span is given up to LastCol + 1 and drChart + 1. Bind takes the value block B8:D9 by its
    // last cell.
    chart.SetSpanRect({FirstCol, drChart, LastCol + 1, drChart + 1});
    chart.Bind({FirstCol, drChartFirstSeries, FirstCol + 2, drChartLastSeries});
    Grid.SetRowHeight(drChart, 120);
}

// A combo box taking the cities or any text, a list taking only them, a spin from 0 to 10.
void FillLists(TGdCustomGrid& Grid)
{
    SetClass(Grid, FirstCol, drComboBox, CellClassOf<TGdComboBoxCell>());
    SetClass(Grid, FirstCol, drDropDownList, CellClassOf<TGdDropDownListCell>());
    // The combo and the list get the same four cities, and only the list gets a starting text.
    for (int row : {drComboBox, drDropDownList})
        for (const char16_t* city : {u"北京", u"上海", u"广州", u"深圳"}) Grid.Cells(FirstCol, row).AddItem(city);
    Grid.Cells(FirstCol, drDropDownList).SetText(u"北京");
    SetClass(Grid, FirstCol, drNumberSpin, CellClassOf<TGdNumberSpinCell>());
    auto& spin = dynamic_cast<TGdNumberSpinCell&>(Grid.Cells(FirstCol, drNumberSpin));
    spin.SetMinValue(0);
    spin.SetMaxValue(10);
    // Steps of 0.5 give 21 values from 0 to 10, and the spin starts at the middle one.
    spin.SetIncrement(0.5f);
    spin.SetAsFloat(5);
}

// Older combo cells in B14:E14, edited by one combo box of the cities that keeps each new text
// typed into it as an item. The grid's editor event holds the combo, so it goes with the grid.
void FillOlderCombos(TGdCustomGrid& Grid)
{
    for (int col = FirstCol; col <= LastCol; ++col) SetClass(Grid, col, drOlderCombo, CellClassOf<TGxComboCell>());
    Grid.Cells(FirstCol, drOlderCombo).SetText(u"上海");
    // The combo sits behind a shared pointer captured by the handler. This lets every copy of the
    // lambda see the one combo that is created on the first edit. It is built on the grid that
    // asks, which is the Sender.
    auto combo = std::make_shared<std::unique_ptr<TGxComboBox>>();
    Grid.OnGetCellEditor = [combo](TGdCustomGrid& Sender, TGdCellCoord At) -> TGdEditorControl* {
        // Cells outside B14:E14 get no editor from this handler.
        if (At.Row != drOlderCombo || At.Col < FirstCol || At.Col > LastCol) return nullptr;
        if (!*combo) {
            *combo = std::make_unique<TGxComboBox>(Sender);
            (*combo)->SetAutoAddNewText(true);
            (*combo)->SetItems({u"北京", u"上海", u"广州", u"深圳"});
        }
        return combo->get();
    };
}

// Ledger amounts: the sample amount, a negative one, one too large for the slots and a zero;
// dates picked from a drop-down calendar, one set and one empty.
void FillLedgerAndCalendar(TGdCustomGrid& Grid)
{
    const std::array<double, 4> amounts{8888888, -1234.5, 123456789, 0};
    for (int i = 0; i < 4; ++i) {
        SetClass(Grid, FirstCol + i, drCurrency, CellClassOf<TGdCurrencyCell>());
        Grid.Cells(FirstCol + i, drCurrency).SetAsFloat(amounts[static_cast<std::size_t>(i)]);
    }
    for (int col = FirstCol; col <= FirstCol + 1; ++col) SetClass(Grid, col, drCalendar, CellClassOf<TGdCalendarCell>());
    Grid.Cells(FirstCol, drCalendar).SetAsDateTime(45658); // 2025-01-01
}

} // namespace

void FillDemoCells(TGdCustomGrid& Grid)
{
    // The chart's table rows 7 to 9 get no caption here, because FillChart writes the series names
    // in A8 and A9 itself.
    const std::array<std::pair<int, const char16_t*>, 13> captions{{{drTextBox, u"文本框"},
                                                                   {drCheckBox, u"复选框"},
                                                                   {drRadioBox, u"单选框"},
                                                                   {drButton, u"按钮型"},
                                                                   {drImage, u"图片型"},
                                                                   {drChart, u"图表型"},
                                                                   {drOlderCheckBox, u"旧复选框"},
                                                                   {drComboBox, u"组合框"},
                                                                   {drDropDownList, u"下拉列表"},
                                                                   {drNumberSpin, u"数字旋钮"},
                                                                   {drOlderCombo, u"旧组合框"},
                                                                   {drCurrency, u"财务金额型"},
                                                                   {drCalendar, u"日期选择型"}}};
    for (const auto& [row, caption] : captions) Grid.Cells(1, row).SetText(caption);
    for (int col = FirstCol; col <= LastCol; ++col) Grid.SetColWidth(col, 110);
    Grid.Cells(FirstCol, drTextBox).SetText(u"在此输入文字");
    FillCheckBoxes(Grid);
    FillRadioBox(Grid);
    FillButton(Grid);
    FillImages(Grid);
    FillChart(Grid);
    FillLists(Grid);
    SetClass(Grid, FirstCol, drOlderCheckBox, CellClassOf<TGxCheckBoxCell>());
    Grid.Cells(FirstCol, drOlderCheckBox).SetText(u"True");
    FillOlderCombos(Grid);
    FillLedgerAndCalendar(Grid);
}
