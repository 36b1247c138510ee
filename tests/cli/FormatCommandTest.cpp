/*
 * Runs velacli format with one format string and several values. Each value prints as its
 * formatted text, a tab, and the section's colour, or '-' when the section sets none.
 */
#include "support/RunCli.h"

#include <gtest/gtest.h>

TEST(CliFormat, PrintsTextAndColourPerValue)
{
    const TCliResult result = RunCli("format '#,##0.00;[红色]-#,##0.00' 1234.5 -2 abc");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Output, "1,234.50\t-\n-2.00\t$000000FF\nabc\t-\n");
}

TEST(CliFormat, NumbersAreReadInTheCLocale)
{
    // Here the format is 0.0. Values are read with '.' as the separator, so 1,5 is not a number
    // and prints as given, and nan gives #NUM!.
    EXPECT_EQ(RunCli("format 0.0 1e3 +2.25 1,5 nan").Output, "1000.0\t-\n2.3\t-\n1,5\t-\n#NUM!\t-\n");
}

TEST(CliFormat, ErrorsAndUsage)
{
    EXPECT_EQ(RunCli("format").Status, 2);
    // 256 characters is one past the 255 limit named in the message.
    const TCliResult tooLong = RunCli("format " + std::string(256, '0') + " 1");
    EXPECT_EQ(tooLong.Status, 1);
    EXPECT_NE(tooLong.Output.find("format string is too long(255)"), std::string::npos);
}
