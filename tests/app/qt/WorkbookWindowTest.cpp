/*
 * Drives the Qt main window end to end. The fixture shows a TVelaMainWindow and flushes the event
 * queue. Tests then act through real Qt input: QTest clicks, an input method event, scroll bar
 * actions and the window's undo and redo actions. They act on the sheet-tab strip and the grid
 * widget, then check the workbook's sheets, captions, formulas and history. Helpers reach the
 * strip through the sheet control and turn a tab position into a point in the strip's host widget,
 * so clicks land where the strip lays its tabs out.
 */
#include "app/qt/VelaMainWindow.h"

#include "app/VelaSheetSettings.h"
#include "grid/GXGrid.h"
#include "platform/qt/QtControlHost.h"
#include "support/VelaApplicationTest.h"
#include "workbook/VelaSheetControl.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window shown, its workbook and the strip's widget.
class WorkbookWindow : public VelaApplicationTest {
protected:
    WorkbookWindow()
    {
        Window.show();
        // processEvents lets the show and its layout settle, so the geometry and visibility the
        // tests read are final.
        QApplication::processEvents();
    }

    TVelaSheetControl& Sheets() { return Window.Sheets(); }
    TGdTabScrollControl& Strip() { return Sheets().TabStrip(); }
    // dynamic_cast gives nullptr when the host is not a TGdQtControlHost, so every helper built on
    // this relies on the Qt host being in place.
    QWidget* StripWidget() { return dynamic_cast<TGdQtControlHost*>(Strip().Host()); }
    // The point is the tab's left edge plus half its width, at half the host's client height; e.g.
    // a tab at left 40 and 60 wide, in a client 20 high, gives (70, 10).
    QPoint TabCentre(int Position) { return {Strip().TabLeft(Position) + Strip().TabWidth(Position) / 2, Strip().Host()->ClientSize().cy / 2}; }
    void ClickTab(int Position) { QTest::mouseClick(StripWidget(), Qt::LeftButton, {}, TabCentre(Position)); }
    std::vector<WideString> Captions()
    {
        std::vector<WideString> captions;
        // Captions come from the strip's own tab list, so the trailing star tab is the last entry.
        for (const TGdSheetTab& tab : Strip().Tabs()) captions.push_back(tab.Caption);
        return captions;
    }

    TVelaMainWindow Window;
};

} // namespace

TEST_F(WorkbookWindow, StartsWithThreeSheetsOfTheStartupSettings)
{
    EXPECT_EQ(Captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2", u"Sheet3", u"*"}));
    EXPECT_EQ(Sheets().GetActiveSheet(), &Sheets().Sheets(0));
    EXPECT_EQ(Sheets().GetHorzScrollBarLength(), StartupHorzScrollBarLength);
    EXPECT_EQ(Sheets().GetFont().GetName(), "宋体");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Sheets().Sheets(i).GetColCount(), StartupSheetColumns + 1);
        EXPECT_EQ(Sheets().Sheets(i).GetVisualStyle(), TGdGridVisualStyle::vsExcel2007);
    }
    EXPECT_TRUE(Window.GridWidget()->isVisible());
    EXPECT_TRUE(StripWidget()->isVisible());
    EXPECT_EQ(StripWidget()->geometry().bottom(), Window.centralWidget()->height() - 2) << "along the bottom, inside the frame";
    EXPECT_FALSE(Sheets().CommandHistory().CanUndo()) << "setting the sheets up is no step to undo";
}

TEST_F(WorkbookWindow, TabClicksSwitchSheetsAndStarAddsAStartupSheet)
{
    QWidget* first = Window.GridWidget();
    // Position 1 is the second tab. Clicking it activates Sheet2 and swaps which grid widget is
    // shown, so GridWidget() now returns a widget other than first.
    ClickTab(1);
    EXPECT_EQ(Sheets().GetActiveSheet(), &Sheets().Sheets(1));
    EXPECT_TRUE(Window.GridWidget()->isVisible());
    EXPECT_FALSE(first->isVisible());

    // Position 3 is the star tab after the three sheets. Clicking it appends a fourth sheet built
    // from the startup settings and activates it, recording no undo step.
    ClickTab(3);
    ASSERT_EQ(Sheets().SheetCount(), 4);
    EXPECT_EQ(Sheets().Sheets(3).GetCaption(), u"Sheet4");
    EXPECT_EQ(Sheets().GetActiveSheet(), &Sheets().Sheets(3));
    EXPECT_EQ(Sheets().Sheets(3).GetColCount(), StartupSheetColumns + 1);
    // The new sheet's grid widget takes exactly the place of the first one.
    EXPECT_EQ(Window.GridWidget()->geometry(), first->geometry());
    EXPECT_FALSE(Sheets().CommandHistory().CanUndo());
}

