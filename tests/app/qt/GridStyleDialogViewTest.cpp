/*
 * Opens the cell-format dialog of a real main window from its menu or its action and plays it from
 * a zero-delay timer. The tests check the dialog's pages and its controls, found by object name.
 * OK writes font, number format, fill and cell type as a single undo step, while Escape writes
 * nothing. The chosen page is remembered between openings. The colour popup opens below its combo,
 * and a click on a palette cell picks that colour and closes the popup.
 */
#include "app/GdGridStyleDialog.h"
#include "app/qt/GridStyleDialog.h"
#include "app/qt/VelaMainWindow.h"
#include "app/VelaCellForm.h"
#include "cells/GdDataGrid.h"
#include "platform/qt/QtControlHost.h"
#include "support/VelaApplicationTest.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class GridStyleDialogView : public VelaApplicationTest {
protected:
    GridStyleDialogView()
    {
        // The window is shown and its events processed before any test reads menus or triggers
        // actions.
        Window.show();
        QApplication::processEvents();
    }
    TGdCustomDataGrid& Grid() { return Window.Grid(); }
    // Plays the dialog once it is up; Play closes it.
    void WhenShown(const std::function<void(TQtGridStyleDialog&)>& Play)
    {
        // The trigger blocks in the dialog's modal loop, so the play is queued to run inside it.
        // Shown records that the dialog actually came up, and the test checks it after the trigger
        // returns.
        QTimer::singleShot(0, [this, Play] {
            auto* dialog = qobject_cast<TQtGridStyleDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Shown = true;
            Play(*dialog);
            // A play that leaves the dialog open is closed with reject, so the trigger can return
            // and nothing gets written.
            if (dialog->isVisible()) dialog->reject();
        });
    }
    // The menu bar's 格式 > 单元格格式.
    QAction* MenuEntry()
    {
        // The entry is found by the visible texts of the 格式 menu and its 单元格格式 item, so the test
        // depends on those captions.
        for (QAction* top : Window.menuBar()->actions())
            if (top->menu() && top->text() == QStringLiteral("格式"))
                for (QAction* action : top->menu()->actions())
                    if (action->text() == QStringLiteral("单元格格式")) return action;
        return nullptr;
    }
    template <class T>
    static T& Child(QWidget& Parent, const char* Name)
    {
        // Children are looked up by Qt object name. A missing name is reported with that name.
        T* child = Parent.findChild<T*>(QString::fromLatin1(Name));
        EXPECT_NE(child, nullptr) << Name;
        return *child;
    }

    TVelaMainWindow Window;
    bool Shown = false;
};

TEST_F(GridStyleDialogView, MenuOpensItAndOkWritesBoldAndANumberFormatAsOneStep)
{
    Grid().GetSelection().SelectRange(1, 1, 2, 2);
    Grid().EnterCellText(1, 1, u"1234.5");
    // The 2×2 range is selected again after the entry, so the dialog applies to all four cells.
    Grid().GetSelection().SelectRange(1, 1, 2, 2);
    // The undo list's size before the dialog lets the test check that the dialog adds exactly one
    // step.
    const std::size_t steps = Window.Form().UndoList().size();
    ASSERT_NE(MenuEntry(), nullptr);
    EXPECT_EQ(MenuEntry()->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
    WhenShown([](TQtGridStyleDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("单元格"));
        QTabWidget& pages = dialog.Pages();
        // A four-cell selection gets 7 pages, and the single cell in the next test gets 8.
        ASSERT_EQ(pages.count(), 7); // no "其他" for four cells
        EXPECT_EQ(pages.tabText(0), QStringLiteral(" 数字 "));
        EXPECT_EQ(pages.tabText(5), QStringLiteral("单元格类型"));
        pages.setCurrentIndex(spFont);
        auto& shapes = Child<QListWidget>(dialog, "lstFontShape");
        shapes.setCurrentRow(1); // 加粗
        pages.setCurrentIndex(spNumber);
        Child<QListWidget>(dialog, "lstCategory").setCurrentRow(1); // 数值
        dialog.accept();
    });
    MenuEntry()->trigger();
    ASSERT_TRUE(Shown);
    EXPECT_TRUE(Grid().Cells(1, 1).GetFont().GetStyle().Contains(fsBold));
    EXPECT_TRUE(Grid().Cells(2, 2).GetFont().GetStyle().Contains(fsBold));
    // The number category with its default negative style renders 1234.5 with two decimals and a
    // trailing space.
    EXPECT_EQ(Grid().Cells(1, 1).GetText(), u"1234.50 "); // the default negative style pads positives
    ASSERT_EQ(Window.Form().UndoList().size(), steps + 1);
    EXPECT_EQ(Window.Form().UndoList().front(), u"设置单元格格式");
    // One undo takes back both the bold and the number format, because they were recorded as one
    // step.
    Window.Form().Run("actUndo");
    EXPECT_FALSE(Grid().Cells(1, 1).GetFont().GetStyle().Contains(fsBold));
    EXPECT_EQ(Grid().Cells(1, 1).GetText(), u"1234.5");
}

