/*
 * Drives the cell form's commands through the Qt dialog views over a bare main window. Prompts and
 * workbook files are scripted or faked. Modal dialogs are played from a zero-delay timer that runs
 * inside their event loop, while Form.Run blocks until they close. Modeless windows, for
 * find/replace and locate, are reached through the views' accessors and clicked directly. The
 * tests cover find/replace, inserting rows and columns, sheet settings, locate, Ctrl+F in a real
 * main window, and selective paste.
 */
#include "app/qt/FindReplaceDialog.h"
#include "app/qt/InsertRowColDialog.h"
#include "app/qt/LocateDialog.h"
#include "app/qt/SelectivePasteDialog.h"
#include "app/qt/QtDialogViews.h"
#include "app/qt/SheetSettingDialog.h"
#include "app/qt/VelaMainWindow.h"
#include "app/SelectivePasteDialog.h"
#include "app/SheetSettingView.h"
#include "app/VelaCellForm.h"
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"
#include "platform/headless/MemoryClipboard.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/NoClipboardForms.h"
#include "support/FakeWorkbookFiles.h"
#include "support/TestGrid.h"
#include "support/VelaApplicationTest.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// The window's controller with the Qt dialogs over a plain main window; prompts are scripted.
class DialogViews : public VelaApplicationTest {
protected:
    // Handing the views to the form is what makes Form.Run open Qt dialogs instead of some other
    // view.
    DialogViews() { Form.SetDialogViews(&Views); }

    TVelaGridSheet& Sheet() { return *Form.CurrentSheet(); }
    // Formats the current cell as caption!name. For example, column 3 and row 4 on the first sheet
    // give "Sheet1!C4".
    std::string Where()
    {
        const TPoint current = Sheet().GetSelection().GetCurrent();
        return WideToUtf8(Sheet().GetCaption()) + "!" + CellName(current.X, current.Y);
    }
    // Plays the modal dialog of the given kind once it is up.
    template <class TWindow>
    void WhenShown(const std::function<void(TWindow&)>& Play)
    {
        // Form.Run does not return while a modal dialog is up, so the play is queued first. The
        // zero-delay timer fires from inside the dialog's own event loop. A failed ASSERT here
        // only leaves the lambda, and the test goes on.
        QTimer::singleShot(0, [Play] {
            auto* window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            Play(*window);
        });
    }

    // Members are built in declaration order. The main window exists before the views that parent
    // their dialogs to it, and Manager, Prompts and Files exist before Form, which takes them in
    // its constructor.
    QMainWindow MainWindow;
    TQtDialogViews Views{&MainWindow};
    TGdGlobalSheetManager Manager;
    TScriptedPrompts Prompts;
    TFakeWorkbookFiles Files;
    TVelaCellForm Form{Manager, {&Prompts, nullptr, &TestTextMetrics()}, Files, {u"1.0", "", "", ""}};
};

TEST_F(DialogViews, FindNextMovesTheCurrentCellAndRemembersTheText)
{
    // Column 3, row 4 is C4, which is the address expected after Find Next.
    Sheet().EnterCellText(3, 4, u"needle");
    Form.Run("actExcelFind");
    TQtFindReplaceDialog* window = Views.FindReplaceWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->ReplaceCombo().isVisible());
    EXPECT_FALSE(window->ReplaceAllButton().isVisible());
    EXPECT_EQ(window->parentWidget(), &MainWindow);

    // The search text is typed in upper case against the lower-case cell, so the find must ignore
    // case to reach C4.
    QTest::keyClicks(window->FindCombo().lineEdit(), QStringLiteral("NEEDLE"));
    QTest::mouseClick(&window->FindNextButton(), Qt::LeftButton);
    EXPECT_EQ(Where(), "Sheet1!C4");
    // The typed text is kept as exactly one history entry in the find combo.
    EXPECT_EQ(window->FindCombo().count(), 1);
    EXPECT_EQ(window->FindCombo().currentText(), QStringLiteral("NEEDLE"));

    window->close();
    EXPECT_FALSE(window->isVisible());
    // The replace command reuses the window that was closed and shows its replace row and Replace
    // All button.
    Form.Run("actExcelReplace"); // the same window, now with its replace row
    EXPECT_EQ(Views.FindReplaceWindow(), window);
    EXPECT_TRUE(window->ReplaceCombo().isVisible());
    window->ReplaceCombo().setEditText(QStringLiteral("pin"));
    QTest::mouseClick(&window->ReplaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(Sheet().Cells(3, 4).GetText(), u"pin");
    // Replace All reports its count through the prompts, and the last record holds that message.
    EXPECT_EQ(Prompts.Records().back().Text, u"总共替换了1处!");
}

