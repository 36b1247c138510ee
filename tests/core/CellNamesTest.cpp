/*
 * Tests conversion in both directions between column numbers and letter names, cell names and
 * range names, including what the readers refuse.
 */
#include "core/GdCellNames.h"

#include <gtest/gtest.h>

namespace {

TEST(CellNames, ColumnNamesRoundTrip)
{
    // Columns count in bijective base 26: 26 is Z, 27 rolls over to AA, 702 is ZZ, and even the
    // largest int has a name.
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},     {28, "AB"},
                                                 {52, "AZ"}, {53, "BA"}, {702, "ZZ"},    {703, "AAA"},
                                                 {16384, "XFD"}, {2147483647, "FXSHRXW"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(ColumnName(number), name);
        EXPECT_EQ(ParseColumnName(name), number) << name;
    }
    // Every column name up to 20000 must parse back to the number it came from.
    for (int n = 1; n <= 20000; ++n) ASSERT_EQ(ParseColumnName(ColumnName(n)), n);
    EXPECT_EQ(ColumnName(0), "");
    EXPECT_EQ(ColumnName(-5), "");
    // Parsing ignores letter case, so lower-case ab reads as AB.
    EXPECT_EQ(ParseColumnName("ab"), 28);
}

TEST(CellNames, CellAndRangeNames)
{
    EXPECT_EQ(CellName(27, 100), "AA100");
    EXPECT_EQ(CellName(1, 1), "A1");
    EXPECT_EQ(RangeName(1, 1, 2, 2), "A1:B2");
    EXPECT_EQ(ParseCellName("AA100"), (TGdCellName{27, 100}));
    EXPECT_EQ(ParseCellName(u"xfd1048576"), (TGdCellName{16384, 1048576}));
    EXPECT_EQ(ParseRangeName("A1:B2"), (TGdRangeName{{1, 1}, {2, 2}}));
    // A reversed range keeps its corners in the order written; it is not normalised.
    EXPECT_EQ(ParseRangeName(u"C3:A1"), (TGdRangeName{{3, 3}, {1, 1}}));
}

TEST(CellNames, ReadersRefuseWhatIsNotAName)
{
    // Absolute markers, spaces, signs and non-Latin letters are refused. So are a column one past
    // FXSHRXW and a row one past the int range.
    for (const char* text : {"", "A", "1", "1A", "A1B", "A 1", "$A$1", "A-1", "FXSHRXX1", "A2147483648", "甲1"})
        EXPECT_FALSE(ParseCellName(text)) << text;
    for (const char* text : {"", "A1", "A1:", ":B2", "A1:B2:C3", "A1-B2"}) EXPECT_FALSE(ParseRangeName(text)) << text;
    for (const char* text : {"", "A1", "FXSHRXX", "A B"}) EXPECT_FALSE(ParseColumnName(text)) << text;
}

} // namespace
