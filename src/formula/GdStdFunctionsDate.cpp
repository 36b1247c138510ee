// Date and time functions on day numbers (whole days since 1899-12-30, the time of day as the
// fraction). Dates before day 0 and after 9999-12-31 give "#NUM!"; every computation is a fixed
// number of steps, however large the arguments.
#include "core/GdFormulaStrings.h"
#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaOperators.h"
#include "formula/GdStdFunctionBodies.h"
#include "formula/GdStdFunctionTable.h"
#include "platform/GdDateTime.h"

#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace {

using enum TGdFuncParamType;
using enum TGdFormulaValueKind;

// A date-time argument: a number, a logical, an empty cell (0) or a text that reads as a date, a
// time or a number; other texts give "#VALUE!".
double DateTimeArg(TGdFormulaFunctionCaller& caller, TGdArgs args, std::size_t i)
{
    const TGdFormulaValue& value = args[i];
    switch (value.Kind) {
    case fvkNull: return 0;
    case fvkNumber: return value.Number;
    case fvkBoolean: return value.Boolean ? 1 : 0;
    case fvkString:
        if (const std::optional<double> number = TypedTextNumber(caller.Engine, value.Text)) return *number;
        Raise(TGdFormulaError::feValue);
    case fvkError: throw EGridFormula(value.Error);
    default: Raise(TGdFormulaError::feValue);
    }
}

// A day number in the calendar's range; negative ones give "#NUM!".
double CheckedDay(double day)
{
    if (!(day >= 0 && day < MaxDateTime)) Raise(TGdFormulaError::feNum);
    return day;
}

TGdDateParts PartsOf(double dateTime)
{
    const std::optional<TGdDateParts> parts = DecodeDateTime(CheckedDay(dateTime));
    if (!parts) Raise(TGdFormulaError::feNum);
    return *parts;
}

TGdDateParts DateArgParts(TGdFormulaFunctionCaller& caller, TGdArgs args, std::size_t i)
{
    return PartsOf(DateTimeArg(caller, args, i));
}

// The first day of a month counted from year 0 (year * 12 + month - 1).
double MonthStart(double months)
{
    const double year = std::floor(months / 12);
    if (year < 1 || year > 9999) Raise(TGdFormulaError::feNum);
    const auto month = static_cast<int>(months - year * 12) + 1;
    return *TryEncodeDate(static_cast<int>(year), month, 1);
}

double MonthsOf(const TGdDateParts& parts)
{
    return parts.Year * 12.0 + parts.Month - 1;
}

double DaysInMonth(double months)
{
    return (months + 1 >= 10000 * 12 ? *TryEncodeDate(9999, 12, 31) + 1 : MonthStart(months + 1)) - MonthStart(months);
}

// DATE(year, month, day): years 0 to 1899 count from 1900; months and days outside their range
// carry into the years and months.
void FnDate(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    double year = std::trunc(NumberArg(args, 0));
    const double month = std::trunc(NumberArg(args, 1));
    const double day = std::trunc(NumberArg(args, 2));
    if (year < 0 || year >= 10000) Raise(TGdFormulaError::feNum);
    if (year < 1900) year += 1900;
    SetNumber(result, CheckedDay(MonthStart(year * 12 + month - 1) + day - 1));
}

// TIME(hour, minute, second): the time of day of that many seconds, whole days dropped.
void FnTime(TGdFormulaFunctionCaller&, TGdArgs args, TGdFormulaValue& result)
{
    double seconds = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double part = std::trunc(NumberArg(args, i));
        if (part > 32767) Raise(TGdFormulaError::feNum);
        seconds = seconds * 60 + part;
    }
    if (seconds < 0) Raise(TGdFormulaError::feNum);
    SetNumber(result, std::fmod(seconds, 86400) / 86400);
}

void FnYear(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, DateArgParts(caller, args, 0).Year);
}

void FnMonth(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, DateArgParts(caller, args, 0).Month);
}

void FnDay(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, DateArgParts(caller, args, 0).Day);
}

// Times are read rounded to whole seconds.
TGdDateParts TimeArgParts(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    const double dateTime = CheckedDay(DateTimeArg(caller, args, 0));
    return PartsOf(std::round(dateTime * 86400) / 86400);
}

void FnHour(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, TimeArgParts(caller, args).Hour);
}

void FnMinute(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, TimeArgParts(caller, args).Minute);
}

void FnSecond(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, TimeArgParts(caller, args).Second);
}

