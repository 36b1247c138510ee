/*
 * Checks the wildcard matcher used by formulas, where "*" takes any run of characters, "?" takes
 * exactly one, and "~" makes the next character literal. Matches compares the whole text and
 * ignores letter case unless the second constructor argument is false. Find returns the index
 * where the first match starts, at or after a position, or nothing. HasWildcards tells whether any
 * unescaped wildcard remains. The table tests build a fresh matcher for each case and print the
 * pattern and text as UTF-8 when a check fails.
 */
#include "formula/GdWildcard.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One whole-text case: the pattern, the text, and whether the pattern must cover the entire text.
struct TMatchCase {
    const char16_t* Pattern;
    const char16_t* Text;
    bool Matches;
};

TEST(Wildcard, WholeTextMatches)
{
    const TMatchCase cases[] = {
        {u"", u"", true},
        {u"", u"a", false},
        {u"*", u"", true},
        {u"*", u"anything", true},
        {u"apple", u"apple", true},
        {u"apple", u"APPLE", true},
        {u"apple", u"apples", false},
        {u"app*", u"apple", true},
        {u"app*", u"ap", false},
        {u"*le", u"apple", true},
        {u"*le", u"lemon", false},
        {u"a*p*e", u"apple", true},
        {u"a*p*e", u"ape", true},
        {u"a*p*e", u"aep", false},
        {u"?", u"x", true},
        {u"?", u"", false},
        {u"?", u"xy", false},
        {u"??", u"中文", true},
        {u"?pple", u"Apple", true},
        {u"*?", u"", false},
        {u"*?", u"a", true},
        {u"a**b", u"ab", true},
        {u"*ab*ab", u"abab", true},
        {u"*ab*ab", u"ab", false},
        {u"~*", u"*", true},
        {u"~*", u"a", false},
        {u"~?", u"?", true},
        {u"~?", u"a", false},
        {u"~~", u"~", true},
        {u"a~", u"a~", true},     // a "~" at the end stands for itself
        {u"~a", u"a", true},      // escaping an ordinary character keeps it
        {u"北京*", u"北京市", true},
        {u"*市", u"上海市", true},
        {u"ÄÖ", u"äö", true},
        {u"ΑΒΓ", u"αβγ", true},
        {u"ДОМ", u"дом", true},
    };
    for (const TMatchCase& c : cases)
        EXPECT_EQ(TGdWildcard(c.Pattern).Matches(c.Text), c.Matches)
            << WideToUtf8(c.Pattern) << " ~ " << WideToUtf8(c.Text);
}

// With false, letter case counts. "A*e" still matches "Apple" because the star absorbs "ppl", but
// "A*E" finds nothing since no uppercase E appears.
TEST(Wildcard, CaseCountsWhenAsked)
{
    EXPECT_FALSE(TGdWildcard(u"Apple", false).Matches(u"apple"));
    EXPECT_TRUE(TGdWildcard(u"A*e", false).Matches(u"Apple"));
    EXPECT_FALSE(TGdWildcard(u"A*E", false).Find(u"xApple").has_value());
}

// From is where the search begins; Found is the index where the match starts, or nullopt when
// there is none.
struct TFindCase {
    const char16_t* Pattern;
    const char16_t* Text;
    std::size_t From;
    std::optional<std::size_t> Found;
};

TEST(Wildcard, FindsTheFirstMatchFromAPosition)
{
    // An empty pattern matches at any From up to the text length, which is 3 for "abc", and fails
    // at 4. Find reports where a match starts: "a*c" in "xxabyc" gives 2, not 5. "x*y*z" fails on
    // "ax.z.y" because z must come after y.
    const TFindCase cases[] = {
        {u"", u"abc", 0, 0},
        {u"", u"abc", 2, 2},
        {u"", u"abc", 3, 3},
        {u"", u"abc", 4, std::nullopt},
        {u"b", u"abcabc", 0, 1},
        {u"B", u"abcabc", 2, 4},
        {u"b", u"abcabc", 5, std::nullopt},
        {u"c?c", u"abcabc", 0, std::nullopt},
        {u"c?b", u"abcxbc", 0, 2},
        {u"a*c", u"xxabyc", 0, 2},
        {u"a*c", u"xxabyd", 0, std::nullopt},
        {u"*c", u"abc", 1, 1}, // a leading star matches from the position itself
        {u"~*", u"a*b", 0, 1},
        {u"?", u"", 0, std::nullopt},
        {u"文", u"中文字", 0, 1},
        {u"x*y*z", u"ax.y.zz", 0, 1},
        {u"x*y*z", u"ax.z.y", 0, std::nullopt},
    };
    for (const TFindCase& c : cases)
        EXPECT_EQ(TGdWildcard(c.Pattern).Find(c.Text, c.From), c.Found)
            << WideToUtf8(c.Pattern) << " in " << WideToUtf8(c.Text) << " from " << c.From;
}

// An escaped star or question mark counts as a literal character, so only an unescaped one makes
// HasWildcards true.
TEST(Wildcard, TellsWhetherItHasWildcards)
{
    EXPECT_FALSE(TGdWildcard(u"plain").HasWildcards());
    EXPECT_FALSE(TGdWildcard(u"~*~?").HasWildcards());
    EXPECT_TRUE(TGdWildcard(u"a*").HasWildcards());
    EXPECT_TRUE(TGdWildcard(u"a?").HasWildcards());
}

// Patterns that make backtracking matchers take exponential or cubic time stay quick on the
// longest texts a formula makes (a backtracking matcher would not finish).
TEST(Wildcard, HostilePatternsStayLinearInTheText)
{
    // The text holds no 'b', so every check must fail, and it must reach that answer only after
    // trying the whole 32767-character text.
    const WideString text(32767, u'a');
    const WideString pattern = u"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
    EXPECT_FALSE(TGdWildcard(pattern).Matches(text));
    EXPECT_FALSE(TGdWildcard(pattern).Find(text).has_value());
    EXPECT_FALSE(TGdWildcard(u"a*b").Find(text).has_value());
}

} // namespace
