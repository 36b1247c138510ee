/*
 * Tests page-field expansion for header and footer captions: ExpandFields swaps &[Code] tokens for
 * the values in a TGdPrintFieldValues, and PrintFieldValuesAt fills the date and time values from
 * a clock and a locale.
 */
#include "platform/GdLocale.h"
#include "platform/headless/ManualClock.h"
#include "print/GdPrintFields.h"

#include <gtest/gtest.h>

TEST(PrintFields, CodesAreReplacedIgnoringCaseUnlessEscaped)
{
    TGdPrintFieldValues values;
    values.Page = 3;
    values.Pages = 12;
    values.ShortDate = u"2026/12/13";
    values.LongDate = u"2026年12月13日";
    values.Time = u"9:05:00";
    values.ReportName = u"销售";
    const struct {
        std::u16string_view Caption;
        std::u16string_view Expected;
    } cases[] = {
        {u"第&[Page]页", u"第3页"},
        {u"&[page] / &[PAGES]", u"3 / 12"},
        {u"&&[Page]", u"&&[Page]"},
        {u"&&&[Page]", u"&&&[Page]"},
        {u"& [Page] &[Pag", u"& [Page] &[Pag"},
        {u"&[Date] &[ShortDate]", u"2026/12/13 2026/12/13"},
        {u"&[LongDate] &[Time]", u"2026年12月13日 9:05:00"},
        {u"&[ReportName]", u"销售"},
        {u"&", u"&"},
        {u"", u""},
    };
    // Codes match in any case. A doubled or tripled ampersand, a space after the ampersand, an
    // unclosed bracket, a lone ampersand and an empty caption all pass through unchanged, and
    // &[Date] gives the short date.
    for (const auto& c : cases) EXPECT_EQ(ExpandFields(c.Caption, values), c.Expected) << std::string(c.Caption.begin(), c.Caption.end());
}

TEST(PrintFields, DateAndTimeComeFromTheInjectedClockAndLocale)
{
    const TManualClock clock(46369.5); // 2026-12-13 12:00
    const TGdPrintFieldValues values = PrintFieldValuesAt(clock, TGdLocale::ChineseSimplified());
    EXPECT_EQ(values.ShortDate, u"2026/12/13");
    // The long date and the time are checked only for a part of each, which leaves their exact
    // layout to the locale.
    EXPECT_NE(values.LongDate.find(u"2026"), std::u16string::npos);
    EXPECT_NE(values.Time.find(u"12"), std::u16string::npos);
}
