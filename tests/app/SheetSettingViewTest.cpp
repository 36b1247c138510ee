/*
 * Tests the sheet-settings dialog on a sheet of ten rows and six columns. The dialog's edits are
 * checked in order, and the first failure names its message and the edit to blame while the sheet
 * is left untouched. An accepted Ok stores the typed counts as one undo step. Each option box is
 * flipped and restored alone, and options that have no box must survive.
 */
#include "app/SheetSettingOptions.h"
#include "DialogsFixture.h"

namespace {

class SheetSettingTest : public DialogsTest {
protected:
    SheetSettingTest()
    {
        Sheet().SetRowCount(10);
        Sheet().SetColCount(6);
    }
};

TEST_F(SheetSettingTest, TheChecksRefuseInOrderOnTheirEdit)
{
    using enum TSheetSettingView::TEdit;
    struct Case {
        const char16_t* Rows;
        const char16_t* FixedRows;
        const char16_t* Cols;
        const char16_t* FixedCols;
        const char16_t* Error; // nil: accepted
        TSheetSettingView::TEdit Edit;
    };
    // Each case holds the texts for rows, fixed rows, columns and fixed columns; rows are checked
    // before fixed rows and before columns, so a bad row count is blamed even when a later edit is
    // also bad.
    const Case cases[] = {
        {u"10", u"9", u"6", u"1", nullptr, edRowCount},
        {u"10", u"10", u"6", u"1", u"固定行列数不能小于工作表行列数", edFixedRowCount},
        {u"abc", u"x", u"6", u"1", u"请输入一个整数数字", edRowCount},
        {u"0", u"1", u"6", u"1", u"行列数请不能小于0", edRowCount},
        {u"-5", u"1", u"6", u"1", u"行列数请不能小于0", edRowCount},
        {u"10", u"", u"6", u"1", u"请输入一个整数数字", edFixedRowCount},
        {u"10", u"0", u"6", u"1", u"请输入1至9区间的整数", edFixedRowCount},
        {u"10", u"-3", u"6", u"1", u"请输入1至9区间的整数", edFixedRowCount},
        {u"1", u"-3", u"6", u"1", u"请输入2至1048577区间的整数", edRowCount},
        {u"2000000", u"1", u"6", u"1", u"请输入2至1048577区间的整数", edRowCount},
        {u"10", u"1", u"x", u"1", u"请输入一个整数数字", edColCount},
        {u"10", u"1", u"6", u"6", u"固定行列数不能小于工作表行列数", edFixedColCount},
        {u"10", u"1", u"20000", u"2", u"请输入3至16386区间的整数", edColCount},
    };
    for (const Case& c : cases) {
        // The trace names the four typed texts, so a failing case can be told apart in the loop.
        SCOPED_TRACE(WideToUtf8(c.Rows) + " " + WideToUtf8(c.FixedRows) + " " + WideToUtf8(c.Cols) + " " + WideToUtf8(c.FixedCols));
        // A fresh dialog per case reads the sheet again, which the checks below keep at 10 by 6.
        TSheetSettingView dialog(Prompts, Sheet());
        dialog.Edits[edRowCount] = c.Rows;
        dialog.Edits[edFixedRowCount] = c.FixedRows;
        dialog.Edits[edColCount] = c.Cols;
        dialog.Edits[edFixedColCount] = c.FixedCols;
        // Errors are counted before Ok so that an accepted case can show no new message was added.
        const std::size_t errors = Errors().size();
        EXPECT_EQ(dialog.Ok(), c.Error == nullptr);
        if (c.Error) {
            EXPECT_EQ(Errors().back(), c.Error);
            EXPECT_EQ(dialog.ErrorEdit(), c.Edit);
            EXPECT_EQ(Sheet().GetRowCount(), 10);
            EXPECT_EQ(Sheet().GetColCount(), 6);
        } else {
            EXPECT_EQ(Errors().size(), errors);
        }
    }
}

TEST_F(SheetSettingTest, OkStoresTheCountsAsTypedAndUndoBringsCellsBack)
{
    using enum TSheetSettingView::TEdit;
    Enter(u"E9", u"far");
    Enter(u"B2", u"near");
    bool filled = false;
    // The views hook first checks that the dialog opened with the sheet's current counts, then
    // types new ones and answers with Ok's own result.
    Views.OnSettings = [&](TSheetSettingView& dialog) {
        filled = dialog.Edits[edRowCount] == u"10" && dialog.Edits[edColCount] == u"6" && dialog.Edits[edFixedRowCount] == u"1" &&
                 dialog.Edits[edFixedColCount] == u"1";
        dialog.Edits[edRowCount] = u"5";
        dialog.Edits[edColCount] = u"40";
        dialog.Edits[edFixedRowCount] = u"2";
        return dialog.Ok();
    };
    Form.Run("actGridSet");
    EXPECT_TRUE(filled);
    EXPECT_EQ(Sheet().GetRowCount(), 5);
    EXPECT_EQ(Sheet().GetColCount(), 40);
    EXPECT_EQ(Sheet().GetFixedRowCount(), 2);
    // With two fixed rows instead of one, the text typed at B2 is now found in column 2, row 3,
    // one row lower.
    EXPECT_EQ(Sheet().FindCell(2, 3)->GetText(), u"near"); // below the new header row
    EXPECT_EQ(Form.UndoList().front(), u"工作表设置");
    // Shrinking to five rows dropped E9; undoing the single settings step brings back the counts
    // and both cells.
    Form.UndoSteps(1);
    EXPECT_EQ(Sheet().GetRowCount(), 10);
    EXPECT_EQ(Sheet().GetColCount(), 6);
    EXPECT_EQ(Sheet().GetFixedRowCount(), 1);
    EXPECT_EQ(Text(u"E9"), u"far");
    EXPECT_EQ(Text(u"B2"), u"near");

    // A cancelled dialog stores nothing even though an edit was changed.
    Views.OnSettings = [](TSheetSettingView& dialog) {
        dialog.Edits[edRowCount] = u"3";
        return false; // cancelled
    };
    Form.Run("actGridSet");
    EXPECT_EQ(Sheet().GetRowCount(), 10);
}

TEST_F(SheetSettingTest, OptionBoxesRoundTripAndOptionsWithoutABoxStay)
{
    // Both hide-line options are set before the loop, and every pass checks that they survive the
    // Ok calls.
    TGridOptionsEx hidden = Sheet().GetOptionsEx();
    Sheet().SetOptionsEx(hidden.Include(goxHideVertLine).Include(goxHideHorzLine));
    const std::span<const TSheetOptionBox> boxes = SheetOptionBoxes();
    ASSERT_EQ(boxes.size(), 27u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(boxes[i].Name);
        const TGridOptions options = Sheet().GetOptions();
        const TGridOptionsEx optionsEx = Sheet().GetOptionsEx();
        TSheetSettingView dialog(Prompts, Sheet());
        // Each pass flips one box, applies it, checks that only that box changed in a dialog built
        // afresh, then flips it back so the next pass starts from the same options.
        const bool was = dialog.Checked[i];
        dialog.Checked[i] = !was;
        ASSERT_TRUE(dialog.Ok());
        EXPECT_EQ(IsOptionBoxChecked(boxes[i], Sheet().GetOptions(), Sheet().GetOptionsEx()), !was);
        // Every other box, and the options without one, as before.
        TSheetSettingView again(Prompts, Sheet());
        for (std::size_t j = 0; j < boxes.size(); ++j) {
            if (j != i) {
                EXPECT_EQ(again.Checked[j], IsOptionBoxChecked(boxes[j], options, optionsEx)) << boxes[j].Name;
            }
        }
        EXPECT_TRUE(Sheet().GetOptionsEx().Contains(goxHideVertLine));
        EXPECT_TRUE(Sheet().GetOptionsEx().Contains(goxHideHorzLine));
        again.Checked[i] = was;
        ASSERT_TRUE(again.Ok());
    }
}

TEST_F(SheetSettingTest, KeepCellDataIsCheckedWhileTypedTextIsStored)
{
    // The keep-data box is found by its caption rather than by a fixed place in the list.
    const auto keepData = std::ranges::find_if(SheetOptionBoxes(), [](const TSheetOptionBox& box) { return box.Caption == std::u16string_view(u"保存单元格数据"); });
    const std::size_t index = static_cast<std::size_t>(keepData - SheetOptionBoxes().begin());
    TSheetSettingView dialog(Prompts, Sheet());
    EXPECT_TRUE(dialog.Checked[index]);
    ASSERT_TRUE(dialog.Ok());
    Enter(u"B2", u"kept");
    EXPECT_EQ(Text(u"B2"), u"kept");
    // The box reads as checked while the sheet lacks goCellNotMaintainData, so clearing it sets
    // that option.
    dialog.Checked[index] = false;
    ASSERT_TRUE(dialog.Ok());
    EXPECT_TRUE(Sheet().GetOptions().Contains(goCellNotMaintainData));
}

} // namespace
