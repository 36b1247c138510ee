#pragma once

// The format lists of the number page of the format cells dialog: each entry's format text and,
// where the list shows one, the text the list shows for it. Header-only, so that the formatter's
// tests can check every listed format without linking the application.
#include "platform/WideString.h"

#include <array>
#include <span>

struct TGdListedFormat {
    WideStringView Format;
    WideStringView Shown; // what the list shows; empty for the custom list, which shows the format
};

// Dates are shown for 2001-3-14 13:30:55; a leading "*" marks the entries that follow the system.
inline constexpr std::array<TGdListedFormat, 23> DateFormatList{{
    {u"yyyy-m-d", u"*2001-3-14"},
    {u"[$-F800]dddd, mmmm dd, yyyy", u"*2001年3月14日 星期三"},
    {u"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\";@", u"二〇〇一年三月十四日"},
    {u"[DBNum1][$-804]yyyy\"年\"m\"月\";@", u"二〇〇一年三月"},
    {u"[DBNum1][$-804]m\"月\"d\"日\";@", u"三月十四日"},
    {u"yyyy\"年\"m\"月\"d\"日\";@", u"2001年3月14日"},
    {u"yyyy\"年\"m\"月\";@", u"2001年3月"},
    {u"m\"月\"d\"日\";@", u"3月14日"},
    {u"[$-804]aaaa;@", u"星期三"},
    {u"[$-804]aaa;@", u"三"},
    {u"yyyy-m-d;@", u"2001-3-14"},
    {u"[$-409]yyyy-m-d h:mm AM/PM;@", u"2001-3-14 1:30 PM"},
    {u"yyyy-m-d h:mm;@", u"2001-3-14 13:30"},
    {u"yy-m-d;@", u"01-3-14"},
    {u"m-d;@", u"3-14"},
    {u"m-d-yy;@", u"3-14-01"},
    {u"mm-dd-yy;@", u"03-14-01"},
    {u"[$-409]d-mmm;@", u"14-Mar"},
    {u"[$-409]d-mmm-yy;@", u"14-Mar-01"},
    {u"[$-409]mmm-yy;@", u"Mar-01"},
    {u"[$-409]mmmm-yy;@", u"March-01"},
    {u"[$-409]mmmmm;@", u"M"},
    {u"[$-409]mmmmm-yy;@", u"M-01"},
}};

inline constexpr std::array<TGdListedFormat, 11> TimeFormatList{{
    {u"[$-F400]h:mm:ss AM/PM", u"*13:30:55"},
    {u"h:mm;@", u"13:30"},
    {u"[$-409]h:mm AM/PM;@", u"1:30 PM"},
    {u"h:mm:ss;@", u"13:30:55"},
    {u"[$-409]h:mm:ss AM/PM;@", u"1:30:55 PM"},
    {u"h\"时\"mm\"分\";@", u"13时30分"},
    {u"h\"时\"mm\"分\"ss\"秒\";@", u"13时30分55秒"},
    {u"上午/下午h\"时\"mm\"分\";@", u"下午1时30分"},
    {u"上午/下午h\"时\"mm\"分\"ss\"秒\";@", u"下午1时30分55秒"},
    {u"[DBNum1][$-804]h\"时\"mm\"分\";@", u"十三时三十分"},
    {u"[DBNum1][$-804]上午/下午h\"时\"mm\"分\";@", u"下午一时三十分"},
}};

inline constexpr std::array<TGdListedFormat, 9> FractionFormatList{{
    {u"# ?/?", u"分母为一位数(1/4)"},
    {u"# ?\?/?\?", u"分母为两位数(21/25)"},
    {u"# ?\?\?/?\?\?", u"分母为三位数(312/943)"},
    {u"# ?/2", u"以 2 为分母(1/2)"},
    {u"# ?/4", u"以 4 为分母(2/4)"},
    {u"# ?/8", u"以 8 为分母(4/8)"},
    {u"# ?\?/16", u"以 16 为分母(8/16)"},
    {u"# ?/10", u"以 10 为分母(3/10)"},
    {u"# ?\?/100", u"百分之几(30/100)"},
}};

inline constexpr std::array<TGdListedFormat, 3> SpecialFormatList{{
    {u"000000", u"邮政编码"},
    {u"[DBNum1][$-804]G/通用格式", u"中文小写数字"},
    {u"[DBNum2][$-804]G/通用格式", u"中文大写数字"},
}};

inline constexpr std::array<TGdListedFormat, 50> CustomFormatList{{
    {u"G/通用格式", {}}, {u"0", {}}, {u"0.00", {}}, {u"#,##0", {}}, {u"#,##0.00", {}},
    {u"_ * #,##0_ ;_ * -#,##0_ ;_ * \"-\"_ ;_ @_ ", {}},
    {u"_ * #,##0.00_ ;_ * -#,##0.00_ ;_ * \"-\"?\?_ ;_ @_ ", {}},
    {u"_ ￥* #,##0_ ;_ ￥* -#,##0_ ;_ ￥* \"-\"_ ;_ @_ ", {}},
    {u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"?\?_ ;_ @_ ", {}},
    {u"#,##0;-#,##0", {}}, {u"#,##0;[红色]-#,##0", {}}, {u"#,##0.00;-#,##0.00", {}},
    {u"#,##0.00;[红色]-#,##0.00", {}}, {u"￥#,##0;￥-#,##0", {}}, {u"￥#,##0;[红色]￥-#,##0", {}},
    {u"￥#,##0.00;￥-#,##0.00", {}}, {u"￥#,##0.00;[红色]￥-#,##0.00", {}},
    {u"0%", {}}, {u"0.00%", {}}, {u"0.00E+00", {}}, {u"##0.0E+0", {}}, {u"# ?/?", {}}, {u"# ?\?/?\?", {}},
    {u"$#,##0_);($#,##0)", {}}, {u"$#,##0_);[红色]($#,##0)", {}}, {u"$#,##0.00_);($#,##0.00)", {}},
    {u"$#,##0.00_);[红色]($#,##0.00)", {}},
    {u"yyyy\"年\"m\"月\"", {}}, {u"m\"月\"d\"日\"", {}}, {u"yyyy-m-d", {}}, {u"yyyy\"年\"m\"月\"d\"日\"", {}},
    {u"m-d-yy", {}}, {u"d-mmm-yy", {}}, {u"d-mmm", {}}, {u"mmm-yy", {}}, {u"h:mm AM/PM", {}},
    {u"h:mm:ss AM/PM", {}}, {u"h:mm", {}}, {u"h:mm:ss", {}}, {u"h\"时\"mm\"分\"", {}},
    {u"h\"时\"mm\"分\"ss\"秒\"", {}}, {u"上午/下午h\"时\"mm\"分\"", {}}, {u"上午/下午h\"时\"mm\"分\"ss\"秒\"", {}},
    {u"yyyy-m-d h:mm", {}}, {u"mm:ss", {}}, {u"mm:ss.0", {}}, {u"@", {}}, {u"[h]:mm:ss", {}},
    {u"[$-804]yyyy\"年\"m\"月\"d\"日\" dddd", {}},
    {u"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\";@", {}},
}};

// Every list, in the order above.
inline constexpr std::array<std::span<const TGdListedFormat>, 5> NumberPageLists{
    DateFormatList, TimeFormatList, FractionFormatList, SpecialFormatList, CustomFormatList};

// The shown text without the leading "*" of the entries that follow the system.
inline WideStringView ShownSample(const TGdListedFormat& entry)
{
    return entry.Shown.starts_with(u'*') ? entry.Shown.substr(1) : entry.Shown;
}
