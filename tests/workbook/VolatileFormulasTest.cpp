#include "platform/GdDateTime.h"
#include "platform/headless/ManualClock.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

namespace {

// A formula calling RAND recalculates with every change of the sheet, and so do the formulas
// reading it; other formulas recalculate only when what they read changes.
TEST(VolatileFormulas, RecalculateWithEveryChange)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=RAND()");
    sheet.Enter(u"B1", u"=A1*0+1");
    sheet.Enter(u"C1", u"=D1*2");
    EXPECT_EQ(sheet.Graph.VolatileCount(), 1u);

    sheet.Changes.clear();
    sheet.Enter(u"E1", u"7"); // read by no formula
    EXPECT_EQ(sheet.ChangesOf(u"A1"), 1);
    EXPECT_EQ(sheet.ChangesOf(u"B1"), 1);
    EXPECT_EQ(sheet.ChangesOf(u"C1"), 0);

    sheet.Changes.clear();
    sheet.Enter(u"D1", u"3"); // read by C1: one recalculation takes both along
    EXPECT_EQ(sheet.Text(u"C1"), u"6");
    EXPECT_EQ(sheet.ChangesOf(u"A1"), 1);
    EXPECT_EQ(sheet.ChangesOf(u"C1"), 1);
}

TEST(VolatileFormulas, ResultsStayInRange)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=RAND()");
    for (int i = 0; i < 200; ++i) {
        sheet.Enter(u"B1", u"x");
        const double number = sheet.At(u"A1").GetAsFloat();
        ASSERT_GE(number, 0.0);
        ASSERT_LT(number, 1.0);
    }
}

// Lines inserted or deleted recalculate the volatile formulas once the grid stands in its new
// shape.
TEST(VolatileFormulas, RecalculateAfterStructuralChanges)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=RAND()");
    sheet.Changes.clear();
    sheet.Grid.InsertRows(5, 1);
    EXPECT_EQ(sheet.ChangesOf(u"A1"), 1);
}

// A formula that stops calling a volatile function, and one that is freed, leave the list.
TEST(VolatileFormulas, LeaveWhenReplacedOrCleared)
{
    TTestSheet sheet;
    sheet.Enter(u"A1", u"=RAND()+1");
    sheet.Enter(u"A2", u"=IF(A1>0,RAND(),0)");
    EXPECT_EQ(sheet.Graph.VolatileCount(), 2u);
    sheet.Enter(u"A1", u"=1");
    EXPECT_EQ(sheet.Graph.VolatileCount(), 1u);
    sheet.Enter(u"A2", u"");
    EXPECT_EQ(sheet.Graph.VolatileCount(), 0u);

    sheet.Changes.clear();
    sheet.Enter(u"B1", u"2");
    EXPECT_EQ(sheet.ChangesOf(u"A1"), 0);
}

// TODAY and NOW read the sheet's clock, and move with it at the next change of the sheet.
TEST(VolatileFormulas, TodayAndNowReadTheSheetsClock)
{
    TTestSheet sheet;
    TManualClock clock(*TryEncodeDate(2024, 5, 1) + 0.75); // 18:00
    sheet.Grid.SetClock(&clock);
    sheet.Enter(u"A1", u"=TODAY()");
    sheet.Enter(u"A2", u"=NOW()");
    sheet.Enter(u"A3", u"=TEXT(A1,\"yyyy年m月d日\")");
    sheet.Enter(u"A4", u"=HOUR(A2)");
    EXPECT_EQ(sheet.At(u"A1").GetAsFloat(), 45413);
    EXPECT_EQ(sheet.Text(u"A3"), u"2024年5月1日");
    EXPECT_EQ(sheet.Text(u"A4"), u"18");

    clock.Set(*TryEncodeDate(2024, 5, 2) + 0.25);
    sheet.Enter(u"B1", u"x");
    EXPECT_EQ(sheet.At(u"A1").GetAsFloat(), 45414);
    EXPECT_EQ(sheet.Text(u"A3"), u"2024年5月2日");
    EXPECT_EQ(sheet.Text(u"A4"), u"6");
}

} // namespace
