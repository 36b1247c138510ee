/*
 * Drives the tab-separated text import and export through a temporary directory: the fixture's
 * Write puts bytes in a file and Read gives them back, LoadFromTextFile fills a test sheet's grid,
 * and ReadTextFile with PutTextFile splits a load into reading the file with its detected encoding
 * and placing it on a grid. Saves are checked byte for byte, including that a save keeps the
 * encoding the file was read in and stops at the last non-empty data cell. A refused load must
 * leave the grid as it was.
 */
#include "io/VlTextRead.h"
#include "io/VlTextWrite.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "support/GridState.h"
#include "support/TempDirTest.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every save goes to the same out.txt in the fixture's directory, so each Saved call replaces that
// file and a later step can reload it by name.
class TextFile : public TTempDirTest {
protected:
    // Saves the grid's data cells and gives the file's bytes.
    std::string Saved(const TGdCustomGrid& grid) const
    {
        SaveToTextFile(grid, Dir + "out.txt", false, false);
        return Read(Dir + "out.txt");
    }
};

TEST_F(TextFile, LoadShapesTheGridByTheFixedLinesAsked)
{
    const std::string path = Write("in.txt", "a\tb\r\nc");
    TTestSheet header;
    // With 1 fixed row the first line lands in fixed row 0; one fixed column is there either way,
    // so the two fields start at column 1 and the column count is 3.
    LoadFromTextFile(header.Grid, path, 1, 0);
    EXPECT_EQ(header.Grid.GetFixedRowCount(), 1);
    EXPECT_EQ(header.Grid.GetRowCount(), 2);
    EXPECT_EQ(header.Grid.GetFixedColCount(), 1);
    EXPECT_EQ(header.Grid.GetColCount(), 3);
    EXPECT_EQ(header.Text(1, 0), u"a");
    EXPECT_EQ(header.Text(2, 0), u"b");
    EXPECT_EQ(header.Text(1, 1), u"c");

    TTestSheet data;
    // With 0 fixed rows asked, row 0 still stays above the data and the two lines fill rows 1 and
    // 2, so the count is 3.
    LoadFromTextFile(data.Grid, path, 0, 0);
    EXPECT_EQ(data.Grid.GetRowCount(), 3);
    EXPECT_EQ(data.Text(1, 1), u"a");
    EXPECT_EQ(data.Text(1, 2), u"c");
}

TEST_F(TextFile, FieldsLoadAsTextValues)
{
    TTestSheet sheet;
    // Neither the digits nor the leading equals sign is interpreted: both fields stay strings as
    // written.
    LoadFromTextFile(sheet.Grid, Write("in.txt", "12\t=1+1\t\r\n"), 0, 0);
    EXPECT_EQ(sheet.At(u"A1").GetValueType(), zvtString);
    EXPECT_EQ(sheet.Text(u"A1"), u"12");
    EXPECT_EQ(sheet.At(u"B1").GetValueType(), zvtString);
    EXPECT_EQ(sheet.Text(u"B1"), u"=1+1");
}

TEST_F(TextFile, EncodingsAreDetected)
{
    struct TCase {
        std::string Bytes;
        TGdTextEncoding Encoding;
    };
    const std::u16string expected = u"中文\tx";
    const std::vector<TCase> cases{
        {"\xD6\xD0\xCE\xC4\tx", TGdTextEncoding::teAnsi},
        {"中文\tx", TGdTextEncoding::teUtf8},
        {"\xEF\xBB\xBF" "中文\tx", TGdTextEncoding::teUtf8Bom},
        {std::string("\xFF\xFE\x2D\x4E\x87\x65\x09\x00x\x00", 10), TGdTextEncoding::teUtf16LE},
        {std::string("\xFE\xFF\x4E\x2D\x65\x87\x00\x09\x00x", 10), TGdTextEncoding::teUtf16BE},
    };
    for (const TCase& c : cases) {
        // Each case overwrites in.txt; GetCell takes the column first, then the row.
        const TVlTextFile file = ReadTextFile(Write("in.txt", c.Bytes));
        EXPECT_EQ(file.Encoding, c.Encoding) << c.Bytes;
        EXPECT_EQ(file.Sheet.GetCell(0, 0) + u"\t" + file.Sheet.GetCell(1, 0), expected) << c.Bytes;

        // Saving keeps the encoding the file came in.
        TTestSheet sheet;
        PutTextFile(sheet.Grid, file, 0, 0);
        // The output must equal the input bytes, any byte-order mark included.
        EXPECT_EQ(Saved(sheet.Grid), c.Bytes);
    }
}

