// The workbook model read from files of other programs: styles, sizes, merges, panes, charts.
#include "io/VlWorkBooks.h"
#include "io/VlXlsFormulas.h"
#include "platform/Geometry.h"
#include "platform/headless/FixedTextMetrics.h"

#include <gtest/gtest.h>

namespace {

// VELA_FIXTURES_DIR is a macro the build must define; the fixture files are read from its xls
// subdirectory.
const std::string FixtureDir = std::string(VELA_FIXTURES_DIR) + "/xls/";
// At namespace scope, so it outlives every workbook the cases build from it.
const TGdFixedTextMetrics Metrics;

// Returns the workbook wrapper; the cases reach the parsed records through Model().
std::unique_ptr<TVlWorkbook> Load(const char* name)
{
    auto workbook = std::make_unique<TVlWorkbook>(Metrics);
    workbook->LoadFromFile(FixtureDir + name);
    return workbook;
}

TEST(XlsModel, StylesAndSizesOfTheFormattedSheet)
{
    const auto file = Load("workbook.xls");
    const TXlsWorkbook& book = file->Model();
    ASSERT_EQ(book.Sheets.size(), 3u);
    const TXlsWorkSheet& sheet = *book.Sheets[0];
    EXPECT_EQ(sheet.Name, u"格式");

    const TCellRecord* title = sheet.Cells.Find(0, 0);
    ASSERT_NE(title, nullptr);
    // Formatting is reached through indexes: the cell holds an XF index, the XF holds a font
    // index, and colours are palette indexes resolved by PaletteColor.
    const TXFRecord* xf = book.Globals.XF(title->XF());
    ASSERT_NE(xf, nullptr);
    const TFontRecord* font = book.Globals.Font(xf->FontIndex());
    ASSERT_NE(font, nullptr);
    // 280 twips is 14 points at 20 twips per point, and 700 is the bold weight.
    EXPECT_EQ(font->HeightTwips(), 280);
    EXPECT_EQ(font->Weight(), 700);
    EXPECT_EQ(book.Globals.PaletteColor(font->ColorIndex()), RGB(255, 0, 0));
    EXPECT_EQ(book.Globals.PaletteColor(xf->PatternColor()), RGB(255, 255, 0));
    EXPECT_EQ(xf->HorzAlign(), 2); // centred

    const TXFRecord* dateXF = book.Globals.XF(sheet.Cells.Find(2, 2)->XF());
    ASSERT_NE(dateXF, nullptr);
    EXPECT_NE(book.Globals.FormatString(dateXF->FormatIndex()).find(u"年"), WideString::npos);
    EXPECT_FALSE(book.Globals.DateMode1904);

    // Areas are first row, last row, first column and last column, so {0, 0, 0, 2} merges A1:C1.
    EXPECT_EQ(sheet.MergedRanges, (std::vector<TXlsArea>{{0, 0, 0, 2}, {4, 5, 1, 2}}));
    ASSERT_EQ(sheet.ColInfos.count(0), 1u);
    ASSERT_EQ(sheet.ColInfos.count(1), 1u);
    EXPECT_GT(sheet.ColInfos.at(0).BiffWidth, sheet.ColInfos.at(1).BiffWidth * 3 / 2);
    // Width is BiffWidth scaled by CharWidth over 256, so BiffWidth counts 1/256 of a character;
    // with CharWidth 7, a BiffWidth of 2560 gives 70.
    EXPECT_EQ(sheet.ColInfos.at(0).Width, MulDiv(sheet.ColInfos.at(0).BiffWidth, book.CharWidth(), 256));
    ASSERT_EQ(sheet.Rows.count(2), 1u);
    // Row heights are in twips; 567 matches 1 cm to within 2.
    EXPECT_NEAR(sheet.Rows.at(2)->HeightTwips(), 567, 2); // 1 cm
    EXPECT_EQ(sheet.Cells.Find(2, 4)->AsFloat(), 1.0);    // TRUE
}

TEST(XlsModel, SheetAfterAnEmbeddedChartKeepsItsMergesAndWindow)
{
    const auto file = Load("workbook.xls");
    // The third sheet, whose records follow an embedded chart substream in the stream.
    const TXlsWorkSheet& chartSheet = *file->Model().Sheets[2];
    EXPECT_EQ(chartSheet.Name, u"图表");
    EXPECT_EQ(chartSheet.MergedRanges, (std::vector<TXlsArea>{{4, 4, 3, 4}}));
    EXPECT_NE(chartSheet.Window2, nullptr);
}

TEST(XlsModel, SharedFormulaDecodesRelativeToEachCell)
{
    const auto file = Load("workbook.xls");
    const TXlsWorkbook& book = file->Model();
    const TXlsWorkSheet& sheet = *book.Sheets[1];
    ASSERT_FALSE(sheet.SharedFormulas.empty());
    // Rows 0 to 4 of column D use one shared formula, and each decodes against its own row: row 0
    // gives A1*2+B1 and row 4 gives A5*2+B5.
    for (int row = 0; row < 5; ++row) {
        const auto* formula = dynamic_cast<const TFormulaRecord*>(sheet.Cells.Find(row, 3));
        ASSERT_NE(formula, nullptr);
        const std::string r = std::to_string(row + 1);
        EXPECT_EQ(DecodeCellFormula(book, sheet, *formula).Text, u"A" + WideString(r.begin(), r.end()) + u"*2+B" +
                                                                     WideString(r.begin(), r.end()));
    }
}

TEST(XlsModel, FrozenPanesHiddenColumnsAndRowHeights)
{
    const auto file = Load("panes.xls");
    const TXlsWorkSheet& sheet = *file->Model().Sheets[0];
    ASSERT_NE(sheet.Window2, nullptr);
    ASSERT_NE(sheet.Pane, nullptr);
    EXPECT_TRUE(sheet.Window2->FrozenPanes());
    EXPECT_EQ(sheet.Pane->X(), 1);
    EXPECT_EQ(sheet.Pane->Y(), 1);
    EXPECT_TRUE(sheet.ColInfos.at(2).Hidden());
    EXPECT_FALSE(sheet.ColInfos.at(0).Hidden());
    EXPECT_TRUE(sheet.Rows.at(1)->CustomHeight());
    // 600 twips is a 30-point row, marked as custom height.
    EXPECT_EQ(sheet.Rows.at(1)->HeightTwips(), 600);
    EXPECT_EQ(sheet.MergedRanges, (std::vector<TXlsArea>{{2, 3, 1, 2}}));
}

TEST(XlsModel, LongSharedStringsAcrossContinueRecords)
{
    const auto file = Load("long_strings.xls");
    const TXlsWorkbook& book = file->Model();
    // All 41 shared strings must be counted, including those whose text runs on into CONTINUE
    // records.
    EXPECT_EQ(book.Globals.SharedStrings.Count(), 41u);
    const TCellRecord* last = book.Sheets[0]->Cells.Find(40, 1);
    ASSERT_NE(last, nullptr);
    // Cell B41 holds the longest string, 319 characters, which has to be joined across records.
    EXPECT_EQ(last->AsText().size(), 319u);
}

} // namespace
