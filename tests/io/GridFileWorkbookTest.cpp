/*
 * Saves workbooks with SaveSheetControlToFile and reloads them from files in a temporary
 * directory. The checks cover captions, hidden tabs, cross-sheet formulas, rows past 65,535, the
 * shared picture list and byte-identical resaves. One saved file is broken into many variants from
 * its record starts, and each load must fail with one of three messages. WorkbookState must show
 * the open workbook untouched after each failure. A save the format cannot hold must fail naming
 * sheet and cell, and must leave the existing file and the control's file name alone.
 */
#include "io/GdGridFile.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/BitmapFileDecoder.h"
#include "support/BiffBuilder.h"
#include "support/GridState.h"
#include "support/TestSheet.h"
#include "support/TempDirTest.h"
#include "support/TestWorkbook.h"
#include "support/VelaFileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Narrow(const WideString& text) { return WideToUtf8(text); }

class GridFileWorkbook : public TTempDirTest {
protected:
    // Reads the whole file; a file that cannot be opened yields no bytes.
    static TBytes ReadBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteBytes(const std::string& path, const TBytes& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the next load reads them.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Returns the EGdError message, or "loaded" when the load succeeds, so an accepted damaged
    // file shows in the failure text. Other exceptions pass through.
    static std::string LoadError(TTestWorkbook& book, const std::string& path)
    {
        try {
            LoadSheetControlFromFile(book.Control, path);
        } catch (const EGdError& error) {
            return error.what();
        }
        return "loaded";
    }
    // Everything a user sees of a workbook, to tell that a refused load touched nothing.
    static std::vector<std::string> WorkbookState(TTestWorkbook& book)
    {
        // For each sheet it records caption, hidden mark, picture count and GridState lines, then
        // whether undo is possible and the file name.
        std::vector<std::string> state;
        for (int i = 0; i < book.Control.SheetCount(); ++i) {
            TVelaGridSheet& sheet = book.Sheet(i);
            state.push_back(Narrow(sheet.GetCaption()) + (sheet.GetTabVisible() ? "" : " hidden") + " pictures " +
                            std::to_string(sheet.ImageCount()));
            for (const std::string& line : GridState(sheet)) state.push_back(line);
        }
        state.push_back("undo " + std::to_string(book.Control.CommandHistory().CanUndo()) + " file " + Narrow(book.Control.GetFileName()));
        return state;
    }

    TGdGlobalSheetManager Manager;
    TGdBitmapFileDecoder Decoder;
};

// A workbook of three sheets: values, a formula reading the hidden second sheet, rows past
// 65,535, a picture that decodes and one that does not.
void FillWorkbook(TTestWorkbook& book, const IGdPictureDecoder& decoder)
{
    book.Sheet(0).SetCaption(u"数据");
    book.Sheet(1).SetCaption(u"Hidden");
    book.Sheet(1).SetTabVisible(false);
    book.Sheet(2).SetCaption(u"第三");
    book.At(1, u"A1").SetAsFloat(21);
    // Hidden!A1 is 21, so B2 gives 42. C3 adds the third sheet's A1, set to 1 below, giving 43.
    book.At(0, u"B2").SetFormula(u"=Hidden!A1*2");
    book.At(0, u"C3").SetFormula(u"=B2+'第三'!A1");
    book.Sheet(2).SetRowCount(100000);
    book.Sheet(2).Cells(1, 99999).SetAsWideString(u"row 99999");
    book.Sheet(2).MergeCells({1, 80000, 2, 80002});
    book.Sheet(2).SetRowHeight(90000, 45);
    book.At(2, u"A1").SetAsInteger(1);
    TGdFont font = book.Sheet(0).GetFont();
    font.SetName("黑体");
    font.SetHeight(-16);
    for (int i = 0; i < 3; ++i) book.Sheet(i).SetFont(font);
    // The sheets share the workbook's picture list.
    book.Sheet(0).AddImage(TGdPicture::FromBitmap(TGdBitmap(3, 2, 0x00FF00)));
    // These nine bytes are not an image the decoder reads, yet the file must keep them as they
    // are.
    book.Sheet(0).AddImage(TGdPicture::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}, decoder));
}