TEST_F(DialogViews, ManyRowsAfterTheLastRowGrowTheSheet)
{
    const int rows = Sheet().GetRowCount();
    // The current cell is put on the last row, so inserting rows after it has to grow the sheet.
    Sheet().GetSelection().SetCurrent({1, rows - 1});
    WhenShown<TQtInsertRowColDialog>([](TQtInsertRowColDialog& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("添加行"));
        window.CountEdit().selectAll();
        // The edit drops the trailing "x" as it is typed, leaving "3".
        QTest::keyClicks(&window.CountEdit(), QStringLiteral("3x"));
        EXPECT_EQ(window.CountEdit().text(), QStringLiteral("3"));
        window.AfterButton().setChecked(true);
        QTest::keyClick(&window.CountEdit(), Qt::Key_Return);
    });
    Form.Run("actAddMutliRow");
    EXPECT_EQ(Sheet().GetRowCount(), rows + 3);
    // The current row stays on the old last row, and the new rows come after it.
    EXPECT_EQ(Sheet().GetSelection().GetCurRow(), rows - 1);
}

TEST_F(DialogViews, AnInsertCountOutOfRangeKeepsTheDialogOpen)
{
    const int cols = Sheet().GetColCount();
    WhenShown<TQtInsertRowColDialog>([this](TQtInsertRowColDialog& window) {
        // setText goes around the typing filter, the way a paste would, so the range check in
        // accept is what refuses the 0.
        window.CountEdit().setText(QStringLiteral("0")); // as pasted
        window.accept();
        // A refused count leaves the dialog open, reports the 1–10000 range and selects the bad
        // text for retyping. The reject then ends the modal loop so Form.Run can return.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Prompts.Records().back().Text, u"请输入1至10000区间的整数");
        EXPECT_EQ(window.CountEdit().selectedText(), QStringLiteral("0"));
        window.reject();
    });
    Form.Run("actAddMutliCol");
    // The column count is unchanged because the dialog was rejected.
    EXPECT_EQ(Sheet().GetColCount(), cols);
}

TEST_F(DialogViews, SettingsOkChangesTheSheet)
{
    WhenShown<TQtSheetSettingDialog>([](TQtSheetSettingDialog& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("工作表设置"));
        // The fields are looked up through the settings view's edit identifiers, so the test does
        // not depend on widget order.
        window.Edit(TSheetSettingView::edRowCount).setText(QStringLiteral("20"));
        window.Edit(TSheetSettingView::edColCount).setText(QStringLiteral("8"));
        window.OptionBox(0).setChecked(!window.OptionBox(0).isChecked()); // 区域选择
        window.accept();
    });
    // The option's state is read before the dialog runs, so the test only needs it to flip,
    // whatever its starting value.
    const bool rangeSelect = Sheet().GetOptions().Contains(goRangeSelect);
    Form.Run("actGridSet");
    EXPECT_EQ(Sheet().GetRowCount(), 20);
    EXPECT_EQ(Sheet().GetColCount(), 8);
    EXPECT_NE(Sheet().GetOptions().Contains(goRangeSelect), rangeSelect);
}

