/*
 * Exercises the insert-rows-or-columns dialog both on its own and through the form's actions. The
 * dialog's fourth constructor argument becomes the initial CountText and its fifth the initial
 * InsertBefore, and the tests set CountText and call Ok or Spin the way the window would. Errors()
 * from the DialogsTest fixture collects refused input, so cases compare its size before and after.
 * Views.OnInsert stands in for showing the dialog: it edits the dialog and returns Ok's answer,
 * and a null handler counts as cancelling.
 */
#include "app/DialogIntegerEdit.h"
#include "DialogsFixture.h"

namespace {

using InsertRowColTest = DialogsTest;

// Ok accepts only a whole number from 1 to 10000 with nothing around it. A trailing space, a lone
// minus, an empty text and a decimal get the not-integer message. Zero, negatives and numbers
// above 10000, including one too big for an int, get the range message.
TEST_F(InsertRowColTest, OkTakesAnIntegerWithinTheBoundsOnly)
{
    const char16_t* const range = u"请输入1至10000区间的整数";
    const char16_t* const notInteger = u"请输入一个整数数字";
    struct Case {
        const char16_t* Typed;
        const char16_t* Error; // nil: accepted
    };
    const Case cases[] = {
        {u"3", nullptr},      {u"10000", nullptr},    {u"1", nullptr},          {u"0", range},
        {u"10001", range},    {u"-1", range},         {u"99999999999", range},  {u"abc", notInteger},
        {u"", notInteger},    {u"1.5", notInteger},   {u"3 ", notInteger},      {u"-", notInteger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Typed));
        // A fresh dialog for each case keeps one case's text from leaking into the next.
        TGdInsertRowColDialog dialog(Prompts, false, 1, 1, true, 10000);
        dialog.CountText = c.Typed;
        // Errors() keeps earlier cases' messages, so recording its size first lets an accepted
        // case prove it added no error.
        const std::size_t errors = Errors().size();
        EXPECT_EQ(dialog.Ok(), c.Error == nullptr);
        if (c.Error)
            EXPECT_EQ(Errors().back(), c.Error);
        else
            EXPECT_EQ(Errors().size(), errors);
    }
}

