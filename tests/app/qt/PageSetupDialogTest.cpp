/*
 * Exercises the Qt page-setup window over the TGdPageSetupDialog controller. It covers the tabs
 * with no printers, key filters on numeric fields, spin keys and count placeholders, a refused OK,
 * the header field buttons, and the modal view. The fixture puts a controller on scripted prompts
 * and a fresh TVelaSheetPageSetup and wraps it in the window. What the window accepts is read back
 * from Setup, and what it reports is read back from Prompts. TQtPageSetupView is tested separately
 * with a recording printer and is driven from zero-delay timers.
 */
#include "app/PageSetupDialog.h"
#include "app/qt/PageSetupDialog.h"
#include "app/qt/PageSetupView.h"
#include "cells/GdPageSetup.h"
#include "platform/headless/RecordingPrinter.h"
#include "platform/headless/ScriptedPrompts.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtTextMetrics.h"
#include "support/VelaApplicationTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Members are initialised in declaration order. Dialog refers to Prompts and Setup, and Window
// refers to Dialog, so this order has to stay.
class QtPageSetupDialog : public VelaApplicationTest {
protected:
    TScriptedPrompts Prompts;
    TVelaSheetPageSetup Setup;
    TGdPageSetupDialog Dialog{Prompts, Setup, {}, "", &TGdQtTextMetrics::Shared()};
    TQtPageSetupDialog Window{Dialog, nullptr};
};

// Without printers the list is empty and "属性" is off; everything else works.
TEST_F(QtPageSetupDialog, WorksWithoutPrinters)
{
    Window.show();
    ASSERT_EQ(Window.Pages().count(), 5);
    EXPECT_EQ(Window.Pages().tabText(0), QStringLiteral(" 页面 "));
    EXPECT_EQ(Window.Pages().tabText(4), QStringLiteral(" 打印机 "));
    EXPECT_EQ(Window.PrinterList().count(), 0);
    EXPECT_FALSE(Window.PrinterPropertiesButton().isEnabled());
    EXPECT_EQ(Window.PaperList().currentText(), QStringLiteral("psA4"));
    EXPECT_EQ(Window.Edit(pfPaperWidth).text(), QStringLiteral("210"));
    EXPECT_FALSE(Window.Edit(pfPaperWidth).isEnabled());
    EXPECT_EQ(Window.Edit(pfPrintRowCount).text(), QStringLiteral("全部"));
    EXPECT_FALSE(Window.Edit(pfPrintRowCount).isEnabled()) << "the area is off while the whole sheet prints";

    // Switching to landscape swaps the A4 sides, so the width field goes from 210 to 297.
    Window.LandscapeButton().click();
    EXPECT_EQ(Window.Edit(pfPaperWidth).text(), QStringLiteral("297"));
    Window.Check(pcMonochrome).setChecked(true);
    Window.Edit(pfZoom).setText(QStringLiteral("80"));
    // On acceptance the orientation, monochrome flag and zoom set above are written into Setup.
    Window.accept();
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Setup.GetOrientation(), TGdPrinterOrientation::poLandscape);
    EXPECT_TRUE(Setup.GetMonochrome());
    EXPECT_EQ(Setup.GetZoom(), 80);
}

