/*
 * Drives the grid's clipboard forms through an in-memory clipboard. Copies put a BIFF8 workbook
 * and tab-separated Unicode text on it, and pastes choose among a foreign workbook, Unicode text,
 * ANSI text and a bitmap. The fixture hands one TGdMemoryClipboard and one TVlGridClipboardForms
 * to the sheet, so a second sheet built on the same pair can copy what the first pastes. Pastes
 * are checked as single undoable steps. Refused, oversized or damaged data must throw EGdError and
 * leave GridState as it was.
 */
#include "io/VlClipboardForms.h"

#include "io/VlGridExcelHelper.h"

#include "platform/GdError.h"
#include "platform/GdTextEncoding.h"
#include "platform/TextCodec.h"
#include "platform/GdPicture.h"
#include "platform/headless/BitmapFileDecoder.h"
#include "platform/headless/MemoryClipboard.h"
#include "support/GridState.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the string's bytes unchanged; a string built with an explicit length keeps its embedded
// NUL bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct TFormsSheet : TTestSheet {
    TFormsSheet(TGdMemoryClipboard& Clipboard, TVlGridClipboardForms& Forms) : TTestSheet(10, 12)
    {
        // From here the grid's DoCopy and DoPaste go through Forms and this clipboard. Any other
        // TFormsSheet made from the same pair shares the clipboard with it.
        Grid.SetClipboard(&Clipboard, &Forms);
    }
};

class ClipboardForms : public testing::Test {
protected:
    // Another program's Unicode text pasted at A1.
    void PasteText(std::u16string_view text)
    {
        Clipboard.SetForeignText(text);
        Sheet.Grid.DoPaste({1, 1, 1, 1});
    }
    // Copies the cells, then reads the UnicodeText form back and decodes it as UTF-16. When no
    // Unicode text was offered it returns "(none)", so a missing form fails the comparison instead
    // of throwing.
    WideString Copied(const TRect& cells)
    {
        Sheet.Grid.DoCopy(cells);
        const std::optional<std::vector<std::uint8_t>> bytes = Clipboard.GetData(GdClipboardUnicodeText);
        return bytes ? DecodeUtf16({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, false) : u"(none)";
    }

    TGdMemoryClipboard Clipboard;
    // Clipboard and Forms are declared before Sheet and so are built first; Sheet's constructor
    // takes their addresses.
    TVlGridClipboardForms Forms{TestTextMetrics()};
    TFormsSheet Sheet{Clipboard, Forms};
};

TEST_F(ClipboardForms, TextOfACopyQuotesWhatWouldSplitIt)
{
    Sheet.At(u"A1").SetAsWideString(u"a");
    Sheet.At(u"B1").SetAsWideString(u"b c");
    Sheet.At(u"A2").SetAsWideString(u"d");
    Sheet.At(u"B2").SetAsWideString(u"e\"f");
    // B1 holds a space and is quoted; B2's quote is doubled inside quotes; A1 and A2 stay bare.
    // Cells are joined by tabs and rows by CRLF, with no line break after the last row.
    EXPECT_EQ(Copied({1, 1, 2, 2}), u"a\t\"b c\"\r\nd\t\"e\"\"f\"");
    Sheet.At(u"A1").SetAsWideString(u"tab\tand\r\nbreak 😀");
    // A value holding a tab or a line break is quoted whole, so splitting on tabs and CRLF still
    // yields one cell. The emoji, a surrogate pair, passes through unchanged.
    EXPECT_EQ(Copied({1, 1, 1, 1}), u"\"tab\tand\r\nbreak 😀\"");
    EXPECT_EQ(Clipboard.Formats(), (std::vector<std::string>{"BIFF8", "UnicodeText"}));
    // The workbook form is offered only while the range fits 256 columns and 65,536 rows, the size
    // of an XLS sheet; one more row or column leaves only text.
    EXPECT_EQ(Forms.FormatsOf(Sheet.Grid, {1, 1, 256, 65536}), (std::vector<std::string>{"BIFF8", "UnicodeText"}));
    for (const TRect& beyond : {TRect{1, 1, 1, 65537}, TRect{1, 1, 257, 1}})
        EXPECT_EQ(Forms.FormatsOf(Sheet.Grid, beyond), std::vector<std::string>{"UnicodeText"}) << "an XLS sheet holds no more";
}

TEST_F(ClipboardForms, TextPastesFillTheirWholeArea)
{
    struct TCase {
        std::u16string Text;
        std::vector<std::vector<std::u16string>> Cells;
    };
    // "x\t\ty\r\n" gives three cells with an empty middle, and the final line break adds no row. A
    // quoted field keeps its CRLF inside one cell. The short second row "4" empties the rest of
    // the three-wide area, so the paste fills its whole rectangle. A field of two quotes stays as
    // two quote characters. The text ends at the first NUL, so "after" never arrives.
    const std::vector<TCase> cases{
        {u"x\t\ty\r\n", {{u"x", u"", u"y"}}},
        {u"\"two\r\nlines\"\tz", {{u"two\r\nlines", u"z"}}},
        {u"1\t2\t3\r\n4", {{u"1", u"2", u"3"}, {u"4", u"", u""}}},
        {u"\"\"\t\"a\"", {{u"\"\"", u"a"}}},
        {std::u16string(u"cut\0after", 9), {{u"cut"}}},
    };
    for (const TCase& c : cases) {
        // Fills A1:C3 with "old" before each case, so any cell the paste leaves alone shows
        // through in the checks.
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col) Sheet.At(col, row).SetAsWideString(u"old");
        // The pasted text, as UTF-8, labels any failure the helper reports.
        ExpectUndoRedoRoundTrip(Sheet, [&] { PasteText(c.Text); }, WideToUtf8(c.Text));
        EXPECT_EQ(Sheet.History.ListUndo().front(), u"粘贴");
        for (std::size_t row = 0; row < c.Cells.size(); ++row)
            for (std::size_t col = 0; col < c.Cells[row].size(); ++col)
                EXPECT_EQ(Sheet.Text(1 + static_cast<int>(col), 1 + static_cast<int>(row)), c.Cells[row][col]) << WideToUtf8(c.Text);
    }
}

