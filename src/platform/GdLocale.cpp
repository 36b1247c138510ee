/*
 * Builds each of the two built-in locales once, in a function-local static filled by a lambda, and
 * hands out references that stay valid for the rest of the program.
 */
#include "platform/GdLocale.h"

const TGdLocale& TGdLocale::ChineseSimplified()
{
    // The static is initialised on the first call only; the language runs that initialisation once
    // even when several threads call at the same time.
    static const TGdLocale locale = [] {
        TGdLocale l;
        l.DecimalSeparator = u'.';
        l.ThousandSeparator = u',';
        l.DateSeparator = u'/';
        l.TimeSeparator = u':';
        l.ShortDateFormat = u"yyyy/M/d";
        // Text inside single quotes is literal in the format, so the quoted characters print
        // exactly as written between the year, month and day.
        l.LongDateFormat = u"yyyy'年'M'月'd'日' dddd";
        // These times use H and carry no AMPM token, unlike the English formats below.
        l.ShortTimeFormat = u"H:mm";
        l.LongTimeFormat = u"H:mm:ss";
        l.TimeAMString = u"上午";
        l.TimePMString = u"下午";
        l.CurrencyString = u"￥";
        // Index 0 holds the first month; the day arrays start at Sunday.
        l.ShortMonthNames = {u"1月", u"2月", u"3月", u"4月", u"5月", u"6月",
                             u"7月", u"8月", u"9月", u"10月", u"11月", u"12月"};
        l.LongMonthNames = {u"一月", u"二月", u"三月", u"四月", u"五月", u"六月",
                            u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
        l.ShortDayNames = {u"周日", u"周一", u"周二", u"周三", u"周四", u"周五", u"周六"};
        l.LongDayNames = {u"星期日", u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六"};
        return l;
    }();
    return locale;
}

const TGdLocale& TGdLocale::EnglishUS()
{
    static const TGdLocale locale = [] {
        TGdLocale l;
        l.DecimalSeparator = u'.';
        l.ThousandSeparator = u',';
        l.DateSeparator = u'/';
        l.TimeSeparator = u':';
        l.ShortDateFormat = u"M/d/yyyy";
        l.LongDateFormat = u"dddd, MMMM d, yyyy";
        // h together with the AMPM token gives a 12-hour clock that shows TimeAMString or
        // TimePMString.
        l.ShortTimeFormat = u"h:mm AMPM";
        l.LongTimeFormat = u"h:mm:ss AMPM";
        l.TimeAMString = u"AM";
        l.TimePMString = u"PM";
        l.CurrencyString = u"$";
        l.ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
        l.LongMonthNames = {u"January", u"February", u"March", u"April", u"May", u"June",
                            u"July", u"August", u"September", u"October", u"November", u"December"};
        l.ShortDayNames = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
        l.LongDayNames = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
        return l;
    }();
    return locale;
}