TEST_F(TextFile, SavingWritesDisplayTextsUpToTheLastText)
{
    TTestSheet sheet(10, 10);
    sheet.Grid.SetFixedRowCount(1);
    sheet.Grid.SetFixedColCount(1);
    EXPECT_EQ(Saved(sheet.Grid), "");
    sheet.At(1, 1).SetAsWideString(u"x");
    sheet.At(2, 2).SetAsWideString(u"y");
    // The fixed row and column are left out; x and y sit on a diagonal, so each row gets one empty
    // field and the last row has no line end.
    EXPECT_EQ(Saved(sheet.Grid), "x\t\r\n\ty");
    sheet.At(2, 2).SetAsFloat(1234.5);
    sheet.At(2, 2).ChangeStyle([](TGdGridStyle& style) { style.SetFormatString(u"#,##0.00"); });
    sheet.At(5, 8); // an empty cell does not widen the file
    // The saved text is the formatted display, not the stored 1234.5.
    EXPECT_EQ(Saved(sheet.Grid), "x\t\r\n\t1,234.50");

    TTestSheet startup;
    startup.At(u"A1").SetAsWideString(u"one");
    EXPECT_EQ(Saved(startup.Grid), "one");
}

TEST_F(TextFile, TextsWithSeparatorsQuotesAndAnyCharactersRoundTrip)
{
    const std::vector<std::u16string> texts{u"tab\there", u"two\r\nlines", u"lone\nLF", u"say \"hi\"", u"\"", u"\"\"",
                                            u"plain", u"😀 emoji", u"\u0e01 thai", u"\"lead"};
    TTestSheet sheet;
    // Ten texts fill three columns by four rows: text i lands at column 1 + i % 3, row 1 + i / 3,
    // so the last row holds only the tenth.
    for (std::size_t i = 0; i < texts.size(); ++i) sheet.At(1 + static_cast<int>(i % 3), 1 + static_cast<int>(i / 3)).SetAsWideString(texts[i]);
    const std::string bytes = Saved(sheet.Grid);
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "characters outside GBK go out as UTF-8 with a mark";

    TTestSheet back;
    LoadFromTextFile(back.Grid, Dir + "out.txt", 0, 0);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(back.Text(1 + static_cast<int>(i % 3), 1 + static_cast<int>(i / 3)), texts[i]) << i;
    // Loading and saving again must reproduce the same bytes.
    EXPECT_EQ(Saved(back.Grid), bytes);
}

TEST_F(TextFile, BadFilesChangeNothing)
{
    TTestSheet sheet;
    sheet.At(u"A1").SetAsWideString(u"kept");
    const std::vector<std::string> before = GridState(sheet.Grid);
    struct TCase {
        std::string Path;
        std::u16string Message;
    };
    // The directory case expects an empty message, which every message contains, so only the
    // thrown EGdError is checked; the last file has 16385 fields on one line, one more than the
    // 16384 columns the parse allows.
    const std::vector<TCase> cases{
        {Dir + "missing.txt", u"无法打开"},
        {Dir, u""},
        {Write("in.txt", "1\t" + std::string(16384, '\t')), u"文本超出了工作表的最大行数或列数"},
    };
    for (const TCase& c : cases) {
        try {
            LoadFromTextFile(sheet.Grid, c.Path, 0, 0);
            ADD_FAILURE() << c.Path << " accepted";
        } catch (const EGdError& error) {
            EXPECT_NE(error.Message().find(c.Message), std::u16string::npos) << error.what();
        }
        // Each refused load must leave the grid's recorded state as it was before any load.
        EXPECT_EQ(GridState(sheet.Grid), before) << c.Path;
    }
}

} // namespace