TEST_F(ClipboardForms, RefusedAndOversizedTextChangesNothing)
{
    Sheet.At(u"A1").SetAsWideString(u"kept");
    const std::vector<std::string> before = GridState(Sheet.Grid);
    bool after = false;
    // The handler clears allow, so the paste must stop before any change and before OnAfterPaste
    // would set the flag.
    Sheet.Grid.OnBeforePaste = [](TGdCustomGrid&, const TRect&, bool& allow) { allow = false; };
    Sheet.Grid.OnAfterPaste = [&](TGdCustomGrid&, const TRect&) { after = true; };
    PasteText(u"new");
    EXPECT_FALSE(after);
    Sheet.Grid.OnBeforePaste = nullptr;
    // 16,384 tabs plus "x" make 16,385 fields in one row, and the second text is ten values in one
    // row; both are too large for this sheet. The size check that fires first decides the message,
    // so either of the two is accepted.
    for (const std::u16string& text : {std::u16string(16384, u'\t') + u"x", std::u16string(u"1\t2\t3\t4\t5\t6\t7\t8\t9\t10")}) {
        try {
            PasteText(text);
            ADD_FAILURE() << "accepted";
        } catch (const EGdError& error) {
            EXPECT_TRUE(error.Message() == u"文本超出了工作表的最大行数或列数" || error.Message() == u"粘贴区域超出了工作表的范围")
                << error.what();
        }
    }
    // Neither the refused paste nor the oversized ones may leave any trace in the grid.
    EXPECT_EQ(GridState(Sheet.Grid), before);
}

