/*
 * Types into the main window's grid widget through synthetic key and input-method events. A
 * printable key opens a real QPlainTextEdit inside the grid widget, and later keys go to that
 * edit. Return commits the text and moves down one row. A committed input-method string also opens
 * the editor, and Escape throws the text away.
 */
#include "app/qt/VelaMainWindow.h"

#include "support/VelaApplicationTest.h"
#include "grid/GXGrid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using GridTyping = VelaApplicationTest;

namespace {

// Sends a press and then a release straight to the widget with sendEvent, so each key is handled
// before the function returns, without an event loop.
void SendKey(QWidget* widget, Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

// The editor is a real text edit inside the grid's widget: typing opens it, Enter commits,
// text from an input method opens it too and Escape cancels.
TEST_F(GridTyping, TypesIntoACellAndCommits)
{
    TVelaMainWindow window;
    window.show();
    QApplication::processEvents();
    QWidget* gridWidget = window.GridWidget();
    TGdCustomGrid& grid = window.Grid();

    SendKey(gridWidget, Qt::Key_A, QStringLiteral("a"));
    // The first key both opens the editor and becomes its first character, so the edit already
    // holds "a".
    auto* edit = gridWidget->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(grid.IsEditing());
    SendKey(edit, Qt::Key_B, QStringLiteral("b"));
    SendKey(edit, Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abc"));
    SendKey(edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(grid.Cells(1, 1).GetText(), u"abc");
    // Return commits "abc" to (1,1) and moves the current cell down to (1,2).
    EXPECT_EQ(grid.GetSelection().GetCurrent(), (TPoint{1, 2}));

    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("中文"));
    // The commit string opens the editor at the new current cell, just as a typed key does.
    QApplication::sendEvent(gridWidget, &composed);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("中文"));
    SendKey(edit, Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    // Escape closes the editor without writing, so (1,2) stays empty.
    EXPECT_TRUE(grid.Cells(1, 2).IsEmpty());
}
