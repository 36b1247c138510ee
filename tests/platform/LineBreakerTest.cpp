/*
 * Checks the line breaking used for multi-line text against a table of cases, each run as its own
 * named test. The headless fixed metrics make every width exact. A second test pins those metrics:
 * 6 pixels per Latin and 12 per CJK character at the default font, with everything scaling with
 * the font's pixels per inch.
 */
#include "platform/GdLineBreaker.h"
#include "platform/headless/FixedTextMetrics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// One table row: the text, the width available in pixels, and the lines expected in order.
struct TBreakCase {
    const char* Name;
    WideString Text;
    int Width; // the default font measures 6 pixels per Latin and 12 per CJK character
    // An empty text still gives one empty line, and a trailing line break adds an empty last line.
    std::vector<WideString> Lines;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TBreakCase& c, std::ostream* os) { *os << c.Name; }

class LineBreaker : public testing::TestWithParam<TBreakCase> {};

TEST_P(LineBreaker, BreaksAsAMultiLineEditBox)
{
    const TBreakCase& c = GetParam();
    // Every case uses the default font, so table widths are counted in 6-pixel Latin and 12-pixel
    // CJK cells; "one two three" at 48 fits eight Latin cells, so "one two" (42) stays and "
    // three" moves down.
    EXPECT_EQ(BreakTextLines(TGdFixedTextMetrics{}, TGdFont{}, c.Text, c.Width), c.Lines);
}

// "LongWordAfterAShortOne" at 30 pixels fits five Latin cells; "cdefghij" does not fit after "ab
// ", so it starts a new line and is then cut by character into "cdefg" and "hij".
const TBreakCase BreakCases[] = {
    {"Empty", u"", 60, {u""}},
    {"FitsOnOneLine", u"hello world", 66, {u"hello world"}},
    {"BreaksAtTheLastFittingSpace", u"one two three", 48, {u"one two", u"three"}},
    {"TrailingSpaceDoesNotCountTowardsTheWidth", u"abcd efgh", 24, {u"abcd", u"efgh"}},
    {"SpacesHangAtTheBreakAndAreDropped", u"ab    cd", 18, {u"ab", u"cd"}},
    {"BreaksAfterAHyphen", u"well-known fact", 36, {u"well-", u"known", u"fact"}},
    {"KeepsALeadingMinusWithItsNumber", u"a -12345", 30, {u"a", u"-1234", u"5"}},
    {"LongWordBrokenByCharacter", u"abcdefghij", 24, {u"abcd", u"efgh", u"ij"}},
    {"LongWordAfterAShortOne", u"ab cdefghij", 30, {u"ab", u"cdefg", u"hij"}},
    {"CjkBreaksAnywhere", u"中文字符测试", 36, {u"中文字", u"符测试"}},
    {"MixedLatinAndCjk", u"ab中文cd", 36, {u"ab中文", u"cd"}},
    {"LineFeedAndCrLfStartNewLines", u"a\nb\r\nc", 60, {u"a", u"b", u"c"}},
    {"LoneCarriageReturnStartsANewLine", u"a\rb", 60, {u"a", u"b"}},
    {"TrailingLineBreakGivesAnEmptyLine", u"ab\n", 60, {u"ab", u""}},
    {"EmptyLinesBetweenBreaks", u"a\n\nb", 60, {u"a", u"", u"b"}},
    {"WrapsWithinEachLine", u"aaa bbb\nccc", 30, {u"aaa", u"bbb", u"ccc"}},
    {"NarrowerThanOneCharacterStillProgresses", u"ab中", 3, {u"a", u"b", u"中"}},
    {"NeverSplitsASurrogatePair", u"a\U00020000b", 6, {u"a", u"\U00020000", u"b"}},
    {"TrailingSpacesOfTheLastLineAreKept", u"ab  ", 12, {u"ab  "}},
};

// Test names come from Name, so every Name must be a unique identifier of letters and digits for
// gtest to accept it.
INSTANTIATE_TEST_SUITE_P(Table, LineBreaker, testing::ValuesIn(BreakCases),
                         [](const testing::TestParamInfo<TBreakCase>& param) { return param.param.Name; });

TEST(FixedTextMetrics, MeasuresLatinHalfAndCjkFullHeight)
{
    const TGdFixedTextMetrics metrics;
    TGdFont font; // 9 points at 96 pixels per inch: 12 pixels
    EXPECT_EQ(metrics.TextWidth(font, u"0"), 6);
    // 6 + 6 + 12 + 12 = 36 for two Latin and two CJK characters.
    EXPECT_EQ(metrics.TextWidth(font, u"ab中文"), 36);
    EXPECT_EQ(metrics.TextExtent(font, u"x"), (TSize{6, 12}));
    EXPECT_EQ(metrics.FontMetrics(font), (TGdFontMetrics{12, 9, 3, 0, 2, 6}));

    font.SetPixelsPerInch(192); // zoom 200 %: everything doubles
    EXPECT_EQ(metrics.TextWidth(font, u"ab中文"), 72);
    EXPECT_EQ(metrics.FontMetrics(font).Height, 24);
}

} // namespace
