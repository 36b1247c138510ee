#include "io/VlTextParse.h"

#include "grid/model/GxSheet.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TRows = std::vector<std::vector<std::u16string>>;

TRows Parse(std::u16string_view text)
{
    TGxSheet sheet;
    ParseTabText(text, sheet);
    TRows rows;
    for (int row = 0; row < sheet.GetRowCount(); ++row) rows.push_back(sheet.Row(row));
    return rows;
}

TEST(TextParse, FieldsRowsAndQuotes)
{
    struct TCase {
        std::u16string Text;
        TRows Rows;
    };
    const std::vector<TCase> cases{
        {u"", {}},
        {u"a\tb\r\nc", {{u"a", u"b"}, {u"c"}}},
        {u"a\tb\r\nc\r\n", {{u"a", u"b"}, {u"c"}}},                   // a final line end adds no row
        {u"x\t\ty\r\n", {{u"x", u"", u"y"}}},                          // an empty field between tabs
        {u"a\nb\rc\r\n\nd", {{u"a"}, {u"b"}, {u"c"}, {u""}, {u"d"}}}, // LF, CR and CR LF each end a row
        {u"a\t", {{u"a"}}},
        {u"\"b c\"\t\"e\"\"f\"", {{u"b c", u"e\"f"}}},
        {u"\"two\r\nlines\"\tx", {{u"two\r\nlines", u"x"}}},      // a line end inside quotes is text
        {u"\"a\ttab\"", {{u"a\ttab"}}},
        {u"\"\"\tx", {{u"\"\"", u"x"}}},                           // just two quotes stay as they are
        {u"\"a\"", {{u"a"}}},
        {u"\"a\"bc\td", {{u"a", u"d"}}},                            // after the closing quote: dropped
        {u"a\"b\"\tc", {{u"a\"b\"", u"c"}}},                        // a quote inside a field is text
        {u"\"open\tnext\r\nrow", {{u"\"open", u"next"}, {u"row"}}}, // an unclosed quote stays literal
        {u"\"unclosed \"\" pair\tz", {{u"\"unclosed \"\" pair", u"z"}}},
        {std::u16string(u"a\0b", 3), {{std::u16string(u"a\0b", 3)}}}, // NUL is text in a file
    };
    for (const TCase& c : cases) EXPECT_EQ(Parse(c.Text), c.Rows) << WideToUtf8(c.Text);
}

TEST(TextParse, CountsAndMissingFields)
{
    TGxSheet sheet;
    ParseTabText(u"a\tb\tc\r\nd", sheet);
    EXPECT_EQ(sheet.GetColCount(), 3);
    EXPECT_EQ(sheet.GetRowCount(), 2);
    EXPECT_EQ(sheet.GetCell(2, 1), u"");
    EXPECT_EQ(sheet.GetCell(0, 1), u"d");
    EXPECT_EQ(sheet.GetCell(5, 9), u"");
    ParseTabText(u"", sheet);
    EXPECT_EQ(sheet.GetColCount(), 0);
    EXPECT_EQ(sheet.GetRowCount(), 0);
}

TEST(TextParse, MoreRowsOrColumnsThanASheetAreRefused)
{
    const std::u16string wide(16384, u'\t');
    std::u16string tallText;
    tallText.reserve(1048577 * 2);
    for (int i = 0; i < 1048577; ++i) tallText.append(u"1\n");
    const std::u16string& tall = tallText;
    for (const std::u16string* text : {&wide, &tall}) {
        TGxSheet sheet;
        try {
            ParseTabText(*text + u"x", sheet);
            ADD_FAILURE() << "accepted";
        } catch (const EGdError& error) {
            EXPECT_EQ(error.Message(), u"文本超出了工作表的最大行数或列数");
        }
    }
    TGxSheet fits;
    ParseTabText(std::u16string(16383, u'\t') + u"x", fits);
    EXPECT_EQ(fits.GetColCount(), 16384);
}

} // namespace
