// Workbooks saved as XLS files and opened again into sheets: values, formulas across sheets,
// formats, fonts, fills, borders, merges, sizes and panes; refused files and refused saves change
// nothing; cells of other writers' files as the sheets read them.
#include "support/BiffBuilder.h"
#include "support/TestWorkbook.h"

#include "io/VlGridExcelRW.h"
#include "io/VlXlsWriteBuilder.h"
#include "io/VlXlsWriter.h"
#include "platform/GdCompoundFile.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The text metrics handed to each TXlsWorkbook model built in this file.
const TGdFixedTextMetrics Metrics;

// Converts to UTF-8 so results compare with narrow literals and print readably when a check fails.
std::string Narrow(const WideString& text) { return WideToUtf8(text); }

// Source has two sheets and Target one, and both share Manager. Each test either saves Source and
// loads it into Target, or loads a built file into Target.
class XlsSheets : public ::testing::Test {
protected:
    TGdGlobalSheetManager Manager;
    TTestWorkbook Source{Manager, 2};
    TTestWorkbook Target{Manager, 1};

    // A workbook model written as a file's bytes.
    static std::vector<std::uint8_t> FileOf(TXlsWorkbook& model)
    {
        // Puts the stream under the name Workbook in a compound file, so the bytes can be given to
        // LoadXlsWorkbook as a file's.
        TGdCompoundFile storage;
        storage.SetStream(u"Workbook", WriteXlsStream(model));
        return storage.SaveToBytes();
    }
};

TEST_F(XlsSheets, SavedWorkbookOpensAgain)
{
    Source.Control.RenameSheet(Source.Sheet(0), u"数据");
    Source.Enter(0, u"A1", u"12.5");
    Source.Enter(0, u"B1", u"中文文本");
    // Reads back as 12.5*2+3 = 28, taking 3 from the second sheet, so the formula must keep its
    // cross-sheet reference.
    Source.Enter(0, u"A2", u"=A1*2+Sheet2!A1");
    Source.Enter(0, u"B2", u"=B1&\"!\"");
    Source.Enter(0, u"C2", u"=-A1^2");
    Source.Enter(1, u"A1", u"3");
    TVelaGridSheet& sheet = Source.Sheet(0);
    TGdCell& styled = Source.At(0, u"C1");
    // Serial 45000 with the Chinese date format reads back as 2023年3月15日.
    styled.SetAsFloat(45000);
    styled.ChangeStyle([](TGdGridStyle& style) {
        style.SetFormatString(u"yyyy\"年\"m\"月\"d\"日\"");
        style.SetBgColor(RGB(200, 100, 50));
        style.SetBorder(3, 2, RGB(255, 0, 0));
        style.SetHorzAlign(TGdGridHorzAlign::haRight);
        style.SetWrapText(true);
    });
    TGdFontData font;
    font.Name = "Arial";
    font.Height = -16;
    font.Style.Include(fsBold);
    font.Color = RGB(0, 0, 255);
    styled.SetFont(TGdFont(font));
    // Covers columns 1 to 2 of rows 3 to 4. After loading, the top-left cell (1, 3) carries a
    // column span and a row span of 2.
    sheet.MergeCells({1, 3, 2, 4});
    Source.Enter(0, u"A3", u"merged");
    sheet.SetColWidths(2, 1, 120);
    sheet.SetColVisible(4, false);
    sheet.SetRowHeights(2, 1, 40, true);
    sheet.SetViewLockRow(2);

    // Without a path, SaveXlsWorkbook returns the bytes, which go straight to LoadXlsWorkbook with
    // no file on disk.
    const std::vector<std::uint8_t> bytes = SaveXlsWorkbook(Source.Control);
    LoadXlsWorkbook(Target.Control, bytes);

    // Loading replaces Target's single sheet with both saved sheets; the second sheet keeps its
    // default caption.
    EXPECT_EQ(Target.Captions(), (std::vector<WideString>{u"数据", u"Sheet2"}));
    EXPECT_EQ(Narrow(Target.Text(0, u"A1")), "12.5");
    EXPECT_EQ(Narrow(Target.Text(0, u"B1")), "中文文本");
    EXPECT_EQ(Narrow(Target.Formula(0, u"A2")), "A1*2+Sheet2!A1");
    EXPECT_EQ(Narrow(Target.Text(0, u"A2")), "28");
    EXPECT_EQ(Narrow(Target.Formula(0, u"B2")), "B1&\"!\"");
    EXPECT_EQ(Narrow(Target.Text(0, u"B2")), "中文文本!");
    EXPECT_EQ(Narrow(Target.Text(0, u"C2")), "-156.25"); // the sign still applies after "^"
    EXPECT_EQ(Narrow(Target.Text(0, u"C1")), "2023年3月15日");
    const TGdCell& read = Target.At(0, u"C1");
    EXPECT_EQ(read.GetStyle().GetBgColor(), RGB(200, 100, 50));
    EXPECT_EQ(read.GetStyle().GetBorderStyle(3), 2);
    EXPECT_EQ(read.GetStyle().GetBorderColor(3), RGB(255, 0, 0));
    EXPECT_EQ(read.GetStyle().GetHorzAlign(), TGdGridHorzAlign::haRight);
    EXPECT_TRUE(read.GetStyle().WrapText());
    EXPECT_EQ(read.GetFont().GetName(), "Arial");
    EXPECT_EQ(read.GetFont().GetHeight(), -16);
    EXPECT_TRUE(read.GetFont().GetStyle().Contains(fsBold));
    EXPECT_EQ(read.GetFont().GetColor(), RGB(0, 0, 255));
    TVelaGridSheet& opened = Target.Sheet(0);
    ASSERT_NE(opened.FindCell(1, 3), nullptr);
    EXPECT_EQ(opened.FindCell(1, 3)->GetColSpan(), 2);
    EXPECT_EQ(opened.FindCell(1, 3)->GetRowSpan(), 2);
    EXPECT_EQ(opened.GetColWidths(2), 120);
    EXPECT_FALSE(opened.GetColVisible(4));
    EXPECT_EQ(opened.GetRowHeights(2), 40);
    EXPECT_EQ(opened.GetViewLockRow(), 2);
    EXPECT_EQ(Narrow(Target.Text(1, u"A1")), "3");
}

