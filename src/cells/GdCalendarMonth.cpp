/*
 * Holds the calendar arithmetic: leap years, month lengths, the weekday of a day number, and the
 * month grid's layout. SetMonth recomputes FOffset whenever the year or month changes, and DayAt,
 * ColOf and RowOf all derive from that offset.
 */
#include "cells/GdCalendarMonth.h"

#include <algorithm>
#include <cmath>

bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

int DaysInMonth(int Year, int Month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return Month == 2 && IsLeapYear(Year) ? 29 : lengths[Month - 1];
}

// Day 1 (1899-12-31) was a Sunday.
int DayOfWeekOf(TDateTime Date)
{
    const long long day = static_cast<long long>(std::floor(Date));
    // The double modulo keeps the result within 1 to 7 even for negative day numbers; day 1 gives
    // 1 (Sunday), and day 0 gives 7 (Saturday).
    return static_cast<int>(((day - 1) % 7 + 7) % 7) + 1;
}

TGdCalendarMonth::TGdCalendarMonth(TDateTime Date)
{
    // A date that cannot be decoded opens on 2000-01-01.
    const TGdDateParts parts = DecodeDateTime(Date).value_or(TGdDateParts{2000, 1, 1});
    FDay = parts.Day;
    SetMonth(parts.Year, parts.Month);
}

// A date that cannot be encoded reads as 0.0.
TDateTime TGdCalendarMonth::Date() const { return TryEncodeDate(FYear, FMonth, FDay).value_or(0.0); }

void TGdCalendarMonth::SetMonth(int Year, int Month)
{
    FYear = Year;
    FMonth = Month;
    FDay = std::min(FDay, DaysInMonth(Year, Month));
    const int a = DayOfWeekOf(TryEncodeDate(Year, Month, 1).value_or(0.0)) % 7;
    // FOffset puts day 1 in its weekday column of row 1; a month starting on Monday has a = 2 and
    // offset 0, so day 1 lands in column 1, and a Saturday start (a = 0) gives offset -5, so day 1
    // lands in column 6.
    FOffset = a == 0 ? -5 : 2 - a;
}

int TGdCalendarMonth::DayAt(int Col, int Row) const
{
    const int day = Col + FOffset + 7 * Row - 7;
    return day >= 1 && day <= DaysInMonth(FYear, FMonth) ? day : 0;
}

bool TGdCalendarMonth::AddMonths(int Months)
{
    // Counts months from year 0; for 2024-03 plus 10, the index is 24288 + 2 + 10 = 24300, which
    // gives year 2025, month 1.
    const long long index = static_cast<long long>(FYear) * 12 + (FMonth - 1) + Months;
    const long long year = index / 12;
    if (year < MinYear || year > MaxYear) return false;
    SetMonth(static_cast<int>(year), static_cast<int>(index % 12) + 1);
    return true;
}

bool TGdCalendarMonth::AddYears(int Years) { return AddMonths(Years * 12); }

bool TGdCalendarMonth::SetDay(int Day)
{
    if (Day < 1 || Day > DaysInMonth(FYear, FMonth)) return false;
    FDay = Day;
    return true;
}