TEST_F(QtPageSetupDialog, KeyFiltersDropOtherCharacters)
{
    Window.show();
    struct Case {
        TPageSetupField Field;
        const char* Typed;
        const char* Shown;
    };
    // Each field keeps its own characters. The title row keeps digits only ("1a-.2" gives "12").
    // The column count keeps a minus ("-3x" gives "-3"). The paper width keeps a dot but no minus
    // ("1-2.5" gives "12.5"). The zoom drops the dot ("9.5" gives "95").
    const Case cases[] = {
        {pfTopTitleRow, "1a-.2", "12"}, {pfPrintColCount, "-3x", "-3"}, {pfPaperWidth, "1-2.5", "12.5"}, {pfZoom, "9.5", "95"},
    };
    for (const Case& c : cases) {
        QLineEdit& edit = Window.Edit(c.Field);
        // Some fields start disabled, such as the counts while the whole sheet prints, so each
        // field is enabled before typing into it.
        edit.setEnabled(true);
        edit.clear();
        edit.setFocus();
        QTest::keyClicks(&edit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

TEST_F(QtPageSetupDialog, SpinsAndCountsFollowTheController)
{
    Window.show();
    Window.activateWindow();
    QApplication::processEvents();
    // Choosing a specific print area enables the row and column count fields.
    Window.SpecificAreaButton().click();
    EXPECT_TRUE(Window.Edit(pfPrintRowCount).isEnabled());
    QLineEdit& count = Window.Edit(pfPrintRowCount);
    count.setFocus();
    count.selectAll();
    // Deleting all the text puts 全部 back and leaves it selected, so the next typed character
    // replaces it.
    QTest::keyClick(&count, Qt::Key_Backspace);
    EXPECT_EQ(count.text(), QStringLiteral("全部")) << "an emptied count reads 全部";
    EXPECT_TRUE(count.hasSelectedText());

    QLineEdit& zoom = Window.Edit(pfZoom);
    zoom.setFocus();
    // Up spins the zoom edit like a spin box, and afterwards it reads 105.
    QTest::keyClick(&zoom, Qt::Key_Up);
    EXPECT_EQ(zoom.text(), QStringLiteral("105"));

    Window.Pages().setCurrentIndex(1);
    QLineEdit& perPage = Window.Edit(pfPageRowCount);
    // The 自动 placeholder clears when the field takes focus and comes back when focus moves to
    // another field.
    EXPECT_EQ(perPage.text(), QStringLiteral("自动"));
    perPage.setFocus();
    EXPECT_EQ(perPage.text(), QString());
    Window.Edit(pfTopMargin).setFocus();
    EXPECT_EQ(perPage.text(), QStringLiteral("自动"));
}

// A refused OK keeps the window open on the field's page with the field focused.
TEST_F(QtPageSetupDialog, ARefusedOkFocusesTheField)
{
    Window.show();
    // An empty right margin makes the controller refuse the accept. The window then returns to
    // page 1, restores the default 12.7 and records one prompt.
    Window.Edit(pfRightMargin).clear();
    Window.accept();
    EXPECT_NE(Window.result(), QDialog::Accepted);
    EXPECT_EQ(Window.Pages().currentIndex(), 1);
    EXPECT_EQ(Window.Edit(pfRightMargin).text(), QStringLiteral("12.7"));
    ASSERT_EQ(Prompts.Records().size(), 1u);
    EXPECT_EQ(Prompts.Records()[0].Text, u"输入为空, 系统取默认值12.70!");
}

// The field buttons type into the header grid that had the focus.
TEST_F(QtPageSetupDialog, FieldButtonsReachTheHeaderGrid)
{
    Window.resize(640, 480);
    Window.show();
    Window.Pages().setCurrentIndex(2);
    const auto buttons = Window.findChildren<QPushButton*>();
    // The button is found by its caption; the test fails here if page 2 has no such button.
    const auto button = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == QStringLiteral("页数"); });
    ASSERT_NE(button, buttons.end());
    (*button)->click();
    // The button inserts its field code into header cell (1, 1).
    EXPECT_EQ(Dialog.TitleGrids().Header().Cells(1, 1).GetText(), u"共&[Pages]页");
    Window.accept();
    // Accepting turns the header grid's one filled cell into one header item.
    ASSERT_EQ(Setup.GetPageHeader().GetCount(), 1);
    EXPECT_EQ(Setup.GetPageHeader().GetItem(0).GetCaption(), u"共&[Pages]页");
}

using QtPageSetupView = VelaApplicationTest;

// RunPageSetup returns true and stores the fields when its modal window is accepted, and returns
// false when it is closed.
TEST_F(QtPageSetupView, RunsModallyAndStoresOnOk)
{
    TScriptedPrompts prompts;
    TGdRecordingPrinter printer;
    TQtPageSetupView view(nullptr, prompts, &printer);
    TVelaSheetPageSetup setup;
    // A zero-delay timer fires inside RunPageSetup's modal loop, once the page setup window is the
    // active modal widget. A failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<TQtPageSetupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        window->Edit(pfZoom).setText(QStringLiteral("60"));
        window->accept();
    });
    EXPECT_TRUE(view.RunPageSetup(setup));
    EXPECT_EQ(setup.GetZoom(), 60);
    // The second run is closed without accepting, so it must report false.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(view.RunPageSetup(setup));
}

} // namespace
