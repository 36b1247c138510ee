/*
 * Drives the demo main window through Qt with real key and mouse events on two cells: the ledger
 * editor opened by F2, and the calendar cell's drop-down. Cell rectangles are in grid coordinates,
 * so clicks add the grid's frame width to reach widget coordinates. Every event is followed by
 * processing the event queue before the grid's state is read.
 */
#include "app/VelaDemoCells.h"
#include "app/qt/VelaMainWindow.h"

#include "cells/GdCurrencyEdit.h"
#include "cells/GdPopupCalendar.h"
#include "cells/GdStdCells.h"
#include "platform/GdDateTime.h"
#include "support/VelaApplicationTest.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using CurrencyCalendarDemo = VelaApplicationTest;

namespace {

// The frame width is added to both axes because the cell rectangles leave out the grid's frame.
QPoint Centre(const TRect& r, int frame) { return {(r.Left + r.Right) / 2 + frame, (r.Top + r.Bottom) / 2 + frame}; }

} // namespace

// F2 on a ledger cell shows the ledger editor in a child window over the cell; it takes the keys
// and the focus, its caret blinks, and Enter keeps the amount.
TEST_F(CurrencyCalendarDemo, LedgerEditorTakesKeysAndBlinks)
{
    TVelaMainWindow window(&FillDemoCells);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    TGdCustomDataGrid& grid = window.Grid();
    grid.GetSelection().SetCurrent({2, drCurrency});
    QTest::keyClick(window.GridWidget(), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(grid.IsEditing());
    TGdCurrencyEdit& editor = TGdCurrencyEdit::SharedBy(grid);
    EXPECT_TRUE(editor.Edit().IsVisible());
    // The editor must own the focus as a child of the grid widget, not the grid widget itself.
    QWidget* ledger = QApplication::focusWidget();
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(ledger, window.GridWidget());
    EXPECT_EQ(ledger->parentWidget(), window.GridWidget());
    const bool shown = editor.Ledger().CaretShown();
    // Waiting one blink period plus 200 ms guarantees that at least one blink has passed.
    QTest::qWait(TGdCustomCurrencyEdit::CaretBlinkMs + 200);
    EXPECT_NE(editor.Ledger().CaretShown(), shown) << "the caret blinks";

    // Backspace drops the last digit of 8888888, and 5, a period and 2 then give 8888885.2.
    QTest::keyClick(ledger, Qt::Key_Backspace);
    QTest::keyClick(ledger, Qt::Key_5);
    QTest::keyClick(ledger, Qt::Key_Period);
    QTest::keyClick(ledger, Qt::Key_2);
    EXPECT_EQ(editor.Ledger().Value(), 8888885.2);
    QTest::keyClick(ledger, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.Cells(2, drCurrency).GetAsFloat(), 8888885.2);
    // Ctrl+Z on the window undoes the edit as a whole, back to 8888888.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid.Cells(2, drCurrency).GetAsFloat(), 8888888);
}

// The calendar button shows the calendar under the cell without taking the activation, and a
// click on a day sets the cell's date.
TEST_F(CurrencyCalendarDemo, CalendarShowsUnderTheCellAndAClickOnADaySetsTheValue)
{
    TVelaMainWindow window(&FillDemoCells);
    window.show();
    QApplication::processEvents();
    window.activateWindow();
    QApplication::processEvents();
    const bool activeBefore = window.isActiveWindow();
    TGdCustomDataGrid& grid = window.Grid();
    const int frame = grid.Frame().Width;
    grid.GetSelection().SetCurrent({2, drCalendar});
    TGdCalendarCell& cell = grid.CalendarCells(2, drCalendar);
    const TRect button = cell.GetButtonRect();
    QTest::mousePress(window.GridWidget(), Qt::LeftButton, Qt::NoModifier, Centre(button, frame));
    QApplication::processEvents();
    ASSERT_TRUE(cell.IsDroppedDown());
    // The popup is the visible top-level widget of the calendar's size, skipping the shadow widget
    // of the same size.
    QWidget* popup = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->size() == QSize(TGdPopupCalendar::Width, TGdPopupCalendar::Height) &&
            widget->objectName() != QStringLiteral("popupShadow"))
            popup = widget;
    ASSERT_NE(popup, nullptr);
    // The popup's top must be no higher than the button's bottom edge mapped to the screen.
    const QPoint cellBottom = window.GridWidget()->mapToGlobal(QPoint(0, button.Bottom + frame));
    EXPECT_GE(popup->geometry().top(), cellBottom.y());
    EXPECT_EQ(window.isActiveWindow(), activeBefore);
    // The release completes the press that opened the drop-down before the popup itself is
    // clicked.
    QTest::mouseRelease(window.GridWidget(), Qt::LeftButton, Qt::NoModifier, Centre(button, frame));

    const TGdCalendarMonth& month = cell.Calendar()->Month();
    EXPECT_EQ(month.Year(), 2025);
    EXPECT_EQ(month.Month(), 1);
    // Day 15 is placed through the month's own column and row, so the click follows the month's
    // layout; its rectangle is already in popup coordinates, so no frame is added.
    const QPoint day = Centre(TGdPopupCalendar::DayCellRect(month.ColOf(15), month.RowOf(15)), 0);
    QTest::mouseMove(popup, day);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, day);
    QApplication::processEvents();
    EXPECT_FALSE(cell.IsDroppedDown());
    EXPECT_EQ(grid.Cells(2, drCalendar).GetAsFloat(), *TryEncodeDate(2025, 1, 15));
}
