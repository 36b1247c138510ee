/*
 * Drives the main window's Ctrl shortcuts and its format painter button through real key and mouse
 * events sent to the grid widget. CommandWindow builds on BoundWindow and adds focusing,
 * cell-centre hit points and synthesised clicks. The shortcut test runs its cases in order on one
 * sheet, so each case sees the clipboard, selection and undo history the case before it left.
 * Scripted prompt answers are queued before each key, so a dialog the command raises is answered
 * without blocking.
 */
#include "MainWindowFixture.h"

#include "grid/GdGridClipboard.h"

#include <QSignalSpy>

namespace {

// The window with a sheet whose B2 is bold, focused and active, or the test is skipped.
class CommandWindow : public BoundWindow {
protected:
    // Returns false when the platform gives the grid no keyboard focus. Events are processed first
    // so the focus change has happened before it is checked.
    bool Focus()
    {
        Window->activateWindow();
        Window->GridWidget()->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == Window->GridWidget();
    }
    // Cell rectangles exclude the grid's frame, so the frame width is added to reach widget
    // coordinates. Integer division rounds the midpoint down: Left 100, Right 163 and a frame of 1
    // give x 132.
    QPointF Centre(int Col, int Row) const
    {
        const TRect cell = Window->Grid().CellInsideRect(Col, Row);
        const int frame = Window->Grid().Frame().Width;
        return QPointF((cell.Left + cell.Right) / 2 + frame, (cell.Top + cell.Bottom) / 2 + frame);
    }
    // A click on a cell as the mouse makes it.
    void Click(int Col, int Row)
    {
        QWidget* grid = Window->GridWidget();
        // The press reports LeftButton as held and the release reports no buttons, as a real click
        // does; both land on the cell's centre.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF at = Centre(Col, Row);
            QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid, &event);
        }
        // The refresh lets the window pick up what the click changed, such as the painter button's
        // checked state.
        Window->Refresh();
    }
    QToolButton& Painter() const
    {
        // Looks up the tool button that the named toolbar made for actnStyleBrush; the painter
        // test clicks it and reads its checked state.
        return *qobject_cast<QToolButton*>(Window->Toolbar(QStringLiteral("常用工具栏"))->widgetForAction(Window->Action("actnStyleBrush")));
    }
};

// Each listed action must have Ctrl plus its key as its shortcut, and must fire exactly once for
// one key press on the focused grid.
TEST_F(CommandWindow, TheShortcutsTriggerTheirActionsOnce)
{
    Start();
    if (!Focus()) GTEST_SKIP() << "the platform gives no keyboard focus";
    Edit(2, 2, u"x");
    // B2 holding "x" is the source that the copy, cut and paste cases work on.
    Window->Grid().GetSelection().SelectRange(2, 2, 2, 2);
    using TAnswers = std::vector<TScriptedPrompts::TAnswer>;
    struct Case {
        const char* Action;
        Qt::Key Key;
        TAnswers Answers;
        std::function<void()> Before;
    };
    // This default-constructed file answer is queued for the save case's file prompt.
    const TScriptedPrompts::TFileAnswer cancelled;
    // Order matters: Copy fills the clipboard before Paste writes it to D2 (column 4, row 2). Cut,
    // Undo and Redo then work on that history. Open and New are answered Cancel and No, so the
    // sheet stays as it is.
    const Case cases[] = {
        {"actCopy", Qt::Key_C, {}, {}},
        {"actPaste", Qt::Key_V, {}, [this] { Window->Grid().GetSelection().SelectRange(4, 2, 4, 2); }},
        {"actCut", Qt::Key_X, {}, {}},
        {"actUndo", Qt::Key_Z, {}, {}},
        {"actRedo", Qt::Key_Y, {}, {}},
        {"actFileSave", Qt::Key_S, {cancelled}, {}},
        {"actFileOpen", Qt::Key_O, {TGdAnswer::Cancel}, {}},
        {"actFileNew", Qt::Key_N, {TGdAnswer::No}, {}},
        {"actExcelFind", Qt::Key_F, {}, {}},
        {"actExcelReplace", Qt::Key_R, {}, {}},
        {"actExcelLocate", Qt::Key_L, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        QAction* action = Window->Action(c.Action);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | c.Key));
        // Before runs ahead of queueing the answers and refocusing, so a selection change is
        // already in place when the key arrives.
        if (c.Before) c.Before();
        for (const auto& answer : c.Answers) Prompts.Expect(answer);
        // Focus is asserted again because a dialog raised by the previous case may have taken it.
        ASSERT_TRUE(Focus());
        Window->Refresh();
        QSignalSpy triggered(action, &QAction::triggered);
        // The undo list size is taken before the key so the paste check can require exactly one
        // new step.
        const std::size_t steps = Window->Form().UndoList().size();
        QTest::keyClick(Window->GridWidget(), c.Key, Qt::ControlModifier);
        EXPECT_EQ(triggered.count(), 1);
        // An empty script means every queued answer was used, so each expected prompt appeared.
        EXPECT_TRUE(Prompts.ScriptEmpty());
        if (std::string_view(c.Action) == "actPaste") {
            EXPECT_EQ(Window->Grid().Cells(4, 2).GetText(), u"x");
            EXPECT_EQ(Window->Form().UndoList().size(), steps + 1) << "pasted once";
        }
    }
    EXPECT_TRUE(Errors().empty());
}

// The painter button is checkable. One click arms it. It is disarmed by Escape, by a click that
// applies the formats to a cell, and by Escape after the active sheet changes.
TEST_F(CommandWindow, ThePaintersButtonFollowsItsState)
{
    Start();
    Edit(2, 2, u"bold");
    Window->Grid().GetSelection().SelectRange(2, 2, 2, 2);
    // Running actEDataFontB on the selected B2 makes it bold, which gives the painter a format to
    // carry.
    Window->Form().Run("actEDataFontB");
    Window->Refresh();
    QToolButton& painter = Painter();
    EXPECT_TRUE(painter.isCheckable());
    EXPECT_FALSE(painter.isChecked());

    QTest::mouseClick(&painter, Qt::LeftButton);
    EXPECT_TRUE(painter.isChecked());
    QTest::keyClick(Window->GridWidget(), Qt::Key_Escape);
    Window->Refresh();
    EXPECT_FALSE(painter.isChecked()) << "Escape ends the copy";

    // B2 is selected again as the source before each new painter session.
    Window->Grid().GetSelection().SelectRange(2, 2, 2, 2);
    QTest::mouseClick(&painter, Qt::LeftButton);
    EXPECT_TRUE(painter.isChecked());
    // Clicking D3 applies B2's formats there and ends the one-shot copy.
    Click(4, 3);
    EXPECT_TRUE(Window->Grid().Cells(4, 3).GetFont().GetStyle().Contains(fsBold)) << "the click took the formats";
    EXPECT_FALSE(painter.isChecked());

    Window->Grid().GetSelection().SelectRange(2, 2, 2, 2);
    QTest::mouseClick(&painter, Qt::LeftButton);
    // Sheet index 1 is activated while the painter is armed, so the Escape reaches the grid of a
    // different sheet.
    Window->Sheets().ActivateSheetIndex(1);
    QTest::keyClick(Window->GridWidget(), Qt::Key_Escape);
    Window->Refresh();
    EXPECT_FALSE(painter.isChecked()) << "Escape on another sheet puts the painter away as well";
}

} // namespace
