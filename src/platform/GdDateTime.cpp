/*
 * Converts between calendar dates and times and day numbers counted from 1899-12-30. It uses
 * std::chrono's civil-calendar arithmetic for the whole days and milliseconds of the day for the
 * fraction.
 */
#include "platform/GdDateTime.h"

#include <chrono>
#include <cmath>

namespace {

constexpr std::chrono::sys_days Epoch{std::chrono::year{1899} / std::chrono::December / 30};
constexpr long long MilliSecondsPerDay = 86400000;

} // namespace

std::optional<TDateTime> TryEncodeDate(int Year, int Month, int Day)
{
    // The year bound is needed because chrono's ok() accepts years beyond 9999. ok() then rejects
    // days past the month's end, such as 31 April.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{Year}, std::chrono::month{static_cast<unsigned>(Month)},
                                           std::chrono::day{static_cast<unsigned>(Day)}};
    if (!date.ok()) return std::nullopt;
    // Example: 1900-01-01 is two days after the epoch, giving 2.0.
    return static_cast<TDateTime>((std::chrono::sys_days{date} - Epoch).count());
}

std::optional<TDateTime> TryEncodeTime(int Hour, int Minute, int Second, int MilliSecond)
{
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || MilliSecond < 0 ||
        MilliSecond > 999)
        return std::nullopt;
    const long long milliSeconds = ((Hour * 60LL + Minute) * 60 + Second) * 1000 + MilliSecond;
    // Example: 12:00:00.000 is 43200000 ms, giving 0.5.
    return static_cast<TDateTime>(milliSeconds) / MilliSecondsPerDay;
}

std::optional<TGdDateParts> DecodeDateTime(TDateTime Value)
{
    if (!(Value >= MinDateTime && Value < MaxDateTime)) return std::nullopt;
    const double whole = std::floor(Value);
    long long day = static_cast<long long>(whole);
    // Rounding may reach a whole day. For instance 0.999999999 gives 86400000 ms, which carries
    // into the next day.
    long long milliSeconds = std::llround((Value - whole) * MilliSecondsPerDay);
    if (milliSeconds >= MilliSecondsPerDay) {
        milliSeconds -= MilliSecondsPerDay;
        ++day;
    }
    const std::chrono::year_month_day date{Epoch + std::chrono::days{day}};
    // A value just below MaxDateTime can round into the day after 9999-12-31, so the year is
    // checked again after the carry.
    if (static_cast<int>(date.year()) > 9999) return std::nullopt;
    TGdDateParts parts;
    parts.Year = static_cast<int>(date.year());
    parts.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.Hour = static_cast<int>(milliSeconds / 3600000);
    parts.Minute = static_cast<int>(milliSeconds / 60000 % 60);
    parts.Second = static_cast<int>(milliSeconds / 1000 % 60);
    parts.MilliSecond = static_cast<int>(milliSeconds % 1000);
    return parts;
}