// Spin steps the count by one and clamps it to 1..10000. Empty or non-numeric text shows 1 after a
// step in either direction. A number beyond the bound, even one beyond an int, lands on 10000.
TEST_F(InsertRowColTest, TheSpinStepsWithinTheBounds)
{
    struct Case {
        const char16_t* Typed;
        bool Up;
        const char16_t* Shown;
    };
    const Case cases[] = {
        {u"10000", true, u"10000"}, {u"", true, u"1"}, {u"", false, u"1"}, {u"5", false, u"4"},
        {u"x", true, u"1"},         {u"1", false, u"1"}, {u"99999999999", true, u"10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.Typed));
        TGdInsertRowColDialog dialog(Prompts, false, 1, 1, true, 10000);
        dialog.CountText = c.Typed;
        dialog.Spin(c.Up);
        EXPECT_EQ(dialog.CountText, c.Shown);
    }
}

TEST_F(InsertRowColTest, TheEditTakesDigitsBackspaceAndMinus)
{
    // IsCountEditKey accepts ASCII digits, backspace and minus, and refuses letters, a dot, a
    // space, plus, Enter and a full-width digit. Because minus passes, Ok still has to reject text
    // such as a lone minus.
    for (const char16_t key : {u'0', u'9', u'\b', u'-'}) EXPECT_TRUE(IsCountEditKey(key)) << int(key);
    for (const char16_t key : {u'a', u'.', u' ', u'+', u'\r', u'３'}) EXPECT_FALSE(IsCountEditKey(key)) << int(key);
}

// The caption, the prompt and the two side buttons follow only the columns flag. The columns
// dialog also shows the initial count and side it was given.
TEST_F(InsertRowColTest, CaptionsFollowRowsOrColumns)
{
    const TGdInsertRowColDialog rows(Prompts, false, 1, 1, true, 10000);
    EXPECT_EQ(rows.Caption(), u"添加行");
    EXPECT_EQ(rows.Prompt(), u"请输入你想插入行的数量:");
    EXPECT_EQ(rows.BeforeCaption(), u"向上插入");
    EXPECT_EQ(rows.AfterCaption(), u"向下插入");
    const TGdInsertRowColDialog cols(Prompts, true, 1, 7, false, 10000);
    EXPECT_EQ(cols.Caption(), u"添加列");
    EXPECT_EQ(cols.Prompt(), u"请输入你想插入列的数量:");
    EXPECT_EQ(cols.BeforeCaption(), u"向左插入");
    EXPECT_EQ(cols.AfterCaption(), u"向右插入");
    EXPECT_EQ(cols.CountText, u"7");
    EXPECT_FALSE(cols.InsertBefore);
}

// The window's 多行 and 多列: the dialog's answer inserts, and its side is remembered for the
// next time and for 行 and 列.
TEST_F(InsertRowColTest, ManyLinesInsertOnTheRememberedSideAsOneStep)
{
    Enter(u"B2", u"x");
    Select({u"B2"});
    // The first run opens on InsertBefore true. The second run opens on false because the first
    // run's answer was remembered.
    bool shownBefore = false;
    Views.OnInsert = [&](TGdInsertRowColDialog& dialog) {
        shownBefore = dialog.InsertBefore;
        dialog.CountText = u"2";
        dialog.InsertBefore = false;
        return dialog.Ok();
    };
    // Two rows inserted below row 2 leave B2's text where it was.
    Form.Run("actAddMutliRow");
    EXPECT_TRUE(shownBefore);
    EXPECT_EQ(Text(u"B2"), u"x");
    Form.Run("actAddMutliRow"); // after row 2 again
    EXPECT_FALSE(shownBefore);
    // actExcelInsertRow shows no dialog, but it still inserts on the side the dialog last chose.
    Form.Run("actExcelInsertRow"); // one row below, as remembered
    Enter(u"B3", u"y");
    Form.Run("actAddMutliCol");
    Form.Run("actExcelInsertCol");
    EXPECT_EQ(Text(u"B2"), u"x");
    EXPECT_EQ(Text(u"B3"), u"y");
    // Rows start at 65537, and 2 + 2 from the two dialog runs plus 1 from actExcelInsertRow give
    // 65537 + 5. Columns start at 257, and 2 from the dialog plus 1 from actExcelInsertCol give
    // 257 + 3.
    EXPECT_EQ(Sheet().GetRowCount(), 65537 + 5);
    EXPECT_EQ(Sheet().GetColCount(), 257 + 3);

    Views.OnInsert = nullptr; // cancelled
    Form.Run("actAddMutliRow");
    // With no handler the action inserts nothing, so the row count stays at 65537 + 5.
    EXPECT_EQ(Sheet().GetRowCount(), 65537 + 5);
}

// Inserting after the last row or column grows the sheet by the count, and one undo step removes
// all three lines again.
TEST_F(InsertRowColTest, AfterTheLastRowTheSheetGrowsAndUndoTakesItAllBack)
{
    for (const bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows" : "columns");
        const int rowCount = Sheet().GetRowCount();
        const int colCount = Sheet().GetColCount();
        // TPoint takes the column first, so {1, rowCount - 1} is in the last row and {colCount -
        // 1, 1} in the last column.
        Sheet().GetSelection().SetCurrent(rows ? TPoint{1, rowCount - 1} : TPoint{colCount - 1, 1});
        Views.OnInsert = [](TGdInsertRowColDialog& dialog) {
            dialog.CountText = u"3";
            dialog.InsertBefore = false;
            return dialog.Ok();
        };
        Form.Run(rows ? "actAddMutliRow" : "actAddMutliCol");
        EXPECT_EQ(rows ? Sheet().GetRowCount() : Sheet().GetColCount(), (rows ? rowCount : colCount) + 3);
        Form.UndoSteps(1);
        // Both counts are checked in each pass, so undo must leave the other dimension as it was.
        EXPECT_EQ(Sheet().GetRowCount(), rowCount);
        EXPECT_EQ(Sheet().GetColCount(), colCount);
    }
}

} // namespace