TEST_F(GridFileWorkbook, AWorkbookComesBackWhole)
{
    TTestWorkbook source(Manager, 3);
    for (int i = 0; i < 3; ++i) source.Sheet(i).SetPictureDecoder(&Decoder);
    FillWorkbook(source, Decoder);
    const std::string path = Dir + "book.vela";
    // A successful save also sets the control's file name to the path.
    SaveSheetControlToFile(source.Control, path);
    EXPECT_EQ(Narrow(source.Control.GetFileName()), path);

    // Read straight through TGdGridFile, the file must list three sheets.
    TGdGridFile checked;
    checked.LoadFromFile(path);
    ASSERT_EQ(checked.SheetCount(), 3);
    EXPECT_EQ(checked.SheetName(2), u"第三");

    TTestWorkbook copy(Manager, 1);
    // The copy starts with one sheet holding "old"; the load must grow it to three sheets and keep
    // no trace of that entry.
    copy.Enter(0, u"A1", u"old");
    LoadSheetControlFromFile(copy.Control, path);
    ASSERT_EQ(copy.Captions(), source.Captions());
    EXPECT_FALSE(copy.Sheet(1).GetTabVisible());
    EXPECT_FALSE(copy.Control.CommandHistory().CanUndo());
    EXPECT_EQ(Narrow(copy.Control.GetFileName()), path);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GridState(copy.Sheet(i)), GridState(source.Sheet(i))) << i;
    EXPECT_EQ(Narrow(copy.Formula(0, u"B2")), "Hidden!A1*2");
    EXPECT_EQ(Narrow(copy.Text(0, u"B2")), "42");
    EXPECT_EQ(Narrow(copy.Text(0, u"C3")), "43");
    EXPECT_EQ(copy.Sheet(0).GetFont().GetName(), "黑体"); // the first sheet's font is the file's first
    ASSERT_EQ(copy.Sheet(2).ImageCount(), 2);
    // The pictures read through sheet 2 match those added through sheet 0, because the sheets
    // share one list.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(copy.Sheet(2).Images(i)->Bytes(), source.Sheet(0).Images(i)->Bytes()) << i;

    // Saved again, the bytes are the same: nothing drifts from save to save.
    const std::string again = Dir + "again.vela";
    SaveSheetControlToFile(copy.Control, again);
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(GridFileWorkbook, AGridLoadReplacesTheWholeGridAndItsHistory)
{
    TTestSheet source;
    source.Grid.Cells(1, 1).SetAsWideString(u"new");
    TGdMemoryStream stream;
    SaveGridToStream(source.Grid, stream, false);

    TTestSheet target;
    target.Enter(2, 2, u"typed");
    target.Grid.Cells(3, 3).ChangeStyle([](TGdGridStyle& style) { style.SetBgColor(0xFF); });
    target.Grid.MergeCells({4, 4, 5, 5});
    target.Grid.SetColWidth(2, 200);
    target.Grid.Columns(2).SetName(u"old column");
    target.Grid.AddImage(TGdPicture::FromBitmap(TGdBitmap(1, 1)));
    stream.SetPosition(0);
    LoadGridFromStream(target.Grid, stream);
    EXPECT_EQ(GridState(target.Grid), GridState(source.Grid));
    // Loading a grid also drops its pictures and column names, not just its cells.
    EXPECT_EQ(target.Grid.ImageCount(), 0);
    EXPECT_TRUE(target.Grid.Columns(2).GetName().empty());
    EXPECT_FALSE(target.History.CanUndo());
}

