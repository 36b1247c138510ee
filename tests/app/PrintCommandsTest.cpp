/*
 * Checks that the preview and print commands hand the current sheet to the form's grid printer,
 * with hooks in place of the preview window and the print dialog, and that both commands are
 * greyed and do nothing once the workbook is closed.
 */
#include "CellFormFixture.h"

#include "platform/GdLocale.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingPrinter.h"
#include "print/GdGridPrinter.h"

namespace {

// 打印预览 and 打印 give the current sheet to the window's grid printer, and are greyed with
// no workbook open.
TEST_F(CellFormTest, PreviewAndPrintActOnTheCurrentSheet)
{
    TGdRecordingPrinter printer(96, 96);
    TManualClock clock;
    TVelaGridPrinter gridPrinter(printer, clock, TGdLocale::ChineseSimplified());
    Form.SetGridPrinter(&gridPrinter);
    Form.Show({});
    const TGdCustomGrid* previewed = nullptr;
    gridPrinter.ShowPreviewWindow = [&](TVelaGridPrinter& Printer) { previewed = Printer.GetGrid(); };
    int dialogs = 0;
    // The hook counts each dialog and returns false, so printing stops at the dialog; the comma
    // expression bumps the count before yielding that answer.
    printer.OnPrintDialog = [&](TGdPrintDialogOptions&) { return ++dialogs, false; };

    Form.Run("actPrintView");
    EXPECT_EQ(previewed, &Sheet());
    Form.Run("actPrint");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(gridPrinter.GetGrid(), &Sheet());

    Form.Run("actFileClose");
    for (const char* name : {"actPrintView", "actPrint"}) EXPECT_FALSE(Form.Action(name)->IsEnabled()) << name;
    Form.Run("actPrintView");
    // The count is still one, so running the greyed preview reached no printer at all.
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
