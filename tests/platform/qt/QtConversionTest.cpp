/*
 * Checks that text converts to QString and back code unit for code unit, and that colours keep
 * each channel.
 */
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

TEST(QtConversion, TextKeepsEveryCodeUnit)
{
    // A surrogate pair and an embedded NUL each still count as one unit.
    const WideString text = {u'维', u'图', 0xD83D, 0xDE00, u'\0', u'x'};
    const QString q = ToQString(text);
    EXPECT_EQ(q.size(), 6);
    EXPECT_EQ(ToWideString(q), text);
}

TEST(QtConversion, ColoursKeepTheirChannels)
{
    const TColor c = RGB(0x12, 0x34, 0x56);
    const QColor q = ToQColor(c);
    EXPECT_EQ(q.red(), 0x12);
    EXPECT_EQ(q.green(), 0x34);
    EXPECT_EQ(q.blue(), 0x56);
    EXPECT_EQ(ToTColor(q), c);
}
