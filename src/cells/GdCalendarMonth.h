#pragma once

#include "platform/GdDateTime.h"

bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);
// The weekday of a day number, Sunday 1 to Saturday 7.
int DayOfWeekOf(TDateTime Date);

// The month a drop-down calendar shows and its highlighted day, within years 1 to 9999. The day
// grid has 7 columns (Sunday first) and, below the day names in row 0, 6 week rows.
class TGdCalendarMonth {
public:
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;

    // The month of a date within the calendar's range.
    explicit TGdCalendarMonth(TDateTime Date);

    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int Day() const { return FDay; }
    TDateTime Date() const;
    // The day shown in week row Row (1 to 6) and column Col (0 to 6), or 0 for none.
    int DayAt(int Col, int Row) const;
    // The column and row of a day of the month.
    int ColOf(int Day) const { return (Day - FOffset + 7) % 7; }
    int RowOf(int Day) const { return (Day - FOffset) / 7 + 1; }

    // Moves by months or years, the day clamped to the new month's length; false (and nothing
    // changes) when that would leave years 1 to 9999.
    bool AddMonths(int Months);
    bool AddYears(int Years);
    // Highlights a day of the month; false for a day outside it.
    bool SetDay(int Day);

private:
    void SetMonth(int Year, int Month);

    int FYear = 1;
    int FMonth = 1;
    int FDay = 1;
    int FOffset = 0; // DayAt(Col, Row) = Col + Offset + 7 x Row - 7
};
