#include "app/qt/VelaMainWindow.h"

#include "support/VelaApplicationTest.h"
#include "cells/GdDataHeaderCell2.h"
#include "cells/GdDataGrid.h"
#include "grid/GXGrid.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

using MainWindow = VelaApplicationTest;

TEST_F(MainWindow, OpensWithTitleAndSizeCentredAndCloses)
{
    auto window = std::make_unique<TVelaMainWindow>();
    window->CenterOnScreen();
    window->show();
    QApplication::processEvents();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("维表2010 - 未命名[*]"));
    EXPECT_EQ(window->size(), QSize(927, 572));
    const QPoint centre = window->frameGeometry().center();
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 8); // within the platform's frame rounding

    window->close();
    window.reset();
    QApplication::processEvents();
}

TEST_F(MainWindow, ShowsAScrollableSheetGrid)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();

    // Both scroll bars show, the vertical one over every row below the header.
    int visibleBars = 0;
    for (const QScrollBar* bar : window.centralWidget()->findChildren<QScrollBar*>()) {
        if (!bar->isVisible()) continue;
        ++visibleBars;
        if (bar->orientation() == Qt::Vertical) {
            EXPECT_GT(bar->maximum(), 65000);
        }
    }
    EXPECT_EQ(visibleBars, 2);

    // Pixels outside text: the sheet's one-pixel frame, the corner's fill, a data grid line
    // (client x 113), a cell's inside.
    const QImage image = window.centralWidget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0x68, 0x8C, 0xAF));
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0x68, 0x8C, 0xAF));
    EXPECT_EQ(image.pixelColor(21, 10), QColor(0xA9, 0xC4, 0xE9));
    EXPECT_EQ(image.pixelColor(114, 100), QColor(0xD0, 0xD7, 0xE5));
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::white));

    // The wheel scrolls rows.
    window.Grid().MouseWheel(-120, {}, 100, 100);
    EXPECT_GT(window.Grid().GetTopRow(), 1);
}

TEST_F(MainWindow, CtrlZUndoesAndCtrlYRedoesTheGridsEdits)
{
    TVelaMainWindow window;
    EXPECT_EQ(window.UndoAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(window.RedoAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_TRUE(window.actions().contains(&window.UndoAction()));
    EXPECT_TRUE(window.actions().contains(&window.RedoAction()));

    window.Grid().EnterCellText(1, 1, u"00123");
    window.Grid().EnterCellText(1, 1, u"abc");
    window.Refresh(); // as the window does whenever it waits for input
    window.UndoAction().trigger();
    EXPECT_EQ(window.Grid().Cells(1, 1).GetText(), u"123");
    window.UndoAction().trigger();
    EXPECT_EQ(window.Grid().Cells(1, 1).GetValueType(), zvtNull);
    window.UndoAction().trigger(); // nothing left to undo
    window.RedoAction().trigger();
    window.RedoAction().trigger();
    EXPECT_EQ(window.Grid().Cells(1, 1).GetText(), u"abc");
}

// The sheet calculates: a typed formula shows its result and follows the cells it reads.
TEST_F(MainWindow, FormulasTypedIntoTheSheetShowTheirResults)
{
    TVelaMainWindow window;
    window.Grid().EnterCellText(1, 1, u"2");
    window.Grid().EnterCellText(1, 2, u"=A1*3");
    EXPECT_EQ(window.Grid().Cells(1, 2).GetText(), u"6");
    window.Grid().EnterCellText(1, 1, u"5");
    EXPECT_EQ(window.Grid().Cells(1, 2).GetText(), u"15");
    window.Refresh();
    window.UndoAction().trigger();
    EXPECT_EQ(window.Grid().Cells(1, 2).GetText(), u"6");
}

// A column header's sort button sorts the sheet's rows through the window's edit history.
TEST_F(MainWindow, SortButtonSortsAndCtrlZUndoes)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();
    TGdCustomDataGrid& grid = window.Grid();
    grid.EnterCellText(1, 1, u"1");
    grid.EnterCellText(1, 2, u"2");
    const std::optional<TRect> button = TGdDataHeaderCell2::SortButtonRect(grid, 1, 0, grid.CellInsideRect(1, 0), 100);
    ASSERT_TRUE(button);
    const QPointF at((button->Left + button->Right) / 2, (button->Top + button->Bottom) / 2);
    QWidget* widget = window.GridWidget();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    EXPECT_EQ(grid.Cells(1, 1).GetText(), u"2");
    EXPECT_EQ(grid.DataColumn(1).GetSortType(), cstDescending);
    window.Refresh();
    window.UndoAction().trigger();
    EXPECT_EQ(grid.Cells(1, 1).GetText(), u"1");
}

// A right click on the sheet opens the window's menu for the grid as a Qt menu; 插入 > 行 picked
// there inserts a row at the clicked cell, and Ctrl+Z takes it back.
TEST_F(MainWindow, ContextMenuInsertsARow)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();
    TGdCustomDataGrid& grid = window.Grid();
    grid.EnterCellText(1, 2, u"甲");
    const TRect cell = grid.CellInsideRect(1, 2);
    QStringList shown;
    // Picks the item captioned Caption in the menu open at the time: a submenu opens, an
    // action runs.
    const auto pick = [](const QString& caption, QStringList* captions) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (captions && !action->isSeparator()) *captions << action->text();
            if (action->text() == caption) menu->setActiveAction(action);
        }
        QKeyEvent key(QEvent::KeyPress, menu->activeAction() && menu->activeAction()->menu() ? Qt::Key_Right : Qt::Key_Return,
                      Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    };
    QTimer::singleShot(50, qApp, [&] { pick(QStringLiteral("插入"), &shown); });
    QTimer::singleShot(150, qApp, [&] { pick(QStringLiteral("行"), nullptr); });
    QTimer::singleShot(3000, qApp, [] {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    grid.MouseDown(TMouseButton::mbRight, {}, cell.Left + 5, cell.Top + 5);
    grid.MouseUp(TMouseButton::mbRight, {}, cell.Left + 5, cell.Top + 5);
    EXPECT_TRUE(shown.contains(QStringLiteral("设置单元格格式")));
    EXPECT_TRUE(shown.contains(QStringLiteral("合并单元格")));
    EXPECT_EQ(grid.Cells(1, 3).GetText(), u"甲");
    EXPECT_EQ(grid.Cells(1, 2).GetText(), u"");
    window.Refresh();
    window.UndoAction().trigger();
    EXPECT_EQ(grid.Cells(1, 2).GetText(), u"甲");
}