// A formula reading another sheet calculates, and its text follows a rename typed into the
// tab's edit.
TEST_F(WorkbookWindow, DoubleClickRenamesAndFormulasFollow)
{
    // Sheet2!A1 holds 21, so the formula on Sheet1 gives 21 * 2 = 42.
    Sheets().Sheets(1).EnterCellText(1, 1, u"21");
    TVelaGridSheet& first = Sheets().Sheets(0);
    first.EnterCellText(1, 1, u"=Sheet2!A1*2");
    EXPECT_EQ(first.Cells(1, 1).GetText(), u"42");

    // A double click on the second tab opens the caption editor, a QPlainTextEdit child of the
    // strip widget.
    QTest::mouseDClick(StripWidget(), Qt::LeftButton, {}, TabCentre(1));
    auto* edit = StripWidget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    QInputMethodEvent typed; // the selected caption gives way to what the input method composed
    typed.setCommitString(QStringLiteral("收入"));
    QApplication::sendEvent(edit, &typed);
    // Return commits the composed caption and hides the editor; the rename then rewrites formulas
    // that name the old sheet.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(Sheets().Sheets(1).GetCaption(), u"收入");
    EXPECT_EQ(Captions()[1], u"收入");
    EXPECT_EQ(first.Cells(1, 1).GetFormula(), u"收入!A1*2");
    // Recalculation still follows the renamed sheet: 5 * 2 = 10.
    Sheets().Sheets(1).EnterCellText(1, 1, u"5");
    EXPECT_EQ(first.Cells(1, 1).GetText(), u"10");
}

TEST_F(WorkbookWindow, StripBarScrollsTheActiveSheet)
{
    QScrollBar* bar = nullptr; // the strip's own; the host's standard bars stay hidden
    // Only a visible bar is taken, and the last visible one found wins.
    for (QScrollBar* child : StripWidget()->findChildren<QScrollBar*>())
        if (child->isVisible()) bar = child;
    ASSERT_NE(bar, nullptr);
    // maximum + pageStep - 1 is the last column the bar can bring into view, which equals the
    // startup column setting.
    EXPECT_EQ(bar->maximum() + bar->pageStep() - 1, StartupSheetColumns) << "the bar spans the sheet's columns";
    // Two single steps move the left column from 1 to 3, and the bar's value tracks the grid's
    // left column.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Window.Grid().GetLeftCol(), 3);
    EXPECT_EQ(bar->value(), 3);

    ClickTab(1); // the bar shows the other sheet's view
    // Sheet2 was never scrolled, so the same bar drops back to that sheet's left column, 1.
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(WorkbookWindow, UndoAndRedoWorkAcrossSheetsShowingTheSheet)
{
    // One edit is made on Sheet1 and one on Sheet2, and Sheet3 is left active, so each undo has to
    // bring its own sheet back into view.
    Sheets().Sheets(0).EnterCellText(1, 1, u"甲");
    ClickTab(1);
    Window.Grid().EnterCellText(1, 1, u"乙");
    ClickTab(2);

    // The newest step, the entry on Sheet2, is undone first, and the sheet it touched becomes
    // active.
    Window.UndoAction().trigger();
    EXPECT_EQ(Sheets().GetActiveSheet(), &Sheets().Sheets(1));
    EXPECT_TRUE(Sheets().Sheets(1).Cells(1, 1).IsEmpty());
    Window.UndoAction().trigger();
    EXPECT_EQ(Sheets().GetActiveSheet(), &Sheets().Sheets(0));
    EXPECT_TRUE(Sheets().Sheets(0).Cells(1, 1).IsEmpty());
    EXPECT_TRUE(Window.GridWidget()->isVisible());

    // Redo likewise switches from Sheet3 to Sheet1, the sheet the redone step belongs to.
    ClickTab(2);
    Window.RedoAction().trigger();
    EXPECT_EQ(Sheets().GetActiveSheet(), &Sheets().Sheets(0));
    EXPECT_EQ(Sheets().Sheets(0).Cells(1, 1).GetText(), u"甲");
}

// A formula typed on Sheet1 takes a cell clicked on Sheet2; Enter there commits it on Sheet1.
TEST_F(WorkbookWindow, PicksACellOnAnotherSheetIntoTheFormula)
{
    Sheets().Sheets(1).EnterCellText(2, 2, u"20");
    // Pressing = on the grid starts an in-place editor holding "="; "1+" is typed after it.
    QTest::keyClick(Window.GridWidget(), Qt::Key_Equal, Qt::NoModifier);
    auto* edit = Window.GridWidget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("1+"));

    // The tab switch keeps Sheet1's formula editor open, so the click on B2 of Sheet2 inserts a
    // reference instead of selecting the cell.
    ClickTab(1);
    TVelaGridSheet& second = Sheets().Sheets(1);
    const TRect cell = second.CellInsideRect(2, 2);
    // The click lands at the centre of B2's inside rectangle, in grid-widget coordinates.
    QTest::mouseClick(Window.GridWidget(), Qt::LeftButton, {}, QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("=1+Sheet2!B2"));
    // Return goes to the grid widget now showing Sheet2, yet it commits on Sheet1 and reactivates
    // that sheet; the result is 1 + 20 = 21.
    QTest::keyClick(Window.GridWidget(), Qt::Key_Return);

    TVelaGridSheet& first = Sheets().Sheets(0);
    EXPECT_EQ(Sheets().GetActiveSheet(), &first);
    EXPECT_FALSE(first.IsEditing());
    EXPECT_EQ(first.Cells(1, 1).GetFormula(), u"1+Sheet2!B2");
    EXPECT_EQ(first.Cells(1, 1).GetText(), u"21");
}
