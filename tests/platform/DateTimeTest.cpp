/*
 * Checks the date serials of GdDateTime: day 0 is 1899-12-30 and the fraction is the time of day.
 * Encoding refuses impossible dates and times. Decoding rounds to whole milliseconds and refuses
 * NaN, values below MinDateTime and values from MaxDateTime up.
 */
#include "platform/GdDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

TEST(DateTime, EncodesPossibleDatesOnly)
{
    EXPECT_EQ(TryEncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(TryEncodeDate(2024, 1, 1), 45292.0);
    // 45292 for 2024-01-01, plus 31 days of January and 28 of February, gives 45351 for the leap
    // day.
    EXPECT_EQ(TryEncodeDate(2024, 2, 29), 45351.0);
    EXPECT_EQ(TryEncodeDate(1, 1, 1), MinDateTime);
    // The last encodable day is MaxDateTime - 1, which is why MaxDateTime itself fails to decode.
    EXPECT_EQ(TryEncodeDate(9999, 12, 31), MaxDateTime - 1);
    for (const auto& [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}})
        EXPECT_FALSE(TryEncodeDate(y, m, d)) << y << "-" << m << "-" << d;
    EXPECT_EQ(TryEncodeTime(9, 30, 0, 0), 9.5 / 24);
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000));
}

TEST(DateTime, DecodesRoundedToMilliseconds)
{
    EXPECT_EQ(DecodeDateTime(36964.5631365741), (TGdDateParts{2001, 3, 14, 13, 30, 55, 0}));
    EXPECT_EQ(DecodeDateTime(13.0 / 1440 - 1e-9), (TGdDateParts{1899, 12, 30, 0, 13, 0, 0}));
    // 0.999999999 of a day is 86399999.91 ms and rounds into the next day. 0.99999999 is
    // 86399999.14 ms and stays at 23:59:59.999.
    EXPECT_EQ(DecodeDateTime(45292.999999999), (TGdDateParts{2024, 1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(DecodeDateTime(45292.99999999), (TGdDateParts{2024, 1, 1, 23, 59, 59, 999}));
    // The day is floor(-1.25) = -2, two days before day 0, and the remaining 0.75 of a day is
    // 18:00.
    EXPECT_EQ(DecodeDateTime(-1.25), (TGdDateParts{1899, 12, 28, 18, 0, 0, 0}));
    EXPECT_FALSE(DecodeDateTime(MaxDateTime));
    EXPECT_FALSE(DecodeDateTime(MinDateTime - 1));
    EXPECT_FALSE(DecodeDateTime(std::nan("")));
}

} // namespace