TEST_F(ClipboardForms, WorkbooksPasteAsCopiesOfCells)
{
    // The source shares Clipboard and Forms with Sheet, so its copy is exactly what Sheet's paste
    // reads.
    TFormsSheet source(Clipboard, Forms);
    source.At(u"A1").SetAsWideString(u"名称");
    source.At(u"B1").SetAsFloat(2.5);
    source.At(u"B1").ChangeStyle([](TGdGridStyle& style) { style.SetBgColor(0x00FF00); });
    source.Enter(u"B2", u"=B1*2");
    source.Grid.DoCopy({1, 1, 2, 2});
    const std::optional<std::vector<std::uint8_t>> workbook = Clipboard.GetData(GdClipboardBiff8);
    ASSERT_TRUE(workbook);

    // Offered with text, as another spreadsheet program does: the workbook wins.
    Clipboard.SetForeignData({{"BIFF8", *workbook}, {"UnicodeText", Bytes("x\0y")}});
    TRect selected;
    ExpectUndoRedoRoundTrip(Sheet, [&] {
        Sheet.Grid.DoPaste({3, 3, 3, 3});
        // The selection is read inside the lambda, right after the paste.
        selected = Sheet.Grid.GetSelection().GetInclusiveRect();
    }, "workbook paste");
    EXPECT_EQ(Sheet.History.ListUndo().front(), u"粘贴");
    EXPECT_EQ(Sheet.Text(u"C3"), u"名称");
    EXPECT_EQ(Sheet.Text(u"D3"), u"2.5");
    EXPECT_EQ(Sheet.At(u"D3").GetStyle().GetBgColor(), 0x00FF00u);
    // The block moves from A1 to C3, two columns and two rows on, so B2's =B1*2 becomes D3*2 and
    // gives 2.5 * 2 = 5. The formula is stored without its leading "=".
    EXPECT_EQ(Sheet.At(u"D4").GetFormula(), u"D3*2");
    EXPECT_EQ(Sheet.Text(u"D4"), u"5");
    // The selection grows from C3 to the pasted 2x2 block C3:D4.
    EXPECT_EQ(selected, (TRect{3, 3, 4, 4}));
}

// Another program's workbook: the used range of its first sheet lands at the top-left of the
// selection, wherever the sheet's cells, frozen panes and selection are.
TEST_F(ClipboardForms, ForeignWorkbooksPasteAtTheSelection)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<std::u16string, std::u16string>> Cells; // in the other program
        bool Frozen;
        TRect Selection;
        std::vector<std::pair<std::u16string, std::u16string>> Pasted;
        TRect Result;
    };
    // In "first row and column empty" the used range starts at C3, so C3 lands on the selected D5
    // and D4 lands on E6. The other sheet's frozen panes do not shift the target. A 4x4 selection
    // receives the one cell at its top-left B8, and the selection shrinks to that cell.
    const std::vector<TCase> cases{
        {"corners", {{u"A1", u"a"}, {u"C3", u"c"}}, false, {4, 5, 4, 5}, {{u"D5", u"a"}, {u"F7", u"c"}}, {4, 5, 6, 7}},
        {"first row and column empty", {{u"C3", u"c"}, {u"D4", u"d"}}, false, {4, 5, 4, 5}, {{u"D5", u"c"}, {u"E6", u"d"}}, {4, 5, 5, 6}},
        {"frozen panes", {{u"A1", u"a"}, {u"B2", u"b"}}, true, {3, 6, 3, 6}, {{u"C6", u"a"}, {u"D7", u"b"}}, {3, 6, 4, 7}},
        {"larger selection", {{u"A1", u"a"}}, false, {2, 8, 5, 11}, {{u"B8", u"a"}}, {2, 8, 2, 8}},
    };
    for (const TCase& c : cases) {
        // A fresh 8x8 sheet is saved each time as a one-sheet workbook, offered as BIFF8 the way
        // another program would.
        TTestSheet other(8, 8);
        for (const auto& [name, text] : c.Cells) other.At(name).SetAsWideString(text);
        if (c.Frozen) {
            other.Grid.SetViewLockCol(2);
            other.Grid.SetViewLockRow(2);
        }
        // Selecting B2 on the other sheet shows that its selection plays no part in where or what
        // is pasted.
        other.Grid.GetSelection().SelectRange(2, 2, 2, 2);
        TVelaGridExcelHelper workbook(TestTextMetrics());
        workbook.AddGrid(u"Sheet1", other.Grid, false, false);
        Clipboard.SetForeignData({{"BIFF8", workbook.SaveToBytes()}});
        Sheet.Grid.GetSelection().SelectRange(c.Selection.Left, c.Selection.Top, c.Selection.Right, c.Selection.Bottom);
        Sheet.Grid.DoPaste(Sheet.Grid.GetSelection().GetInclusiveRect());
        for (const auto& [name, text] : c.Pasted) EXPECT_EQ(Sheet.Text(name), text) << c.Name << " at " << WideToUtf8(name);
        EXPECT_EQ(Sheet.Grid.GetSelection().GetInclusiveRect(), c.Result) << c.Name;
        // No cell may appear at B2, the other sheet's selected cell.
        EXPECT_EQ(Sheet.Grid.FindCell(2, 2), nullptr) << c.Name << ": nothing at B2";
        // Undo empties the sheet again, so each case starts from the same state.
        Sheet.History.Undo();
    }
}

