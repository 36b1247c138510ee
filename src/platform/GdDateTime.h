#pragma once

#include "platform/GdClock.h"

#include <optional>

// Calendar arithmetic on day numbers (TDateTime: whole days since 1899-12-30, the time of day as
// the fraction). Dates are proleptic Gregorian, years 1 to 9999.

struct TGdDateParts {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MilliSecond = 0;
    friend bool operator==(const TGdDateParts&, const TGdDateParts&) = default;
};

constexpr TDateTime MinDateTime = -693593.0; // 0001-01-01
constexpr TDateTime MaxDateTime = 2958466.0; // the day after 9999-12-31

// The day number of a date, or nothing for an impossible date (29 February 2023, month 13,
// year 0 or 10000).
std::optional<TDateTime> TryEncodeDate(int Year, int Month, int Day);
// The fraction of a day, or nothing outside 0:00:00.000 to 23:59:59.999.
std::optional<TDateTime> TryEncodeTime(int Hour, int Minute, int Second, int MilliSecond);

// Splits a date-time in [MinDateTime, MaxDateTime) into its parts. The value is first rounded to
// whole milliseconds, so 0:12:59.9996 gives 0:13:00.000 and a time that rounds up to midnight
// gives the next day. The day is the whole part rounded down and the time what is left above
// it, so -1.25 is 1899-12-28 18:00 (date plus time, as typed dates are built).
// Nothing for values outside the range (and for NaN).
std::optional<TGdDateParts> DecodeDateTime(TDateTime Value);
