#include "app/VelaDemoCells.h"
#include "app/qt/VelaMainWindow.h"

#include "cells/GdStdCells.h"
#include "platform/headless/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "support/TestGrid.h"
#include "support/VelaApplicationTest.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using DemoCells = VelaApplicationTest;

namespace {

constexpr TRect View{0, 0, 700, 520}; // down to the ledger and calendar rows

bool Close(TColor A, TColor B)
{
    return std::abs(GetRValue(A) - GetRValue(B)) <= 1 && std::abs(GetGValue(A) - GetGValue(B)) <= 1 &&
           std::abs(GetBValue(A) - GetBValue(B)) <= 1;
}

// The pixels near what the recorded paint drew as text or glyphs, and of pictures it stretched
// (their looks and resampling are the toolkit's own), one flag per pixel of the view.
std::vector<bool> TextAndGlyphMask(const TGdRecordingCanvas& Paint)
{
    std::vector<bool> mask(static_cast<std::size_t>(View.Width() * View.Height()), false);
    const auto cover = [&](const TRect& r) {
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, View.Bottom); ++y)
            for (int x = std::max(r.Left, 0); x < std::min(r.Right, View.Right); ++x) mask[static_cast<std::size_t>(y * View.Width() + x)] = true;
    };
    for (const TGdCanvasCall& call : Paint.Calls()) {
        if (call.Op == TGdCanvasOp::coDrawGlyph) cover(call.Rect.Inflate(2, 2));
        if (call.Op == TGdCanvasOp::coDrawPicture && (call.Rect.Width() != 32 || call.Rect.Height() != 24)) cover(call.Rect);
        for (const TGdTextRun& run : call.Runs)
            cover({run.Position.X - 2, run.Position.Y - 2, run.Position.X + 20 * static_cast<int>(run.Text.size()) + 4, run.Position.Y + 24});
    }
    return mask;
}

} // namespace

// The demo sheet painted by the Qt canvas has the headless raster's pixels wherever no text or
// glyph lies: backgrounds, grid lines, pictures and the chart's bars.
TEST_F(DemoCells, QtPaintMatchesTheHeadlessRasterOutsideTextAndGlyphs)
{
    TTestGrid grid;
    grid.SetColCount(8);
    grid.SetRowCount(20);
    FillDemoCells(grid);
    TGdRecordingCanvas expected(View.Width(), View.Height());
    grid.Paint(expected, View);
    TGdBitmap actual(View.Width(), View.Height());
    {
        TGdQtCanvas qt(actual, ClassicPalette());
        grid.Paint(qt, View);
    }
    const std::vector<bool> skipped = TextAndGlyphMask(expected);
    int compared = 0;
    int differing = 0;
    for (int y = 20; y < View.Bottom; ++y)
        for (int x = 41; x < View.Right; ++x) {
            if (skipped[static_cast<std::size_t>(y * View.Width() + x)]) continue;
            ++compared;
            if (!Close(expected.Pixel(x, y), actual.Pixel(x, y)) && ++differing <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
        }
    EXPECT_EQ(differing, 0) << "of " << compared;
    EXPECT_GT(compared, View.Width() * View.Height() / 4);
}

// In the demo window a click on a check box checks it, and Ctrl+Z takes the click back.
TEST_F(DemoCells, ClickTogglesACheckBoxAndCtrlZRestoresIt)
{
    TVelaMainWindow window(&FillDemoCells);
    window.show();
    QApplication::processEvents();
    TGdCustomGrid& grid = window.Grid();
    QWidget* gridWidget = window.GridWidget();
    const std::optional<TRect> box = CheckBoxRect(grid.CellInsideRect(2, drCheckBox), true, grid.GetZoom());
    ASSERT_TRUE(box);
    const int frame = grid.Frame().Width;
    const QPoint at(box->Left + 6 + frame, box->Top + 6 + frame);

    EXPECT_FALSE(grid.Cells(2, drCheckBox).GetAsBoolean());
    QTest::mouseClick(gridWidget, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(grid.Cells(2, drCheckBox).GetAsBoolean());
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(grid.Cells(2, drCheckBox).GetAsBoolean());
    EXPECT_EQ(grid.Cells(1, drCheckBox).GetText(), u"复选框");
}

// The demo combo's button opens its list under the cell without taking the activation; a click
// on an item sets the value.
TEST_F(DemoCells, ComboButtonOpensTheListAndAnItemClickSetsTheValue)
{
    TVelaMainWindow window(&FillDemoCells);
    window.show();
    QApplication::processEvents();
    window.activateWindow();
    QApplication::processEvents();
    const bool activeBefore = window.isActiveWindow();
    TGdCustomGrid& grid = window.Grid();
    QWidget* gridWidget = window.GridWidget();
    const int frame = grid.Frame().Width;
    grid.GetSelection().SetCurrent({2, drComboBox});
    auto& combo = dynamic_cast<TGdComboBoxCell&>(grid.Cells(2, drComboBox));
    const TRect button = combo.GetButtonRect();
    QTest::mousePress(gridWidget, Qt::LeftButton, Qt::NoModifier,
                      QPoint((button.Left + button.Right) / 2 + frame, (button.Top + button.Bottom) / 2 + frame));
    QApplication::processEvents();
    QListWidget* list = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QListWidget*>(widget); candidate && candidate->isVisible()) list = candidate;
    ASSERT_NE(list, nullptr);
    const QPoint cellBottomLeft = gridWidget->mapToGlobal(QPoint(grid.CellInsideRect(2, drComboBox).Left + frame, button.Bottom + frame));
    EXPECT_GE(list->geometry().top(), cellBottomLeft.y());
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(window.isActiveWindow(), activeBefore);
    QTest::mouseRelease(gridWidget, Qt::LeftButton, Qt::NoModifier,
                        QPoint((button.Left + button.Right) / 2 + frame, (button.Top + button.Bottom) / 2 + frame));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    QApplication::processEvents();
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(grid.Cells(2, drComboBox).GetText(), u"上海");
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid.Cells(2, drComboBox).GetText(), u"");
}