TEST_F(XlsSheets, RefusedFileLeavesTheWorkbookAsItWas)
{
    Target.Enter(0, u"A1", u"kept");
    std::vector<std::uint8_t> damaged = SaveXlsWorkbook(Source.Control);
    // Cutting the saved bytes in half makes a file the loader must refuse.
    damaged.resize(damaged.size() / 2);
    EXPECT_THROW(LoadXlsWorkbook(Target.Control, damaged), EGdError);
    // Neither the sheet count nor A1's text may change after the refusal.
    EXPECT_EQ(Target.Control.SheetCount(), 1);
    EXPECT_EQ(Narrow(Target.Text(0, u"A1")), "kept");
}

TEST_F(XlsSheets, RefusedSaveKeepsThePreviousFile)
{
    const std::string path = testing::TempDir() + "xlsw_refused.xls";
    // A marker written beforehand; a refused save must leave it as the file's first line.
    std::ofstream(path) << "previous";
    // Row 65537 is one beyond the 65536 rows the expected message names, so the save must refuse.
    Source.At(0, u"A65537").SetAsFloat(1);
    try {
        SaveXlsWorkbook(Source.Control, path);
        // Reached only if the save did not throw.
        ADD_FAILURE() << "saved";
    } catch (const EGdError& error) {
        // The message names the sheet, the cell and the row and column limits.
        EXPECT_EQ(Narrow(error.Message()), "无法保存为 Excel 97-2003 工作簿: 工作表 \"Sheet1\" 的单元格 A65537 超出了 65536 行 256 列的范围");
    }
    std::ifstream in(path);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "previous");
    std::filesystem::remove(path);
}