TEST_F(GridFileWorkbook, DamagedFilesAreRefusedAndTheOpenWorkbookStaysAsItWas)
{
    TTestWorkbook source(Manager, 3);
    FillWorkbook(source, Decoder);
    source.Sheet(0).SetCellType(2, 5, cellComboBox);
    source.Sheet(0).SetCellType(3, 5, cellRadioBox);
    source.Sheet(0).ComboBoxCells(2, 5).ApplySettings({{u"x", u"y"}, {}, 0, {}, {}});
    source.Sheet(0).RadioBoxCells(3, 5).ApplySettings({{u"p", u"q"}, {}, 2, {}, {}});
    source.Sheet(0).MergeCells({1, 7, 2, 8});
    const std::string good = Dir + "good.vela";
    SaveSheetControlToFile(source.Control, good);
    const TBytes bytes = ReadBytes(good);
    const std::vector<std::size_t> starts = RecordStarts(bytes);

    struct TCase {
        std::string Label;
        TBytes Bytes;
    };
    std::vector<TCase> cases;
    // Cutting at start i keeps records 0 to i-1 whole. Cutting 3 bytes into record i leaves it
    // without its complete 4-byte header.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        cases.push_back({"cut at record " + std::to_string(i), TBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(starts[i]))});
        cases.push_back({"cut inside record " + std::to_string(i), TBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(starts[i] + 3))});
    }
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        TBytes longer = bytes;
        // Raising a length by one makes that record reach one byte into the next.
        PutU16LE(longer.data() + starts[i] + 2, static_cast<std::uint16_t>(GetU16LE(longer.data() + starts[i] + 2) + 1));
        cases.push_back({"length of record " + std::to_string(i) + " one more", longer});
    }
    // Counts of the records that hold them, made one larger than the items there.
    const auto flipCount = [&](std::uint16_t kind, std::size_t offset, int width) {
        for (const std::size_t start : starts) {
            if (GetU16LE(bytes.data() + start) != kind) continue;
            TBytes flipped = bytes;
            std::uint8_t* field = flipped.data() + start + 4 + offset;
            if (width == 2)
                PutU16LE(field, static_cast<std::uint16_t>(GetU16LE(field) + 1));
            else
                PutU32LE(field, GetU32LE(field) + 1);
            cases.push_back({"count of kind " + std::to_string(kind), flipped});
            return;
        }
        ADD_FAILURE() << "no record of kind " << kind;
    };
    flipCount(grkMergedCells, 0, 2);
    flipCount(grkComboBoxData, 16, 4);
    flipCount(grkRadioBoxData, 14, 2);
    // In little-endian order the count is the low byte, so adding one to the 16-bit value raises
    // the 8-bit count by one.
    flipCount(grkBoundSheet, 6, 1 + 1); // the name's count, 8 bits, followed by its first unit
    {
        const std::size_t globalsEnd = FirstRecordOf(bytes, grkEOF);
        TBytes extra(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(globalsEnd));
        // The payload length 9 is the 4 + 1 + 1 + 1 + 2 bytes that follow. Inserted before the
        // globals' EOF, this entry names a sheet the file does not hold.
        const TBytes boundSheet = TPayload().U16(grkBoundSheet).U16(9).U32(0).U8(0).U8(0).U8(1).U16(u'X');
        extra.insert(extra.end(), boundSheet.begin(), boundSheet.end());
        extra.insert(extra.end(), bytes.begin() + static_cast<std::ptrdiff_t>(globalsEnd), bytes.end());
        cases.push_back({"an extra BOUNDSHEET", extra});
    }
    for (const std::size_t start : starts) {
        // Picks the first BOF of sheet type and writes 0x0900 into its version field at payload
        // offset 0.
        if (GetU16LE(bytes.data() + start) != grkBOF || GetU16LE(bytes.data() + start + 6) != GdBofTypeSheet) continue;
        TBytes newer = bytes;
        PutU16LE(newer.data() + start + 4, 0x0900);
        cases.push_back({"a newer sheet version", newer});
        break;
    }
    cases.push_back({"a text file", TPayload().Chars(u"a\tb\n1\t2\n", false)});
    cases.push_back({"an empty file", TBytes{}});

    // The open workbook gets content, a renamed sheet and a file name, so any change from a
    // refused load shows up in WorkbookState.
    TTestWorkbook open(Manager, 2);
    open.Enter(0, u"A1", u"keep me");
    open.Sheet(1).SetCaption(u"Mine");
    open.Control.SetFileName(u"/mine.vela");
    const std::vector<std::string> before = WorkbookState(open);
    const std::string damaged = Dir + "damaged.vela";
    for (const TCase& c : cases) {
        WriteBytes(damaged, c.Bytes);
        const std::string error = LoadError(open, damaged);
        EXPECT_TRUE(error == "读取记录失败. 文件无效" || error.ends_with(" 记录无效") || error == "文件版本 0x900 过新, 无法读取")
            << c.Label << ": " << error;
        // ASSERT stops at the first variant that changes the workbook, so later cases do not run
        // against an altered state.
        ASSERT_EQ(WorkbookState(open), before) << c.Label;
    }
    EXPECT_EQ(LoadError(open, Dir + "missing.vela"), "无法打开文件 " + Dir + "missing.vela");
}

TEST_F(GridFileWorkbook, WhatTheFileCannotHoldIsRefusedNamingSheetAndCell)
{
    TTestWorkbook book(Manager, 2);
    book.Sheet(1).SetCaption(u"长文本");
    // 70,000 characters exceed the 65,535 a cell's text may hold in the file.
    book.At(1, u"C4").SetAsWideString(WideString(70000, u'字'));
    const std::string path = Dir + "book.vela";
    // The existing file holds "previous"; the refused save must leave those bytes as they were.
    std::ofstream(path) << "previous";
    try {
        SaveSheetControlToFile(book.Control, path);
        ADD_FAILURE() << "saved";
    } catch (const EGdError& error) {
        EXPECT_EQ(std::string(error.what()), "无法保存: 工作表 \"长文本\" 中单元格 C4 的文本超过 65535 个字符");
    }
    EXPECT_EQ(ReadBytes(path), TPayload().Chars(u"previous", false).operator TBytes());
    EXPECT_TRUE(book.Control.GetFileName().empty());

    book.At(1, u"C4").SetAsWideString(u"short");
    // The caption's count is 8 bits, so 256 units cannot be stored and the save must fail.
    book.Sheet(0).SetCaption(WideString(256, u'n'));
    EXPECT_THROW(SaveSheetControlToFile(book.Control, path), EGdError);
}

} // namespace
