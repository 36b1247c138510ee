/*
 * Checks how FillRange extends source cells over a larger target. It covers numeric steps, dates,
 * digit runs inside text, weekday names, plain copies, formulas, refused items, history grouping
 * and style carrying. The table test types each source down column A from row 1, fills to the last
 * row and compares the display text of every filled row. The Ctrl flag switches a single number
 * from copying to counting by one, and two numbers from counting to cyclic copying.
 */
#include "support/PlusOneFormula.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TFillCase {
    std::string Name;
    std::vector<std::u16string> Source; // typed down column 1 from row 1
    bool Ctrl;
    std::vector<std::u16string> Filled; // the display texts of the rows after the source
};

} // namespace

TEST(FillSeries, ContinuesOrCopiesTheSourceCells)
{
    // In the last case, n9223372036854775806 steps by one to 9223372036854775807, the largest
    // signed 64-bit value. The next step would pass it, so the fill copies the source again from
    // that item.
    const std::vector<TFillCase> cases = {
        {"two numbers step by their difference", {u"1", u"3"}, false, {u"5", u"7", u"9"}},
        {"decreasing and fractional steps", {u"2.5", u"2"}, false, {u"1.5", u"1", u"0.5"}},
        {"one number with Ctrl steps by one", {u"7"}, true, {u"8", u"9"}},
        {"one number without Ctrl is copied", {u"7"}, false, {u"7", u"7"}},
        {"two numbers with Ctrl are copied cyclically", {u"1", u"3"}, true, {u"1", u"3", u"1"}},
        {"dates step by days", {u"2024-02-28", u"2024-02-29"}, false, {u"2024-03-01", u"2024-03-02"}},
        {"a digit run keeps its zero-fill width", {u"Item01"}, true, {u"Item02", u"Item03"}},
        {"prefix and suffix stay around the digits", {u"第1组", u"第3组"}, false, {u"第5组", u"第7组"}},
        {"the width applies only when both runs have it", {u"A09", u"A10"}, false, {u"A11", u"A12"}},
        {"digits growing past the width", {u"x98", u"x99"}, false, {u"x100", u"x101"}},
        {"texts that differ around their digits are copied", {u"a1", u"b2"}, false, {u"a1", u"b2"}},
        {"a text without digits is copied", {u"abc"}, true, {u"abc", u"abc"}},
        {"a number and a text are copied", {u"1", u"a2"}, false, {u"1", u"a2"}},
        {"weekdays go round the week", {u"星期五"}, true, {u"星期六", u"星期日", u"星期一"}},
        {"short weekdays by two", {u"周一", u"周三"}, false, {u"周五", u"周日", u"周二"}},
        {"a digit run too long for 64 bits is copied", {u"ID99999999999999999999"}, true,
         {u"ID99999999999999999999", u"ID99999999999999999999"}},
        {"a series that would pass 64 bits copies from there", {u"n9223372036854775806"}, true,
         {u"n9223372036854775807", u"n9223372036854775806"}},
    };
    for (const TFillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestGrid grid;
        grid.SetRowCount(20);
        const int sourceRows = static_cast<int>(c.Source.size());
        for (int i = 0; i < sourceRows; ++i) {
            TGdCell& cell = grid.Cells(1, 1 + i);
            cell.SetText(c.Source[static_cast<std::size_t>(i)]);
            // A source with a hyphen gets a yyyy-mm-dd format, so it is read as a date and shown
            // back in the same form.
            if (c.Source[static_cast<std::size_t>(i)].find(u'-') != std::u16string::npos)
                cell.ChangeStyle([](TGdGridStyle& s) { s.SetFormatString(u"yyyy-mm-dd"); });
        }
        // For "1", "3" with three expected rows, lastRow is 2 + 3 = 5, so the target is A1:A5 and
        // A3:A5 get 5, 7 and 9.
        const int lastRow = sourceRows + static_cast<int>(c.Filled.size());
        // Source and target both start at A1, so the filling continues directly below the source.
        grid.FillRange({1, 1, 1, sourceRows}, {1, 1, 1, lastRow}, pmPasteNormal, c.Ctrl);
        for (std::size_t i = 0; i < c.Filled.size(); ++i)
            EXPECT_EQ(grid.Cells(1, sourceRows + 1 + static_cast<int>(i)).GetText(), c.Filled[i]) << "row " << i;
    }
}