// 0 for Monday to 6 for Sunday; day 0 (1899-12-30) was a Saturday.
int MondayBasedWeekday(double day)
{
    const double weekday = std::fmod(std::floor(day) + 5, 7.0);
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

// Type 1: Sunday 1 to Saturday 7; type 2: Monday 1 to Sunday 7; type 3: Monday 0 to Sunday 6.
void FnWeekday(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const double day = CheckedDay(DateTimeArg(caller, args, 0));
    const double type = args.size() > 1 ? std::trunc(NumberArg(args, 1)) : 1;
    const int monday = MondayBasedWeekday(day);
    if (type == 1) return SetNumber(result, (monday + 1) % 7 + 1);
    if (type == 2) return SetNumber(result, monday + 1);
    if (type == 3) return SetNumber(result, monday);
    Raise(TGdFormulaError::feNum);
}

void FnToday(TGdFormulaFunctionCaller& caller, TGdArgs, TGdFormulaValue& result)
{
    SetNumber(result, std::floor(caller.Engine.Now()));
}

void FnNow(TGdFormulaFunctionCaller& caller, TGdArgs, TGdFormulaValue& result)
{
    SetNumber(result, caller.Engine.Now());
}

// The month a number of months after a date's month, counted as MonthStart counts.
double ShiftedMonths(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdDateParts& parts)
{
    parts = DateArgParts(caller, args, 0);
    return MonthsOf(parts) + std::trunc(DateTimeArg(caller, args, 1));
}

// The same day that many months later, or the month's last day when it is shorter.
void FnEDate(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    TGdDateParts parts;
    const double months = ShiftedMonths(caller, args, parts);
    SetNumber(result, CheckedDay(MonthStart(months) + std::min<double>(parts.Day, DaysInMonth(months)) - 1));
}

void FnEOMonth(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    TGdDateParts parts;
    const double months = ShiftedMonths(caller, args, parts);
    SetNumber(result, CheckedDay(MonthStart(months) + DaysInMonth(months) - 1));
}

// The difference between two dates in whole years, months or days, or in the parts the unit
// keeps ("YM": months without the years, "MD": days without the months, "YD": days without the
// years).
void FnDateDif(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const double start = std::floor(CheckedDay(DateTimeArg(caller, args, 0)));
    const double end = std::floor(CheckedDay(DateTimeArg(caller, args, 1)));
    const WideString unit = AsciiUpperCase(TextArg(args, 2));
    if (start > end) Raise(TGdFormulaError::feNum);
    const TGdDateParts from = PartsOf(start);
    const TGdDateParts to = PartsOf(end);
    const double months = MonthsOf(to) - MonthsOf(from) - (to.Day < from.Day ? 1 : 0);
    if (unit == u"D") return SetNumber(result, end - start);
    if (unit == u"M") return SetNumber(result, months);
    if (unit == u"Y") return SetNumber(result, std::floor(months / 12));
    if (unit == u"YM") return SetNumber(result, std::fmod(months, 12.0));
    if (unit == u"MD") {
        if (to.Day >= from.Day) return SetNumber(result, to.Day - from.Day);
        return SetNumber(result, end - (MonthStart(MonthsOf(to) - 1) + from.Day - 1));
    }
    if (unit == u"YD") {
        double sameYear = MonthStart(to.Year * 12.0 + from.Month - 1) + from.Day - 1;
        if (sameYear > end) sameYear = MonthStart((to.Year - 1) * 12.0 + from.Month - 1) + from.Day - 1;
        return SetNumber(result, end - sameYear);
    }
    Raise(TGdFormulaError::feNum);
}

void FnDays(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const double end = std::floor(DateTimeArg(caller, args, 0));
    const double start = std::floor(DateTimeArg(caller, args, 1));
    SetNumber(result, end - start);
}

// Monday to Friday among the days before a day, counted from a Monday (day 2, 1900-01-01).
double WeekdaysBefore(double day)
{
    const double sinceMonday = day - 2;
    const double weeks = std::floor(sinceMonday / 7);
    return weeks * 5 + std::min(sinceMonday - weeks * 7, 5.0);
}

// The holidays of NETWORKDAYS: numbers, date texts and the numbers of areas.
std::set<double> HolidayArg(TGdFormulaFunctionCaller& caller, TGdArgs args, std::size_t i)
{
    std::set<double> days;
    if (args.size() <= i || args[i].Is(fvkNull)) return days;
    if (args[i].Is(fvkArea)) {
        for (const double day : caller.Engine.AreaNumbers(args[i], caller.Position)) days.insert(std::floor(CheckedDay(day)));
    } else {
        days.insert(std::floor(CheckedDay(DateTimeArg(caller, args, i))));
    }
    return days;
}

// Monday to Friday from start to end, both counted, less the holidays among them; negative when
// the end comes first.
void FnNetworkDays(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    double start = std::floor(CheckedDay(DateTimeArg(caller, args, 0)));
    double end = std::floor(CheckedDay(DateTimeArg(caller, args, 1)));
    const double sign = start > end ? -1 : 1;
    if (start > end) std::swap(start, end);
    double days = WeekdaysBefore(end + 1) - WeekdaysBefore(start);
    for (const double holiday : HolidayArg(caller, args, 2))
        if (holiday >= start && holiday <= end && MondayBasedWeekday(holiday) < 5) --days;
    SetNumber(result, sign * days);
}

// A text that reads as a date, a time or both.
TGdTypedValue DateTimeText(TGdFormulaFunctionCaller& caller, TGdArgs args)
{
    const TGdTypedValue typed = ReadTypedText(caller.Engine, TextArg(args, 0));
    if (!typed.DateTime || (typed.ValueType != zvtNumber && typed.ValueType != zvtInteger)) Raise(TGdFormulaError::feValue);
    return typed;
}

double TypedNumberOf(const TGdTypedValue& typed)
{
    return typed.ValueType == zvtInteger ? typed.Integer : typed.Number;
}

void FnDateValue(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    SetNumber(result, std::floor(CheckedDay(TypedNumberOf(DateTimeText(caller, args)))));
}

void FnTimeValue(TGdFormulaFunctionCaller& caller, TGdArgs args, TGdFormulaValue& result)
{
    const double dateTime = TypedNumberOf(DateTimeText(caller, args));
    SetNumber(result, dateTime - std::floor(dateTime));
}

} // namespace

