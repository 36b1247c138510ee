// The plain layout is a shortcut for the common number sections: it must show exactly what the
// general walk over the section's instructions shows.
#include "style/GdFormatMask.h"
#include "style/GdFormatRender.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

// Each format must qualify for the plain layout. A copy of its section with Plain.Usable cleared
// is rendered by the general walk, and the two texts must match for every value, from tiny and
// negative numbers up to the largest double.
TEST(PlainLayout, AgreesWithTheGeneralWalk)
{
    const WideStringView formats[] = {
        u"0", u"0.00", u"#,##0", u"#,##0.00", u"0%", u"0.00%", u"￥#,##0.00", u"\"Total \"0.0\" kg\"", u"0000",
        u"#.00", u"?0.0", u"00.000,", u"#,##0,,", u"#", u"_ * #,##0.00_ ", u"$#,##0_)", u"[Red]0.0", u"0.0%\"!\"",
    };
    const double values[] = {0, 1, -1, 0.5, -0.5, 0.004, 3.75, 42, 999.995, 1234.5678, -1234.5678, 36981.5625,
                             1e-9, 123456789.125, 1e15, 1.7976931348623157e308, -2.5e-7};
    const TGdLocale& locale = TGdLocale::ChineseSimplified();
    for (const WideStringView format : formats) {
        const TGdNumberFormatMask mask(format);
        TGdFormatSection walked = mask.Section(0);
        ASSERT_TRUE(walked.Plain.Usable) << WideToUtf8(format);
        // Clearing the flag on the copy alone forces the general walk, while mask.Section(0) keeps
        // the shortcut.
        walked.Plain.Usable = false;
        for (const double value : values) {
            WideString plain, general;
            RenderNumberSection(mask.Section(0), value, locale, plain);
            RenderNumberSection(walked, value, locale, general);
            EXPECT_EQ(WideToUtf8(plain), WideToUtf8(general)) << WideToUtf8(format) << " " << value;
        }
    }
}

TEST(PlainLayout, OnlyForTheCommonShape)
{
    // Scientific, fraction, date, general, a trailing point, a literal between digits and a
    // text-only format all fall outside the plain shape.
    for (const WideStringView format : {u"0-00", u"0.00E+00", u"# ?/?", u"yyyy", u"0.", u"General", u"\"x\""})
        EXPECT_FALSE(TGdNumberFormatMask(format).Section(0).Plain.Usable) << WideToUtf8(format);
}