TEST(FillSeries, AFormulaInTheSourceIsCopiedNeverContinued)
{
    TTestGrid grid;
    MakeSheetLike(grid);
    InstallPlusOneHost(grid);
    grid.Cells(2, 1).SetText(u"1");
    grid.Cells(1, 1).SetText(u"=B1");
    grid.Cells(1, 2).SetText(u"5");
    // Filling A1:A2 down to A4 repeats the pair: A3 gets A1's formula and A4 the 5 from A2, with
    // no step taken.
    grid.FillRange({1, 1, 1, 2}, {1, 1, 1, 4}, pmPasteNormal, false);
    EXPECT_TRUE(grid.Cells(1, 3).IsFormula());
    EXPECT_EQ(grid.Cells(1, 4).GetText(), u"5");
}

TEST(FillSeries, FillsRightwardRowByRowAndSkipsCellsThatRefuse)
{
    TTestGrid grid;
    grid.Cells(1, 1).SetText(u"1");
    grid.Cells(2, 1).SetText(u"2");
    grid.Cells(1, 2).SetText(u"x");
    grid.Cells(2, 2).SetText(u"y");
    // The handler refuses every item offered for column 4.
    grid.OnCompleteEditW = [](TGdCustomGrid&, TGdCellCoord coord, const WideString&, bool& allow) { allow = coord.Col != 4; };
    // Each row of A1:B2 fills into C and D on its own: row 1 continues 1, 2 with 3, and row 2
    // copies x, y.
    grid.FillRange({1, 1, 2, 2}, {1, 1, 4, 2}, pmPasteNormal, false);
    EXPECT_EQ(grid.Cells(3, 1).GetText(), u"3");
    EXPECT_TRUE(grid.Cells(4, 1).IsEmpty()) << "OnCompleteEdit refused the series item";
    EXPECT_EQ(grid.Cells(3, 2).GetText(), u"x") << "texts without digits are copied";
    // D2 gets y although column 4 is refused, so copied cells are not offered to OnCompleteEditW;
    // only series items are.
    EXPECT_EQ(grid.Cells(4, 2).GetText(), u"y");
}

TEST(FillSeries, RunsAsOneStepOfTheHistoryAndCarriesTheSourceStyle)
{
    TRecordingSink sink;
    TTestGrid grid;
    grid.Cells(1, 1).SetText(u"1");
    grid.Cells(1, 1).ChangeStyle([](TGdGridStyle& s) { s.SetBgColor(clRed); });
    grid.Cells(1, 2).SetText(u"2");
    grid.SetCommandSink(&sink);
    grid.FillRange({1, 1, 1, 2}, {1, 1, 1, 3}, pmPasteNormal, false);
    grid.SetCommandSink(nullptr);
    // One begin/end group holds both the style copy from A1 and the value 3 for A3.
    EXPECT_EQ(sink.Calls, (std::vector<std::string>{"begin 填充", "copy A1 A3", "input A3 3", "end"}));

    // Without the sink the same fill runs directly, so A3 really takes A1's red.
    grid.FillRange({1, 1, 1, 2}, {1, 1, 1, 3}, pmPasteNormal, false);
    EXPECT_EQ(grid.Cells(1, 3).GetColor(), clRed) << "item 2 takes the style of source cell 0";
    // pmPasteValue over A1:A5 continues 1, 2 with 3, 4 and 5, carrying no style.
    grid.FillRange({1, 1, 1, 2}, {1, 1, 1, 5}, pmPasteValue, false);
    EXPECT_EQ(grid.Cells(1, 5).GetText(), u"5");
    EXPECT_NE(grid.Cells(1, 5).GetColor(), clRed) << "values only: no style comes along";
}
