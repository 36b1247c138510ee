/*
 * Drives the locate dialog opened by actExcelLocate. The dialog lists the sheets and takes a typed
 * address or cell name plus a sheet index. On success, Locate activates that sheet with the range
 * selected; otherwise it records an error and leaves the selection alone. A missing workbook or
 * sheet is reported through Messages() rather than Errors().
 */
#include "DialogsFixture.h"

namespace {

using LocateTest = DialogsTest;

TEST_F(LocateTest, TheAddressSelectsOnTheChosenSheetOrIsRefused)
{
    const char16_t* const invalid = u"单元格表示非法！(范例: C3)";
    const char16_t* const columns = u"表格最大例数为[$s例],最检查!";
    const char16_t* const rows = u"表格最大行数为[$d],最检查!";
    SheetAt(0).Cells(5, 6).SetName(u"Total");
    SheetAt(1).SetColCount(6); // Sheet2: columns A to E
    struct Case {
        const char16_t* Typed;
        int Sheet;
        const char16_t* Error; // nil: selected
        TRect Selected;
    };
    // Addresses ignore case and surrounding spaces, and a reversed range is stored by its corners.
    // A cell name resolves only on the sheet where it was set. TRect reads left, top, right,
    // bottom, so AA1 is column 27. IW1 and XFE1 are past the first sheet's columns, F1 is past
    // Sheet2's five, and row 65537 is refused alone or as a range end.
    const Case cases[] = {
        {u"c3", 0, nullptr, {3, 3, 3, 3}},       {u" AA1 ", 0, nullptr, {27, 1, 27, 1}},
        {u"B2:D5", 0, nullptr, {2, 2, 4, 5}},    {u"D5:B2", 0, nullptr, {2, 2, 4, 5}},
        {u"total", 0, nullptr, {5, 6, 5, 6}},    {u"E2", 1, nullptr, {5, 2, 5, 2}},
        {u"C0", 0, invalid, {}},                 {u"C-1", 0, invalid, {}},
        {u"D", 0, invalid, {}},                  {u"3C", 0, invalid, {}},
        {u"Total", 1, invalid, {}},              {u"IW1", 0, columns, {}},
        {u"F1", 1, columns, {}},                 {u"A65537", 0, rows, {}},
        {u"A1:A65537", 0, rows, {}},             {u"XFE1", 0, columns, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Typed));
        // Each case starts on Sheet1 with H8 selected, so for a refused case Where() must still
        // give Sheet1!H8.
        Form.SheetControl().ActivateSheetIndex(0);
        Select({u"H8"});
        Form.Run("actExcelLocate");
        ASSERT_NE(Views.Locate, nullptr);
        TLocateCellDlg& dialog = *Views.Locate;
        EXPECT_EQ(dialog.SheetNames(), (std::vector<WideString>{u"Sheet1", u"Sheet2", u"Sheet3"}));
        // The dialog opens on the active sheet's index.
        EXPECT_EQ(dialog.SheetIndex, 0);
        dialog.Address = c.Typed;
        dialog.SheetIndex = c.Sheet;
        const std::size_t errors = Errors().size();
        EXPECT_EQ(dialog.Locate(), c.Error == nullptr);
        TVelaGridSheet& shown = *Form.SheetControl().GetActiveSheet();
        if (c.Error) {
            EXPECT_EQ(Errors().back(), c.Error);
            EXPECT_EQ(Where(), "Sheet1!H8");
        } else {
            EXPECT_EQ(Errors().size(), errors);
            EXPECT_EQ(&shown, &SheetAt(c.Sheet));
            EXPECT_EQ(shown.GetSelection().GetInclusiveRect(), c.Selected);
        }
    }
}

// A blank address is refused without any error. PrepareLocate with a null workbook says there is
// no sheet. Locate says the same when the chosen index names a sheet deleted after the list was
// built.
TEST_F(LocateTest, AnEmptyAddressDoesNothingAndNoWorkbookIsSaid)
{
    Form.Run("actExcelLocate");
    ASSERT_NE(Views.Locate, nullptr);
    Select({u"B2"});
    Views.Locate->Address = u"  ";
    EXPECT_FALSE(Views.Locate->Locate());
    EXPECT_EQ(Where(), "Sheet1!B2");
    EXPECT_TRUE(Errors().empty());

    TLocateCellDlg dialog(Prompts);
    EXPECT_FALSE(dialog.PrepareLocate(nullptr));
    EXPECT_EQ(Messages().back(), u"没有工作表,请检查！");
    // A sheet gone since the list was made.
    Views.Locate->SheetIndex = 2;
    Views.Locate->Address = u"A1";
    Form.SheetControl().DeleteSheet(2);
    EXPECT_FALSE(Views.Locate->Locate());
    EXPECT_EQ(Messages().back(), u"没有工作表,请检查！");
}

} // namespace