const TGdStdFunctionTable& DateFunctionTable()
{
    static const TGdStdFunctionTable table = {
        {65, u"DATE", 3, 3, {ptNumber, ptNumber, ptNumber}, ptNumber, u"返回代表特定日期的序列号 DATE(year, month, day)", FnDate},
        {66, u"TIME", 3, 3, {ptNumber, ptNumber, ptNumber}, ptNumber,
         u"返回特定时间的序列数，为0到0.99999999之间的小数 TIME(hour, minute, second)", FnTime},
        {67, u"DAY", 1, 1, {ptVar}, ptNumber, u"返回一个月中的第几天的数值，介于1到31之间", FnDay},
        {68, u"MONTH", 1, 1, {ptVar}, ptNumber, u"返回月份值，是一个1（一月）到12（十二月）之间的数字", FnMonth},
        {69, u"YEAR", 1, 1, {ptVar}, ptNumber, u"返回日期的年份值，一个1900-9999之间的数字", FnYear},
        {70, u"WEEKDAY", 1, 2, {ptVar, ptNumber}, ptNumber,
         u"返回代表一周中的第几天的数值 WEEKDAY(serial_number, return_type)，类型1：星期日为1；2：星期一为1；3：星期一为0", FnWeekday},
        {71, u"HOUR", 1, 1, {ptVar}, ptNumber, u"返回小时数值，是一个0（12:00 A.M.）到23（11:00 P.M.）之间的整数", FnHour},
        {72, u"MINUTE", 1, 1, {ptVar}, ptNumber, u"返回分钟数值，是一个0到59之间的整数", FnMinute},
        {73, u"SECOND", 1, 1, {ptVar}, ptNumber, u"返回秒数值，是一个0到59之间的整数", FnSecond},
        {74, u"NOW", 0, 0, {ptNumber}, ptNumber, u"返回日期时间格式的当前日期和时间", FnNow, ftVolatile},
        {140, u"DATEVALUE", 1, 1, {ptString}, ptNumber, u"将日期值从字符串转换为序列数", FnDateValue},
        {141, u"TIMEVALUE", 1, 1, {ptString}, ptNumber, u"将文本形式表示的时间转换成序列数，为0到0.999988426之间的数", FnTimeValue},
        {221, u"TODAY", 0, 0, {ptNumber}, ptNumber, u"返回日期格式的当前日期", FnToday, ftVolatile},
        {351, u"DATEDIF", 3, 3, {ptVar, ptVar, ptString}, ptNumber,
         u"计算两个日期之间的天数、月数或年数 DATEDIF(start_date, end_date, unit)", FnDateDif},
        {1008, u"EDATE", 2, 2, {ptVar, ptVar}, ptNumber, u"返回在开始日期之前或之后指定月数的某个日期的序列号", FnEDate},
        {1009, u"EOMONTH", 2, 2, {ptVar, ptVar}, ptNumber, u"返回指定月数之前或之后某月的最后一天的序列号", FnEOMonth},
        {1010, u"NETWORKDAYS", 2, 3, {ptVar, ptVar, ptVar}, ptNumber, u"返回两个日期之间的完整工作日数（不含周末和假日）", FnNetworkDays},
        {1011, u"DAYS", 2, 2, {ptVar, ptVar}, ptNumber, u"返回两个日期之间的天数 DAYS(end_date, start_date)", FnDays},
    };
    return table;
}
