#include "platform/TextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, ChineseRoundTripsThroughGbk)
{
    const WideString text = u"维图电子表格 Sheet1：公式存在循环引用（￥1,234.50）";
    const std::string gbk = WideToAnsi(text);
    EXPECT_EQ(gbk.substr(0, 4), "\xCE\xAC\xCD\xBC"); // 维图
    EXPECT_EQ(AnsiToWide(gbk), text);
    EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi("宋体")), "宋体");
}

TEST(TextCodec, Utf8AndUtf16RoundTripIncludingSupplementaryCharacters)
{
    const std::string utf8 = "A€中\xF0\x9F\x98\x80"; // A, euro, 中, U+1F600
    const WideString wide = Utf8ToWide(utf8);
    EXPECT_EQ(wide, (WideString{u'A', u'\u20AC', u'\u4E2D', 0xD83D, 0xDE00}));
    EXPECT_EQ(WideToUtf8(wide), utf8);
}

TEST(TextCodec, InvalidInputBecomesReplacementCharacters)
{
    struct TCase {
        std::string Utf8;
        WideString Expected;
    };
    const TCase utf8Cases[] = {
        {"a\xFFz", u"a\uFFFDz"},                  // invalid byte
        {"a\xE4\xB8", u"a\uFFFD\uFFFD"},          // truncated sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
    };
    for (const auto& c : utf8Cases) EXPECT_EQ(Utf8ToWide(c.Utf8), c.Expected) << c.Utf8;

    EXPECT_EQ(AnsiToWide("\xCE\xAC\xFF" "a"), u"维\uFFFDa"); // 0xFF is no GBK lead byte
    EXPECT_EQ(AnsiToWide("ab\xCE"), u"ab\uFFFD");             // truncated double byte
    EXPECT_EQ(WideToUtf8(WideString{u'x', 0xD800, u'y'}), "x\xEF\xBF\xBDy"); // lone surrogate
}

TEST(TextCodec, TextOutsideGbkBecomesQuestionMarks)
{
    EXPECT_EQ(WideToAnsi(u"a\u0E01b"), "a?b");                       // Thai letter
    EXPECT_EQ(WideToAnsi(WideString{u'x', 0xD83D, 0xDE00, u'y'}), "x?y"); // one '?' for a surrogate pair
    EXPECT_EQ(WideToAnsi(WideString{0xDC00, u'z'}), "?z");           // unpaired low surrogate
    EXPECT_EQ(WideToAnsi(u""), "");
}