// Cells as other writers store them: formulas the engine cannot compile keep their stored result,
// Booleans read as 1 and 0, alignment codes beyond the grid's read as justified, fills only from
// a pattern, dates of 1904-dated workbooks move to the 1900 system, cells outside DIMENSIONS stay.
TEST_F(XlsSheets, OtherWritersCells)
{
    TXlsWorkbook model(Metrics);
    TXlsWorkbookBuilder builder(model);
    // With this flag set, serial 0 in A3 reads back as 1904-01-01.
    model.Globals.DateMode1904 = true;
    TXlsCellFormat distributed;
    distributed.HorzAlign = 7;
    distributed.VertAlign = 4;
    distributed.FillColor = 8; // black, but without a pattern: no fill
    TXlsCellFormat black;
    black.FillPattern = 1;
    black.FillColor = 8;
    TXlsCellFormat date;
    date.Format = builder.FormatIndex(u"yyyy-mm-dd");
    TXlsWorkSheet& sheet = builder.AddSheet(u"S");
    // A1 reads back with an empty formula and with 42, its stored result, as text.
    builder.AddFormula(sheet, 0, 0, 15, std::vector<std::uint8_t>{0x1E, 1, 0, 0x21, 0x90, 0x01}, 42.0);
    builder.AddFormula(sheet, 0, 1, 15, std::vector<std::uint8_t>{0x1D, 1}, true);
    // Positions are (row, col): row 1 column 0 is A2, and row 1 column 1 is B2.
    builder.AddNumber(sheet, 1, 0, builder.XFIndex(distributed), 5);
    builder.AddNumber(sheet, 1, 1, builder.XFIndex(black), 6);
    builder.AddNumber(sheet, 2, 0, builder.XFIndex(date), 0);
    // The same 0 without a date format reads as plain 0, so only the format makes A3 a date.
    builder.AddNumber(sheet, 2, 1, 15, 0);
    // Row 300, column 20 is U301. It lies beyond every other cell and must still be loaded.
    builder.AddText(sheet, 300, 20, 15, u"far");
    builder.Finish();
    LoadXlsWorkbook(Target.Control, FileOf(model));

    EXPECT_EQ(Narrow(Target.Formula(0, u"A1")), "");
    EXPECT_EQ(Narrow(Target.Text(0, u"A1")), "42");
    EXPECT_EQ(Narrow(Target.Formula(0, u"B1")), "TRUE");
    const TGdGridStyle& justified = Target.At(0, u"A2").GetStyle();
    EXPECT_EQ(justified.GetHorzAlign(), TGdGridHorzAlign::haJustify);
    EXPECT_EQ(justified.GetVertAlign(), TGdGridVertAlign::vaJustify);
    EXPECT_EQ(justified.GetBgColor(), clWindow);
    EXPECT_EQ(Target.At(0, u"B2").GetStyle().GetBgColor(), RGB(0, 0, 0));
    EXPECT_EQ(Narrow(Target.Text(0, u"A3")), "1904-01-01");
    EXPECT_EQ(Narrow(Target.Text(0, u"B3")), "0");
    EXPECT_EQ(Narrow(Target.Text(0, u"U301")), "far");
}

} // namespace

namespace {

// Lists every field of the style record, including all ten border slots, so a mismatch message
// shows which field differs.
std::string StyleText(const TGdGridStyle& style)
{
    const TGdStyleRecord& r = style.Data();
    std::string text = std::to_string(r.AttrMask) + " h" + std::to_string(int(r.HorzAlign)) + " v" + std::to_string(int(r.VertAlign)) +
                       " bg" + std::to_string(r.BgColor) + " f" + std::to_string(r.FormatIndex) + " i" + std::to_string(r.Indent) + " tc" + std::to_string(r.TextColor);
    for (int i = 0; i < 10; ++i) text += " b" + std::to_string(r.BorderStyle[i]) + ":" + std::to_string(r.BorderColor[i]);
    return text;
}

// Everything the sheets hold of a fixture written by another program survives being written by
// Vela and read again: captions, cell texts, formulas, styles, fonts, merges, sizes and panes.
TEST(XlsSheetsRoundTrip, FixturesKeepWhatTheSheetsHold)
{
    std::vector<std::filesystem::path> fixtures;
    // Every .xls fixture in the directory is checked. The assertion below stops an empty directory
    // from passing with nothing tested.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VELA_FIXTURES_DIR) + "/xls"))
        if (entry.path().extension() == ".xls") fixtures.push_back(entry.path());
    ASSERT_FALSE(fixtures.empty());
    for (const auto& fixture : fixtures) {
        SCOPED_TRACE(fixture.filename().string());
        TGdGlobalSheetManager manager;
        TTestWorkbook first{manager, 1};
        TTestWorkbook second{manager, 1};
        LoadXlsWorkbook(first.Control, fixture.string());
        // The loaded workbook is saved to bytes and loaded into second, so any difference comes
        // from Vela writing or reading its own file.
        LoadXlsWorkbook(second.Control, SaveXlsWorkbook(first.Control));
        ASSERT_EQ(first.Captions(), second.Captions());
        for (int s = 0; s < first.Control.SheetCount(); ++s) {
            const TVelaGridSheet& a = first.Sheet(s);
            const TVelaGridSheet& b = second.Sheet(s);
            int differences = 0;
            // Visits first's stored cells up to its last index. Each one must have a cell at the
            // same column and row in second, with equal text, formula, style, font and spans.
            a.GetCellStore().ForEachIn(0, 0, 1 << 20, a.GetCellStore().LastIndex(), [&](const TGdCell& cell) {
                const TGdCell* other = b.FindCell(cell.GetCol(), cell.GetRow());
                const bool same = other != nullptr && other->GetText() == cell.GetText() && other->GetFormula() == cell.GetFormula() &&
                                  other->GetStyle().Data() == cell.GetStyle().Data() && other->GetFont().Data() == cell.GetFont().Data() &&
                                  other->GetColSpan() == cell.GetColSpan() && other->GetRowSpan() == cell.GetRowSpan();
                // differences counts every mismatch, but only the first three per sheet are
                // reported, which keeps the output readable for a badly broken fixture.
                if (!same && ++differences <= 3)
                    ADD_FAILURE() << "sheet " << s << " " << cell.GetRefName() << ": " << Narrow(cell.GetText()) << " ="
                                  << Narrow(cell.GetFormula()) << " became "
                                  << (other == nullptr ? std::string("nothing") : Narrow(other->GetText()) + " =" + Narrow(other->GetFormula()))
                                  << (other != nullptr && other->GetStyle().Data() != cell.GetStyle().Data() ? " (style)" + StyleText(cell.GetStyle()) + "/" + StyleText(other->GetStyle()) : "")
                                  << (other != nullptr && other->GetFont().Data() != cell.GetFont().Data() ? " (font)" : "")
                                  << (other != nullptr && other->GetColSpan() != cell.GetColSpan() ? " (span)" : "");
            });
            // Columns are compared up to 256 and rows up to 65536, the range named in the
            // refused-save message.
            for (int col = 0; col < std::min(a.GetColCount(), 256); ++col) {
                EXPECT_EQ(a.GetColWidths(col), b.GetColWidths(col)) << "column " << col;
                EXPECT_EQ(a.GetColVisible(col), b.GetColVisible(col)) << "column " << col;
            }
            for (int row = 0; row < std::min(a.GetRowCount(), 65536); ++row)
                if (a.GetRowHeights(row) != b.GetRowHeights(row)) ADD_FAILURE() << "row " << row;
            EXPECT_EQ(a.GetViewLockRow(), b.GetViewLockRow());
            EXPECT_EQ(a.GetViewLockCol(), b.GetViewLockCol());
        }
    }
}

} // namespace

