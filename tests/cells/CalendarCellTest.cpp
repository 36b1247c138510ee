/*
 * Tests the calendar cell and two helpers. TGdCalendarMonth lays a month out as weekday columns
 * and week rows and steps dates; the popup calendar is what the cell drops down. The fixture gives
 * the grid a manual clock fixed at midday, a screen origin and size, and column C as calendar
 * cells. Open selects C2 and presses its button, after which Calendar() and ClickDay reach the
 * popup through the cell. Tests cover where the popup opens, its starting date, how keys and popup
 * arrows move the date, what a picked day writes to the history, and what each way of closing
 * leaves.
 */
#include "cells/GdCalendarMonth.h"
#include "cells/GdPopupCalendar.h"
#include "cells/GdStdCells.h"
#include "platform/headless/FakeChildControls.h"
#include "platform/headless/ManualClock.h"
#include "support/InputSheet.h"

#include <gtest/gtest.h>

namespace {

// This dereferences TryEncodeDate's optional result, so it serves only for valid dates such as
// those passed here.
TDateTime Date(int Year, int Month, int Day) { return *TryEncodeDate(Year, Month, Day); }

// Calendar cells in column C of a sheet whose clock stands at 31 January 2024.
class CalendarCellTest : public ::testing::Test {
public:
    CalendarCellTest()
    {
        // The screen origin maps client points to screen points, which the popup-bounds check
        // below relies on.
        S.Host.SetScreenOrigin({400, 100});
        S.Host.SetSystemMetric(TGdSystemMetric::smCxScreen, 1024);
        S.Host.SetSystemMetric(TGdSystemMetric::smCyScreen, 768);
        S.Host.SetSystemMetric(TGdSystemMetric::smCxHThumb, 16);
        S.Grid.SetClock(&Clock);
        S.Grid.SetColumnCellClass(3, &CellClassOf<TGdCalendarCell>());
    }
    TGdCalendarCell& Cell() { return S.Sheet->CalendarCells(3, 2); }
    // Selects C2 and presses its button.
    void Open()
    {
        S.Select(3, 2);
        // Only a press is sent; the popup opens on the press itself.
        const TRect button = Cell().GetButtonRect();
        S.Down(CentreOf(button));
    }
    const TGdPopupCalendar& Calendar() { return *Cell().Calendar(); }
    // Moves over a day of the open month and releases the button there.
    void ClickDay(int Day)
    {
        TGdPopupCalendar& calendar = *Cell().Calendar();
        // The day's column and row come from the open month, so the point follows that month's
        // layout.
        const TPoint p = CentreOf(TGdPopupCalendar::DayCellRect(calendar.Month().ColOf(Day), calendar.Month().RowOf(Day)));
        calendar.MouseMove({}, p.X, p.Y);
        calendar.MouseUp(TMouseButton::mbLeft, {}, p.X, p.Y);
    }

    // Adding 0.5 sets the clock to midday, yet the calendar is expected to open on the whole date,
    // so the time part is dropped.
    TManualClock Clock{Date(2024, 1, 31) + 0.5};
    TInputSheet S;
};

} // namespace

TEST(CalendarMonth, PlacesTheFirstDayAndKnowsMonthLengths)
{
    const struct {
        int Year, Month;
        int FirstCol;
        int Length;
    } cases[] = {
        {2024, 6, 6, 30},  // starts on a Saturday: the last column of the first week row
        {2024, 9, 0, 30},  // starts on a Sunday: the first column
        {2024, 1, 1, 31},
        {1900, 2, 4, 28},
        {2000, 2, 2, 29},
        {2024, 2, 4, 29},
        {1, 1, 1, 31},
    };
    // Day 1 must sit in FirstCol of week row 1, the cell before it must be empty (day 0), and the
    // last day must map back to itself through ColOf and RowOf. Year 1 checks the low end of the
    // range.
    for (const auto& c : cases) {
        const TGdCalendarMonth month(Date(c.Year, c.Month, 1));
        EXPECT_EQ(month.DayAt(c.FirstCol, 1), 1) << c.Year << "-" << c.Month;
        EXPECT_EQ(month.ColOf(1), c.FirstCol) << c.Year << "-" << c.Month;
        EXPECT_EQ(month.RowOf(1), 1) << c.Year << "-" << c.Month;
        if (c.FirstCol > 0) {
            EXPECT_EQ(month.DayAt(c.FirstCol - 1, 1), 0) << c.Year << "-" << c.Month;
        }
        // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 and 2024
        // do.
        EXPECT_EQ(DaysInMonth(c.Year, c.Month), c.Length) << c.Year << "-" << c.Month;
        const int last = c.Length;
        EXPECT_EQ(month.DayAt(month.ColOf(last), month.RowOf(last)), last) << c.Year << "-" << c.Month;
    }
}

