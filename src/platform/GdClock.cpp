/*
 * Builds the current local date and time as a day number: whole days from the local calendar date,
 * plus the local time of day as a fraction.
 */
#include "platform/GdClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

// Flooring drops the time of day, so 2.75 becomes 2.0, midnight of that day.
TDateTime IGdClock::Today() const { return std::floor(Now()); }

TDateTime TGdSystemClock::Now() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto day = sys_days{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                              static_cast<unsigned>(local.tm_mday)};
    constexpr sys_days epoch{year{1899} / December / 30};
    // to_time_t keeps whole seconds only, so the milliseconds are taken from the clock value
    // itself.
    const double milliseconds =
        static_cast<double>(duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    const double secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + milliseconds / 1000.0;
    // For example, 1900-01-01 at 18:00 is 2 days after the epoch plus 64800 / 86400, giving 2.75.
    return static_cast<double>((day - epoch).count()) + secondsOfDay / 86400.0;
}
