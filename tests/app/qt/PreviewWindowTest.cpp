// The print preview window offscreen: paging by keys, a margin dragged with the mouse, the zoom
// spin, Escape, and the grid printer printing into a PDF file read back with pdfinfo.
#include "app/qt/PreviewWindow.h"

#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPrinter.h"
#include "print/GdPrintReport.h"
#include "print/GridPrinterFixture.h"
#include "support/VelaApplicationTest.h"

#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each test gets a preview of a three-page fixture. The window is shown at 1000 by 900 and the
// form is already open.
class PreviewWindow : public VelaApplicationTest {
protected:
    PreviewWindow()
    {
        Window.resize(1000, 900);
        Window.show();
        Form.Open();
    }
    // Converts a point given relative to a page's rectangle into panel host coordinates by adding
    // the host's client origin.
    QPoint PanelPoint(int Page, int X, int Y)
    {
        const TRect rect = Form.Panel().PageRect(Page);
        return Window.PanelHost().ClientOrigin() + QPoint(rect.Left + X, rect.Top + Y);
    }

    // Members are initialised in this order. Services needs Prompts, Form needs the fixture's
    // printer, Prompts and Services, and Window needs Form.
    TGridPrinterFixture Fixture{3};
    TScriptedPrompts Prompts;
    TVelaSheetServices Services{&Prompts, nullptr, &TestTextMetrics()};
    TVelaPreviewForm Form{Fixture.GridPrinter, Prompts, Services};
    TQtPreviewWindow Window{Form, nullptr};
};

TEST_F(PreviewWindow, PagedByKeys)
{
    // Pages are counted from 0 in the panel and from 1 in the status text and page edit.
    EXPECT_EQ(Window.StatusPanel(0).text(), QStringLiteral("第1页 共3页"));
    EXPECT_TRUE(Window.StatusPanel(1).text().startsWith(QStringLiteral("耗时")));
    QTest::keyClick(&Window.PanelHost(), Qt::Key_PageDown);
    EXPECT_EQ(Form.Panel().GetCurrentPage(), 1);
    EXPECT_EQ(Window.StatusPanel(0).text(), QStringLiteral("第2页 共3页"));
    EXPECT_EQ(Window.PageEdit().text(), QStringLiteral("2"));
    QTest::keyClick(&Window.PanelHost(), Qt::Key_End);
    EXPECT_EQ(Window.StatusPanel(0).text(), QStringLiteral("第3页 共3页"));
    // On the last page the next-page control is disabled.
    EXPECT_FALSE(Window.ToolControl(TVelaPreviewControl::pcNextPage)->isEnabled());
    QTest::keyClick(&Window.PanelHost(), Qt::Key_Home);
    EXPECT_EQ(Form.Panel().GetCurrentPage(), 0);
}

TEST_F(PreviewWindow, PageEditTakesDigitsAndReturn)
{
    // Non-digit keys are dropped, so "a3x" leaves "3". Return then goes to page 3, which is index
    // 2.
    Window.PageEdit().clear();
    QTest::keyClicks(&Window.PageEdit(), QStringLiteral("a3x"));
    EXPECT_EQ(Window.PageEdit().text(), QStringLiteral("3"));
    QTest::keyClick(&Window.PageEdit(), Qt::Key_Return);
    EXPECT_EQ(Form.Panel().GetCurrentPage(), 2);
}

TEST_F(PreviewWindow, MarginDraggedWithTheMouse)
{
    // Margins must be shown before a margin line can be dragged.
    Form.Click(pbShowMargin);
    QTest::mousePress(&Window.PanelHost(), Qt::LeftButton, {}, PanelPoint(0, 48, 600));
    QTest::mouseMove(&Window.PanelHost(), PanelPoint(0, 78, 600));
    QTest::mouseRelease(&Window.PanelHost(), Qt::LeftButton, {}, PanelPoint(0, 78, 600));
    // The drag moves the left margin from x 48 to x 78 on the page. At 96 pixels per inch that
    // gives 78 × 25.4 / 96 = 20.6375 mm.
    EXPECT_NEAR(Fixture.Setup().GetMargins().GetLeftMarginMM(), 78 * 25.4 / 96, 1e-6);
}

TEST_F(PreviewWindow, ZoomSpinAndToolbar)
{
    // The spin runs from 10 to 400 in steps of 5, and stepping up reaches 105. The change goes
    // straight into the fixture's setup, not only the edit's text.
    EXPECT_EQ(Window.ZoomSpin().minimum(), 10);
    EXPECT_EQ(Window.ZoomSpin().maximum(), 400);
    EXPECT_EQ(Window.ZoomSpin().singleStep(), 5);
    Window.ZoomSpin().stepUp();
    EXPECT_EQ(Window.ZoomEdit().text(), QStringLiteral("105%"));
    EXPECT_EQ(Fixture.Setup().GetZoom(), 105);
    const QWidget* print = Window.ToolControl(TVelaPreviewControl::pcPrint);
    const QWidget* exportButton = Window.ToolControl(TVelaPreviewControl::pcExportExcel);
    // The export button sits 4 pixels to the right of the print button's right edge.
    EXPECT_EQ(exportButton->x(), print->x() + print->width() + 4);
    EXPECT_EQ(Window.StatusPanel(2).width(), 50);
}

TEST_F(PreviewWindow, EscapeClosesAsCancel)
{
    // exec runs a modal loop. The zero-delay timer sends Escape from inside that loop, which must
    // end it as Rejected.
    QTimer::singleShot(0, [this] { QTest::keyClick(&Window.PanelHost(), Qt::Key_Escape); });
    EXPECT_EQ(Window.exec(), QDialog::Rejected);
}

TEST_F(PreviewWindow, GridPrinterPrintsToPdf)
{
    // The test is skipped when pdfinfo is not on the PATH, because it is needed to count the PDF's
    // pages.
    if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo is not installed";
    TGdQtPrinter printer;
    TVelaGridPrinter gridPrinter(printer, Fixture.Clock, TGdLocale::ChineseSimplified());
    gridPrinter.SetGrid(&Fixture.Grid());
    const std::string path = (std::filesystem::temp_directory_path() / "vela_preview_print_test.pdf").string();
    printer.SetOutputFile(path);
    gridPrinter.PrintAll();
    std::string info;
    if (FILE* pipe = popen(("pdfinfo '" + path + "'").c_str(), "r")) {
        char buffer[4096];
        // Reads pdfinfo's output in 4096-byte chunks until fread returns 0.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, n);
        pclose(pipe);
    }
    // The PDF is removed before the check, so it is deleted whether or not the test passes.
    std::filesystem::remove(path);
    // pdfinfo pads the label, so the exact spacing is matched. The count of 3 is the fixture's
    // page count.
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
}

} // namespace