TEST_F(ClipboardForms, DamagedWorkbooksAreRefusedWithTheReason)
{
    Sheet.At(u"A1").SetAsWideString(u"kept");
    const std::vector<std::string> before = GridState(Sheet.Grid);
    // Two BIFF8 payloads that cannot load: plain text, and eight bytes with nothing after them.
    for (const std::string& bytes : {std::string("not a workbook"), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)}) {
        Clipboard.SetForeignData({{"BIFF8", Bytes(bytes)}});
        try {
            Sheet.Grid.DoPaste({1, 1, 1, 1});
            ADD_FAILURE() << "accepted";
        } catch (const EGdError& error) {
            EXPECT_TRUE(error.Message().starts_with(u"剪贴板中的数据无法粘贴: ")) << error.what();
            // The message must carry text past the fixed prefix, namely the loader's reason.
            EXPECT_GT(error.Message().size(), std::u16string_view(u"剪贴板中的数据无法粘贴: ").size()) << "with the reason";
        }
        EXPECT_EQ(GridState(Sheet.Grid), before);
    }
}

TEST_F(ClipboardForms, AnsiTextIsUtf8WhenValidElseGbk)
{
    // The four leading bytes are not valid UTF-8, so the whole Text form is read as GBK and A1
    // gets its first field. The second paste is valid UTF-8 and is read as UTF-8.
    Clipboard.SetForeignData({{"Text", Bytes("\xD6\xD0\xCE\xC4\t中文")}});
    Sheet.Grid.DoPaste({1, 1, 1, 1});
    EXPECT_EQ(Sheet.Text(u"A1"), u"中文");
    Clipboard.SetForeignData({{"Text", Bytes("中文")}});
    Sheet.Grid.DoPaste({1, 2, 1, 2});
    EXPECT_EQ(Sheet.Text(u"A2"), u"中文");
}

// Another program's bitmap: one picture, shown by every cell of the target (the top-left one for
// whole lines), one step; text offered with it wins.
TEST_F(ClipboardForms, BitmapsPasteAsPictureCells)
{
    TGdBitmapFileDecoder decoder;
    Sheet.Grid.SetPictureDecoder(&decoder);
    const std::vector<std::uint8_t> bitmap = EncodeBitmapFile(TGdBitmap(3, 2, 0x0000FF));
    Clipboard.SetForeignData({{"Bitmap", bitmap}});
    // The target B2:C3 holds four cells, and all four must show the same single picture.
    ExpectUndoRedoRoundTrip(Sheet, [&] { Sheet.Grid.DoPaste({2, 2, 3, 3}); }, "bitmap paste");
    EXPECT_EQ(Sheet.History.ListUndo().front(), u"粘贴");
    ASSERT_EQ(Sheet.Grid.ImageCount(), 1);
    EXPECT_EQ(Sheet.Grid.Images(0)->Width(), 3);
    for (const std::u16string_view name : {u"B2", u"C2", u"B3", u"C3"}) {
        EXPECT_EQ(Sheet.At(name).GetClass().Name, std::string("TGdImageCell")) << WideToUtf8(name);
        // Each picture cell holds the picture's index in the list, here 0, the only picture.
        EXPECT_EQ(Sheet.At(name).GetAsInteger(), 0);
    }
    // A whole row, columns 1 to ColCount-1, targets only its top-left cell A5. B5 is never
    // created, and the new picture takes index 1.
    Sheet.Grid.DoPaste({1, 5, Sheet.Grid.GetColCount() - 1, 5});
    EXPECT_EQ(Sheet.At(u"A5").GetAsInteger(), 1);
    EXPECT_EQ(Sheet.Grid.FindCell(2, 5), nullptr);

    // The two bytes are one UTF-16 unit. When text is offered too, it wins: A7 gets "t", and the
    // picture count stays at 2.
    Clipboard.SetForeignData({{"UnicodeText", Bytes(std::string("t\0", 2))}, {"Bitmap", bitmap}});
    Sheet.Grid.DoPaste({1, 7, 1, 7});
    EXPECT_EQ(Sheet.Text(u"A7"), u"t");
    EXPECT_EQ(Sheet.Grid.ImageCount(), 2);
}