TEST_F(GridStyleDialogView, EscapeChangesNothingAndThePageIsRemembered)
{
    Grid().GetSelection().SelectRange(1, 1, 1, 1);
    const std::size_t steps = Window.Form().UndoList().size();
    WhenShown([](TQtGridStyleDialog& dialog) {
        EXPECT_EQ(dialog.Pages().count(), 8);
        dialog.Pages().setCurrentIndex(spProtection);
        Child<QCheckBox>(dialog, "chkPtHideCell").click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    MenuEntry()->trigger();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(Window.Form().UndoList().size(), steps);
    // Cancelling not only leaves the undo list alone but also never creates a cell object at
    // (1,1).
    EXPECT_EQ(Grid().FindCell(1, 1), nullptr);

    Shown = false;
    int opened = -1;
    // The second opening goes through a different action. It still opens on the protection page
    // chosen the first time.
    WhenShown([&](TQtGridStyleDialog& dialog) { opened = dialog.Pages().currentIndex(); });
    Window.Action("actExcelFormatCell")->trigger();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(opened, spProtection);
}

TEST_F(GridStyleDialogView, ColourPopupOpensBelowItsComboAndClosesOnAChoice)
{
    Grid().GetSelection().SelectRange(1, 1, 1, 1);
    WhenShown([](TQtGridStyleDialog& dialog) {
        dialog.Pages().setCurrentIndex(spFont);
        auto& combo = Child<QToolButton>(dialog, "cbbFontColor");
        combo.click();
        ASSERT_TRUE(dialog.ColorPopup().IsOpen());
        const TRect bounds = dialog.ColorPopup().Window()->GetBounds();
        // The popup's top-left corner is expected at the combo's bottom-left corner in global
        // coordinates.
        const QPoint below = combo.mapToGlobal(QPoint(0, combo.height()));
        EXPECT_EQ(bounds.Left, below.x());
        EXPECT_EQ(bounds.Top, below.y());
        TGdColorBox& box = dialog.PopupColorBox();
        // Cell 16 of the colour box matches entry 16 of the standard palette. The click lands 5
        // pixels inside the cell, and the pick happens on mouse up.
        const TRect red = box.CellRect(16);
        box.MouseDown(TMouseButton::mbLeft, {ssLeft}, red.Left + 5, red.Top + 5);
        box.MouseUp(TMouseButton::mbLeft, {}, red.Left + 5, red.Top + 5);
        EXPECT_FALSE(dialog.ColorPopup().IsOpen());
        dialog.accept();
    });
    MenuEntry()->trigger();
    ASSERT_TRUE(Shown);
    EXPECT_EQ(Grid().Cells(1, 1).GetFont().GetColor(), StandardColorPalette()[16]);
}

TEST_F(GridStyleDialogView, FillColourBoxAndCellTypeListWriteTheirPages)
{
    Grid().GetSelection().SelectRange(1, 1, 1, 2);
    WhenShown([](TQtGridStyleDialog& dialog) {
        dialog.Pages().setCurrentIndex(spFill);
        TGdColorBox& box = dialog.FillColorBox();
        const TRect yellow = box.CellRect(26);
        box.MouseDown(TMouseButton::mbLeft, {ssLeft}, yellow.Left + 5, yellow.Top + 5);
        box.MouseUp(TMouseButton::mbLeft, {}, yellow.Left + 5, yellow.Top + 5);
        // Choosing a fill colour shows the preview widget.
        EXPECT_TRUE(Child<QWidget>(dialog, "pbPreColor").isVisibleTo(&dialog));
        dialog.Pages().setCurrentIndex(spCellType);
        Child<QListWidget>(dialog, "lstCellType").setCurrentRow(cteCheckBox);
        dialog.accept();
    });
    MenuEntry()->trigger();
    ASSERT_TRUE(Shown);
    // Both cells of the 1×2 selection get the fill and the type, and the second cell is the one
    // checked.
    EXPECT_EQ(Grid().Cells(1, 2).GetStyle().GetBgColor(), StandardColorPalette()[26]);
    EXPECT_EQ(Grid().Cells(1, 2).GetCellType(), cellCheckBox);
}

} // namespace