namespace {

// A one-sheet file with a locked number in A1, an unlocked one in B1 and nothing in C1, the sheet
// protected or not.
std::vector<std::uint8_t> LockingFile(bool protectedSheet)
{
    TXlsWorkbook model(Metrics);
    TXlsWorkbookBuilder builder(model);
    TXlsWorkSheet& sheet = builder.AddSheet(u"S");
    TXlsCellFormat unlocked;
    unlocked.Locked = false;
    builder.AddNumber(sheet, 0, 0, 15, 1);
    builder.AddNumber(sheet, 0, 1, builder.XFIndex(unlocked), 2);
    builder.Finish();
    // The stream bytes are taken out so that a record can be inserted before they go into the
    // compound file.
    std::vector<std::uint8_t> stream = WriteXlsStream(model);
    if (protectedSheet) { // PROTECT before the sheet's EOF, which comes before the end marker
        const std::uint8_t protect[] = {0x12, 0x00, 0x02, 0x00, 0x01, 0x00};
        stream.insert(stream.end() - 8, std::begin(protect), std::end(protect));
    }
    TGdCompoundFile storage;
    storage.SetStream(u"Workbook", std::move(stream));
    return storage.SaveToBytes();
}

// The cell formats' locking is read where it takes effect: in a protected sheet locked cells and
// empty positions refuse edits and unlocked cells take them; in a sheet without protection no
// cell is marked locked, as the grid's own cells are not.
TEST(XlsSheetLocking, LockingIsReadUnderProtectionOnly)
{
    // One row per case: whether the sheet is protected, whether A1, B1 and C1 take edits, and
    // whether A1's style reads as locked. When protected, A1 and the empty C1 refuse edits while
    // B1 takes them. When unprotected, every cell takes edits and A1 is not marked locked.
    const struct {
        bool Protected;
        bool A1Editable, B1Editable, C1Editable;
        bool A1Locked;
    } cases[] = {{true, false, true, false, true}, {false, true, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Protected ? "protected" : "not protected");
        TGdGlobalSheetManager manager;
        TTestWorkbook book{manager, 1};
        LoadXlsWorkbook(book.Control, LockingFile(c.Protected));
        EXPECT_EQ(book.Sheet(0).GetIsProtected(), c.Protected);
        EXPECT_EQ(book.At(0, u"A1").CanEdit(), c.A1Editable);
        EXPECT_EQ(book.At(0, u"B1").CanEdit(), c.B1Editable);
        EXPECT_EQ(book.At(0, u"C1").CanEdit(), c.C1Editable);
        EXPECT_EQ(book.At(0, u"A1").GetStyle().Locked(), c.A1Locked);
        // B1's value reads back in both cases, with or without protection.
        EXPECT_EQ(Narrow(book.Text(0, u"B1")), "2");
    }
}

} // namespace