// Undo takes the pasted picture out of the list again and redo brings it back under the same
// number; pictures already there stay.
TEST_F(ClipboardForms, UndoingAPicturePasteDropsThePicture)
{
    TGdBitmapFileDecoder decoder;
    Sheet.Grid.SetPictureDecoder(&decoder);
    // A picture already sits at index 0, so the pasted one must take index 1 and the old one must
    // stay.
    Sheet.Grid.AddImage(TGdPicture::FromBitmap(TGdBitmap(1, 1)));
    Clipboard.SetForeignData({{"Bitmap", EncodeBitmapFile(TGdBitmap(3, 2, 0x0000FF))}});
    Sheet.Grid.DoPaste({2, 2, 2, 2});
    ASSERT_EQ(Sheet.Grid.ImageCount(), 2);
    // Three rounds show that undo and redo repeat cleanly. Each time the pasted picture leaves the
    // list and returns at index 1, and B2 points at it again.
    for (int round = 0; round < 3; ++round) {
        Sheet.History.Undo();
        EXPECT_EQ(Sheet.Grid.ImageCount(), 1) << "round " << round;
        EXPECT_EQ(Sheet.Grid.Images(0)->Width(), 1);
        EXPECT_NE(Sheet.At(u"B2").GetClass().Name, std::string("TGdImageCell"));
        Sheet.History.Redo();
        ASSERT_EQ(Sheet.Grid.ImageCount(), 2) << "round " << round;
        EXPECT_EQ(Sheet.Grid.Images(1)->Width(), 3);
        EXPECT_EQ(Sheet.At(u"B2").GetAsInteger(), 1);
    }
    // Every undo and redo goes back and forth over the same single paste step.
    EXPECT_EQ(Sheet.History.ListUndo().size(), 1u) << "one step";
}

TEST_F(ClipboardForms, DamagedBitmapsAreRefused)
{
    TGdBitmapFileDecoder decoder;
    Sheet.Grid.SetPictureDecoder(&decoder);
    std::vector<std::uint8_t> cut = EncodeBitmapFile(TGdBitmap(4, 4));
    // Halving the encoded file keeps its start but drops part of the pixel data.
    cut.resize(cut.size() / 2);
    const std::vector<std::string> before = GridState(Sheet.Grid);
    // The three payloads are text after a "BM" start, the truncated file, and no bytes at all.
    for (const std::vector<std::uint8_t>& bytes : {Bytes("BM nonsense"), cut, std::vector<std::uint8_t>{}}) {
        Clipboard.SetForeignData({{"Bitmap", bytes}});
        try {
            Sheet.Grid.DoPaste({1, 1, 1, 1});
            ADD_FAILURE() << "accepted";
        } catch (const EGdError& error) {
            EXPECT_TRUE(error.Message().starts_with(u"剪贴板中的数据无法粘贴: ")) << error.what();
        }
        EXPECT_EQ(GridState(Sheet.Grid), before);
        EXPECT_EQ(Sheet.Grid.ImageCount(), 0);
    }
}

} // namespace