TEST(CalendarMonth, StepsClampTheDayAndStopAtTheYearRange)
{
    TGdCalendarMonth month(Date(2024, 1, 31));
    // A month step clamps the day to the new month's length: 31 becomes 29 in 2024 and 28 in 2023.
    EXPECT_TRUE(month.AddMonths(1));
    EXPECT_EQ(month.Date(), Date(2024, 2, 29));
    month = TGdCalendarMonth(Date(2023, 1, 31));
    month.AddMonths(1);
    EXPECT_EQ(month.Date(), Date(2023, 2, 28));
    month = TGdCalendarMonth(Date(2024, 1, 15));
    month.AddMonths(-1);
    EXPECT_EQ(month.Date(), Date(2023, 12, 15));

    month = TGdCalendarMonth(Date(9999, 12, 31));
    // At either end of the range, a step that would leave it returns false and keeps the date.
    EXPECT_FALSE(month.AddMonths(1));
    EXPECT_FALSE(month.AddYears(1));
    EXPECT_EQ(month.Date(), Date(9999, 12, 31));
    month = TGdCalendarMonth(Date(1, 1, 1));
    EXPECT_FALSE(month.AddMonths(-1));
    EXPECT_FALSE(month.AddYears(-1));
    EXPECT_EQ(month.Date(), Date(1, 1, 1));
    // For January, SetDay rejects both 0 and 32.
    EXPECT_FALSE(month.SetDay(32));
    EXPECT_FALSE(month.SetDay(0));
}

TEST_F(CalendarCellTest, OpensUnderTheButtonWithoutTakingTheFocus)
{
    Open();
    ASSERT_TRUE(Cell().IsDroppedDown());
    IGdPopupWindow& window = *Cell().CalendarWindow();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_FALSE(window.Focused());
    const TRect button = Cell().GetButtonRect();
    const TPoint buttonOnScreen = S.Host.ClientToScreen({button.Right, button.Bottom});
    // The popup's right edge lies one pixel right of the button's screen-space right edge, and its
    // top one pixel below the button's bottom, so it hangs under the button, Width wide and Height
    // tall.
    EXPECT_EQ(window.GetBounds(), (TRect{buttonOnScreen.X + 1 - TGdPopupCalendar::Width, buttonOnScreen.Y + 1,
                                         buttonOnScreen.X + 1, buttonOnScreen.Y + 1 + TGdPopupCalendar::Height}));
    EXPECT_EQ(Calendar().Date(), Date(2024, 1, 31)) << "an empty cell opens on today";
    EXPECT_EQ(Calendar().TodayText(), u"今天是2024年1月31日");
}

TEST_F(CalendarCellTest, OpensOnTheCellsDateOrToday)
{
    const struct {
        double Value;
        TDateTime Opens;
    } cases[] = {
        {Date(2023, 5, 17), Date(2023, 5, 17)},
        {5000000, Date(2024, 1, 31)}, // past 9999-12-31
        {-3, Date(2024, 1, 31)},
        {0, Date(2024, 1, 31)},
    };
    // A value past the range, a negative value or zero is not taken as a date, and the calendar
    // opens on the clock's date. Escape closes each popup before the next case opens it again.
    for (const auto& c : cases) {
        Cell().SetAsFloat(c.Value);
        Open();
        ASSERT_TRUE(Cell().IsDroppedDown()) << c.Value;
        EXPECT_EQ(Calendar().Date(), c.Opens) << c.Value;
        S.Press(VK_ESCAPE);
        EXPECT_FALSE(Cell().IsDroppedDown()) << c.Value;
    }
}