TEST_F(DialogViews, LocateJumpsOrSelectsTheRefusedAddress)
{
    Form.Run("actExcelLocate");
    TQtLocateDialog* window = Views.LocateWindow();
    ASSERT_NE(window, nullptr);
    // The sheet combo lists all three sheets, and the address starts at C3.
    EXPECT_EQ(window->SheetCombo().count(), 3);
    EXPECT_EQ(window->AddressEdit().text(), QStringLiteral("C3"));
    window->SheetCombo().setCurrentIndex(1);
    QTest::mouseClick(&window->OkButton(), Qt::LeftButton);
    EXPECT_EQ(Where(), "Sheet2!C3");
    // The locate window stays open after a successful jump.
    EXPECT_TRUE(window->isVisible());
    // Row 0 is not a valid address, so OK reports the example format, selects the text and leaves
    // the current cell on Sheet2!C3.
    window->AddressEdit().setText(QStringLiteral("C0"));
    QTest::mouseClick(&window->OkButton(), Qt::LeftButton);
    EXPECT_EQ(Prompts.Records().back().Text, u"单元格表示非法！(范例: C3)");
    EXPECT_EQ(window->AddressEdit().selectedText(), QStringLiteral("C0"));
    EXPECT_EQ(Where(), "Sheet2!C3");
}

// The main window's Ctrl+F opens the find window over it.
TEST_F(DialogViews, CtrlFInTheMainWindowFindsAndMovesTheCurrentCell)
{
    // The main window builds its own form, so it gets its own prompts and files instead of the
    // fixture's Form.
    TScriptedPrompts prompts;
    TFakeWorkbookFiles files;
    TVelaMainWindow window(TVelaMainWindowSetup{{}, nullptr, &prompts, &files});
    window.show();
    QApplication::processEvents();
    TVelaGridSheet& sheet = *window.Form().CurrentSheet();
    sheet.EnterCellText(2, 5, u"target");
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    // The find window is found as a child of the main window, which shows that it was parented to
    // that window.
    auto* find = window.findChild<TQtFindReplaceDialog*>();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    find->FindCombo().setEditText(QStringLiteral("target"));
    QTest::mouseClick(&find->FindNextButton(), Qt::LeftButton);
    // Column 2, row 5 is where "target" was entered.
    EXPECT_EQ(sheet.GetSelection().GetCurrent(), (TPoint{2, 5}));
}

TEST_F(DialogViews, SelectivePasteShowsTheChoicesAndTakesTheOneDoubleClicked)
{
    TGdMemoryClipboard clipboard;
    TNoClipboardForms forms;
    // The sheet copies through a memory clipboard, so the paste dialog can offer choices for the
    // copied block.
    Sheet().SetClipboard(&clipboard, &forms);
    Sheet().DoCopy({1, 1, 2, 2});
    // The copied 2×2 block is pasted at the single cell (4,4). The dialog object collects the
    // choice in ItemIndex and Transpose.
    TGdSelectivePasteDailog dialog(Sheet(), {4, 4, 4, 4});
    WhenShown<TQtSelectivePasteDialog>([](TQtSelectivePasteDialog& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("选择性粘贴"));
        // There are four paste choices, and the first one is current when the dialog opens.
        // Linking is disabled and transposing is offered.
        ASSERT_EQ(window.List().count(), 4);
        EXPECT_EQ(window.List().item(2)->text(), QStringLiteral("数值"));
        EXPECT_EQ(window.List().currentRow(), 0);
        EXPECT_FALSE(window.LinkButton().isEnabled());
        EXPECT_TRUE(window.TransposeBox().isEnabled());
        const QString first = window.ResultLabel().text();
        EXPECT_FALSE(first.isEmpty());
        window.List().setCurrentRow(2);
        EXPECT_NE(window.ResultLabel().text(), first) << "the result follows the line";
        window.TransposeBox().setChecked(true);
        QListWidgetItem* item = window.List().item(2);
        // A double-click on an item both takes that item and closes the dialog, so
        // RunSelectivePaste returns true.
        emit window.List().itemDoubleClicked(item);
    });
    EXPECT_TRUE(Views.RunSelectivePaste(dialog));
    EXPECT_EQ(dialog.ItemIndex, 2);
    EXPECT_TRUE(dialog.Transpose);
    // The clipboard and forms are locals that die at the end of the test, while the sheet belongs
    // to the fixture, so the sheet lets go of them first.
    Sheet().SetClipboard(nullptr, nullptr);
}

} // namespace