// Keys reach the open calendar through the cell.
TEST_F(CalendarCellTest, KeysStepMonthsYearsAndDays)
{
    Open();
    const struct {
        TVirtualKey Key;
        TShiftState Shift;
        TDateTime Date;
    } steps[] = {
        {VK_PRIOR, {}, Date(2024, 2, 29)},
        {VK_NEXT, {}, Date(2024, 1, 29)},
        {VK_NEXT, {}, Date(2023, 12, 29)},
        {VK_PRIOR, {ssShift}, Date(2024, 12, 29)},
        {VK_NEXT, {ssCtrl}, Date(2023, 12, 29)},
        {VK_RIGHT, {}, Date(2023, 12, 30)},
        {VK_DOWN, {}, Date(2023, 12, 30)}, // a week on leaves the month
        {VK_UP, {}, Date(2023, 12, 23)},
        {VK_LEFT, {}, Date(2023, 12, 22)},
    };
    // Traced from 31 January 2024: PageUp moves a month on, clamped to 29 February, and PageDown a
    // month back, keeping day 29. Shift or Ctrl turns either into a year step. Arrows move a day
    // or a week, but Down from 30 December would land in January, so the date stays.
    for (const auto& step : steps) {
        TVirtualKey key = step.Key;
        S.Grid.KeyDown(key, step.Shift);
        EXPECT_EQ(Calendar().Date(), step.Date) << step.Key;
    }
    EXPECT_TRUE(Cell().IsDroppedDown());
    EXPECT_EQ(S.Grid.GetSelection().GetCurrent(), (TPoint{3, 2})) << "the grid kept its current cell";
}

TEST_F(CalendarCellTest, PickingADayIsOneStepAndUndoRestoresValueAndFormat)
{
    Open();
    // The history is counted before the pick, so exactly one new entry is expected.
    const std::size_t steps = S.History.ListUndo().size();
    ClickDay(14);
    EXPECT_FALSE(Cell().IsDroppedDown());
    EXPECT_EQ(Cell().GetAsFloat(), Date(2024, 1, 14));
    // Besides the value, the pick sets number format 14; undo takes both back, to the empty cell's
    // format 0.
    EXPECT_EQ(Cell().GetStyle().GetFormatIndex(), 14);
    ASSERT_EQ(S.History.ListUndo().size(), steps + 1);
    // front() is the newest entry in the undo list.
    EXPECT_EQ(S.History.ListUndo().front(), u"在 C2 中键入 \"2024-1-14\"");
    S.History.Undo();
    EXPECT_TRUE(Cell().IsEmpty());
    EXPECT_EQ(Cell().GetStyle().GetFormatIndex(), 0);
    S.History.Redo();
    EXPECT_EQ(Cell().GetAsFloat(), Date(2024, 1, 14));
}

TEST_F(CalendarCellTest, ClosingWithoutADateLeavesTheCell)
{
    const struct {
        const char* Name;
        std::function<void(CalendarCellTest&)> Close;
    } cases[] = {
        {"outside click", [](CalendarCellTest& t) { dynamic_cast<TGdFakePopupWindow&>(*t.Cell().CalendarWindow()).ClickOutside(); }},
        {"button again", [](CalendarCellTest& t) { t.S.Down(CentreOf(t.Cell().GetButtonRect())); }},
        {"cancel mode", [](CalendarCellTest& t) { t.S.Grid.CancelMode(); }},
        {"focus loss", [](CalendarCellTest& t) { t.S.Host.SetFocus(); t.S.Host.LoseFocus(); }},
        {"leaving the cell", [](CalendarCellTest& t) { t.S.Select(2, 2); }},
        {"Escape", [](CalendarCellTest& t) { t.S.Press(VK_ESCAPE); }},
    };
    // Each case opens the popup and moves it a month with PageUp before closing. A close that kept
    // the popup's date would therefore write a value, and none may write anything or record a
    // step.
    for (const auto& c : cases) {
        const std::size_t steps = S.History.ListUndo().size();
        Open();
        ASSERT_TRUE(Cell().IsDroppedDown()) << c.Name;
        TVirtualKey pageUp = VK_PRIOR;
        S.Grid.KeyDown(pageUp, {});
        c.Close(*this);
        EXPECT_FALSE(Cell().IsDroppedDown()) << c.Name;
        EXPECT_TRUE(Cell().IsEmpty()) << c.Name;
        EXPECT_EQ(S.History.ListUndo().size(), steps) << c.Name;
        // The "button again" case leaves a press down; CancelMode ends it before the next case
        // opens the popup.
        S.Grid.CancelMode();
    }
}

TEST_F(CalendarCellTest, ArrowsAndTodayButtonOnTheCalendar)
{
    Open();
    TGdPopupCalendar& calendar = *Cell().Calendar();
    // The arrow and today rectangles are computed from the popup's height.
    const int b = TGdPopupCalendar::Height;
    const auto press = [&](const TRect& r) { calendar.MouseDown(TMouseButton::mbLeft, {}, CentreOf(r).X, CentreOf(r).Y); };
    // From 31 January 2024: year up gives 2025-01-31, month up clamps to 28 February 2025, and
    // month down then year down give 2024-01-28.
    press(TGdPopupCalendar::YearUpRect(b));
    EXPECT_EQ(calendar.Date(), Date(2025, 1, 31));
    press(TGdPopupCalendar::MonthUpRect(b));
    EXPECT_EQ(calendar.Date(), Date(2025, 2, 28));
    press(TGdPopupCalendar::MonthDownRect(b));
    press(TGdPopupCalendar::YearDownRect(b));
    EXPECT_EQ(calendar.Date(), Date(2024, 1, 28));
    calendar.MouseDown(TMouseButton::mbRight, {}, CentreOf(TGdPopupCalendar::YearUpRect(b)).X, CentreOf(TGdPopupCalendar::YearUpRect(b)).Y);
    EXPECT_EQ(calendar.Date(), Date(2024, 1, 28)) << "right button ignored";
    // The today rectangle returns the date to the clock's date.
    press(TGdPopupCalendar::TodayRect(b));
    EXPECT_EQ(calendar.Date(), Date(2024, 1, 31));
    // Hovering where no day is shown keeps the highlighted day.
    const TPoint empty = CentreOf(TGdPopupCalendar::DayCellRect(0, 1)); // January 2024 starts on a Monday
    calendar.MouseMove({}, empty.X, empty.Y);
    EXPECT_EQ(calendar.Month().Day(), 31);
    // A release over an empty cell picks nothing, so the popup stays open.
    calendar.MouseUp(TMouseButton::mbLeft, {}, empty.X, empty.Y);
    EXPECT_TRUE(Cell().IsDroppedDown());
}

TEST_F(CalendarCellTest, PaintsSundaysInRedAndTheTodayButton)
{
    Open();
    TGdFakeWindowHost& host = dynamic_cast<TGdFakePopupWindow&>(*Cell().CalendarWindow()).ContentHost();
    const TGdRecordingCanvas& paint = host.Paint();
    const TGdCanvasCall* sunday = paint.FindText(u"7"); // 7 January 2024 was a Sunday
    ASSERT_NE(sunday, nullptr);
    EXPECT_EQ(sunday->Font.GetColor(), clRed);
    EXPECT_EQ(sunday->Font.GetName(), "Tahoma");
    const TGdCanvasCall* monday = paint.FindText(u"8");
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(monday->Font.GetColor(), clBlack);
    EXPECT_NE(paint.FindText(u"2024年"), nullptr);
    EXPECT_NE(paint.FindText(u"1月"), nullptr);
    EXPECT_NE(paint.FindText(u"今天是2024年1月31日"), nullptr);
    bool todayButton = false;
    bool highlighted = false;
    for (const TGdCanvasCall* call : paint.CallsOf(TGdCanvasOp::coFillRect)) {
        // The today button is found as a TodayColor fill over TodayRect, and the highlighted day
        // as a clBtnFace fill over the current day's cell.
        todayButton = todayButton || (call->Brush.Color == TGdPopupCalendar::TodayColor && call->Rect == TGdPopupCalendar::TodayRect(TGdPopupCalendar::Height));
        highlighted = highlighted || (call->Brush.Color == clBtnFace && call->Rect == TGdPopupCalendar::DayCellRect(3, 5));
    }
    EXPECT_TRUE(todayButton);
    EXPECT_TRUE(highlighted) << "31 January: Wednesday of the fifth week row";
    EXPECT_EQ(paint.CallsOf(TGdCanvasOp::coGradientFill).size(), 1u);
}
