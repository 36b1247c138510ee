// velacli pdf end to end: workbooks with page setups saved as .vela, printed to PDF and read
// back with the poppler tools (skipped when they are not installed).
#include "cells/GdPageSetup.h"
#include "io/GdGridFile.h"
#include "style/GdStyleRecord.h"
#include "support/RunCli.h"
#include "support/TempDirTest.h"
#include "support/TestWorkbook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Both tools must be on the path; the shell's exit status is 0 only when both lookups succeed.
bool HasPoppler() { return std::system("command -v pdfinfo >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0; }

// Reads the command's standard output to the end and returns it; an empty string comes back if the
// pipe cannot be opened.
std::string Capture(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// Zeros stay when pdfinfo prints no matching line, which makes the checks fail instead of reading
// garbage.
struct TPdfInfo {
    int Pages = 0;
    double Width = 0;
    double Height = 0;
};

// Only the Pages and Page size lines are read; the sizes are in points as pdfinfo prints them.
TPdfInfo ReadPdfInfo(const std::string& path)
{
    TPdfInfo info;
    std::istringstream lines(Capture("pdfinfo '" + path + "'"));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Pages:")) info.Pages = std::stoi(line.substr(6));
        if (line.starts_with("Page size:")) std::sscanf(line.c_str(), "Page size: %lf x %lf", &info.Width, &info.Height);
    }
    return info;
}

// The text of one page, spaces and line breaks removed.
std::string PageText(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    // -f and -l limit pdftotext to the one page, and "-" sends the text to standard output.
    std::string text = Capture("pdftotext -f " + n + " -l " + n + " '" + path + "' -");
    // Removing spaces and line and page breaks makes the search independent of layout, which is
    // why a cell "second sheet" is later looked for as "secondsheet".
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
}

class PdfCommand : public TTempDirTest {
protected:
    // A one-sheet workbook of Rows rows holding "row" in column A, set up by Setup, saved.
    std::string SaveBook(const std::string& name, int rows, const std::function<void(TTestWorkbook&)>& Setup)
    {
        // Each workbook is built, saved and dropped within this call, so the CLI reads only the
        // saved file.
        TTestWorkbook book(Manager, 1);
        // Column A of each row gets text, so the sheet has printable content; with zero rows the
        // workbook is empty.
        for (int row = 1; row <= rows; ++row) book.Sheet(0).Cells(1, row).SetEditText(u"row");
        Setup(book);
        const std::string path = Dir + name;
        SaveSheetControlToFile(book.Control, path);
        return path;
    }
    static TGdCustomPageSetup& SetupOf(TTestWorkbook& book) { return book.Sheet(0).GetPageSetup(); }

    TGdGlobalSheetManager Manager;
};

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 210 mm is about 595.3 points.
constexpr double PointsPerMM = 72 / 25.4;

TEST_F(PdfCommand, PaperSizeAndOrientation)
{
    if (!HasPoppler()) GTEST_SKIP() << "pdfinfo is not installed";
    const struct {
        const char* Name;
        int Code;
        double WidthMM, HeightMM;
        bool Landscape;
        double ExpectedWidth, ExpectedHeight;
    } cases[] = {
        {"A4 portrait", PaperSizeA4, 0, 0, false, 210 * PointsPerMM, 297 * PointsPerMM},
        {"A4 landscape", PaperSizeA4, 0, 0, true, 297 * PointsPerMM, 210 * PointsPerMM},
        {"100 x 150 mm", PaperSizeUser, 100, 150, false, 100 * PointsPerMM, 150 * PointsPerMM},
    };
    for (const auto& c : cases) {
        // A4 cases pass 0 mm for the custom sizes; the expected size then comes from the paper
        // code, swapped for landscape to 297 by 210 mm.
        const std::string book = SaveBook("paper.vela", 5, [&](TTestWorkbook& b) {
            SetupOf(b).SetPaperSize(c.Code);
            SetupOf(b).SetPaperWidthMM(c.WidthMM);
            SetupOf(b).SetPaperHeightMM(c.HeightMM);
            SetupOf(b).SetOrientation(c.Landscape ? TGdPrinterOrientation::poLandscape : TGdPrinterOrientation::poPortrait);
        });
        const std::string pdf = Dir + "paper.pdf";
        const TCliResult result = RunCli("pdf '" + book + "' '" + pdf + "'");
        ASSERT_EQ(result.Status, 0) << c.Name << ": " << result.Output;
        const TPdfInfo info = ReadPdfInfo(pdf);
        EXPECT_EQ(info.Pages, 1) << c.Name;
        // One point of tolerance absorbs rounding in the stored millimetres and in pdfinfo's
        // output.
        EXPECT_NEAR(info.Width, c.ExpectedWidth, 1) << c.Name;
        EXPECT_NEAR(info.Height, c.ExpectedHeight, 1) << c.Name;
    }
}

// Numbers are read back from the PDF only where they stand alone in their text, so the page
// field has a footer cell of its own.
TEST_F(PdfCommand, HeaderFooterFieldsAndCellsOnTheirPages)
{
    if (!HasPoppler()) GTEST_SKIP() << "pdfinfo is not installed";
    const char* const words[] = {"alpha", "bravo", "charlie"};
    const std::string book = SaveBook("fields.vela", 30, [&](TTestWorkbook& b) {
        b.Sheet(0).SetCaption(u"Sales");
        TGdCustomPageSetup& setup = SetupOf(b);
        // Thirty rows at ten per page give three pages, and the page field starts at 501, so page
        // n must show 500 + n.
        setup.SetPageRowCount(10);
        setup.SetUseStartPageNumber(true);
        setup.SetStartPageNumber(501);
        setup.GetPageHeader().Add().SetCaption(u"&[ReportName]");
        setup.GetPageFooter().Add().SetCaption(u"&[Page]");
        for (int page = 0; page < 3; ++page) {
            const std::string word = words[page];
            // The words sit on rows 5, 15 and 25, one inside each page's rows, so each word must
            // appear on its own page only.
            b.Sheet(0).Cells(2, 10 * page + 5).SetEditText(WideString(word.begin(), word.end()));
        }
        // Row 25 lies on the third page, so this text must appear there only, which also checks
        // that non-Latin text survives into the PDF.
        b.Sheet(0).Cells(3, 25).SetEditText(u"中国上海");
    });
    const std::string pdf = Dir + "fields.pdf";
    const TCliResult result = RunCli("pdf '" + book + "' '" + pdf + "'");
    ASSERT_EQ(result.Status, 0) << result.Output;
    ASSERT_EQ(ReadPdfInfo(pdf).Pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PageText(pdf, page);
        EXPECT_NE(text.find("Sales"), std::string::npos) << page << ": " << text;
        EXPECT_NE(text.find(std::to_string(500 + page)), std::string::npos) << page << ": " << text;
        for (int other = 1; other <= 3; ++other)
            EXPECT_EQ(text.find(words[other - 1]) != std::string::npos, other == page) << page << ": " << text;
        EXPECT_EQ(text.find("中国上海") != std::string::npos, page == 3) << page << ": " << text;
    }
}

// Whether the page holds red ink: pixels far redder than they are green or blue.
bool PageHasRed(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    // With no output name, pdftoppm writes the page to standard output as PPM, and 30 dots per
    // inch keeps the image small.
    const std::string ppm = Capture("pdftoppm -r 30 -f " + n + " -l " + n + " '" + path + "'");
    std::istringstream header(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    // The header gives the format, width, height and maximum value. tellg then points at the
    // single whitespace byte before the pixels, which the + 1 skips.
    header >> magic >> width >> height >> maximum;
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    // The pixels are read as RGB byte triples. One strongly red pixel is enough; the loop stops
    // before a triple that would run past the end.
    for (std::size_t i = start; i + 2 < ppm.size(); i += 3) {
        const auto r = static_cast<unsigned char>(ppm[i]), g = static_cast<unsigned char>(ppm[i + 1]),
                   b = static_cast<unsigned char>(ppm[i + 2]);
        if (r > 150 && g < 100 && b < 100) return true;
    }
    return false;
}

// The borders are the last drawing of a page: they land on their own page, not on the next.
TEST_F(PdfCommand, EachPageKeepsItsLastDrawing)
{
    // This test also renders pages, so it needs pdftoppm as well as pdfinfo.
    if (!HasPoppler() || std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    const std::string book = SaveBook("borders.vela", 20, [&](TTestWorkbook& b) {
        SetupOf(b).SetPageRowCount(10);
        // Only rows 1 to 10, the first page's rows, get borders. Any red found on page 2 would
        // mean the first page's last drawing landed on the next page.
        for (int row = 1; row <= 10; ++row)
            b.Sheet(0).Cells(1, row).ChangeStyle([](TGdGridStyle& s) { s.SetBorders(AllEdgeSlots, 2, 0x0000FF); });
    });
    const std::string pdf = Dir + "borders.pdf";
    const TCliResult result = RunCli("pdf '" + book + "' '" + pdf + "'");
    ASSERT_EQ(result.Status, 0) << result.Output;
    ASSERT_EQ(ReadPdfInfo(pdf).Pages, 2);
    EXPECT_TRUE(PageHasRed(pdf, 1));
    EXPECT_FALSE(PageHasRed(pdf, 2));
}

TEST_F(PdfCommand, ChoosesTheSheet)
{
    if (!HasPoppler()) GTEST_SKIP() << "pdfinfo is not installed";
    // Only the second sheet holds text, so finding it on page 1 shows that --sheet counts sheets
    // from 1.
    TTestWorkbook book(Manager, 2);
    book.Sheet(1).Cells(1, 1).SetEditText(u"second sheet");
    const std::string path = Dir + "two.vela";
    SaveSheetControlToFile(book.Control, path);
    const std::string pdf = Dir + "two.pdf";
    const TCliResult result = RunCli("pdf '" + path + "' '" + pdf + "' --sheet 2");
    ASSERT_EQ(result.Status, 0) << result.Output;
    EXPECT_NE(PageText(pdf, 1).find("secondsheet"), std::string::npos);
}

// Every failure prints its reason, exits with 1 and leaves the output as it was.
TEST_F(PdfCommand, FailuresWriteNothing)
{
    // The workbooks are saved before the loop. The cases are a missing file, an empty sheet, a 300
    // mm top margin, a sheet number past the only sheet, and a file that is not a workbook.
    const std::string empty = SaveBook("empty.vela", 0, [](TTestWorkbook&) {});
    const std::string tooSmall = SaveBook("small.vela", 5, [](TTestWorkbook& b) { SetupOf(b).GetMargins().SetTopMarginMM(300); });
    const std::string one = SaveBook("one.vela", 5, [](TTestWorkbook&) {});
    const struct {
        std::string Arguments;
        std::string Message;
    } cases[] = {
        {"'" + Dir + "missing.vela'", "velacli: pdf: "},
        {"'" + empty + "'", "工作表中没有可打印的内容"},
        {"'" + tooSmall + "'", "有效页面高度太小，无法打印"},
        {"'" + one + "' --sheet 3", "只有 1 个工作表"},
        {"'" + Dir + "book.txt'", "只能打印 .xls 和 .vela 工作簿"},
    };
    const std::string pdf = Dir + "kept.pdf";
    for (const auto& c : cases) {
        // The output file is reset to "old" before each case. Reading "old" back afterwards proves
        // the failed command neither wrote nor truncated it.
        std::ofstream(pdf, std::ios::binary) << "old";
        const TCliResult result = RunCli("pdf " + c.Arguments + " '" + pdf + "'");
        EXPECT_EQ(result.Status, 1) << c.Arguments;
        // For the missing file only the command prefix is matched, since the rest of the message
        // comes from the failed read.
        EXPECT_NE(result.Output.find(c.Message), std::string::npos) << c.Arguments << ": " << result.Output;
        std::ifstream in(pdf, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old") << c.Arguments;
    }
    // A single argument is expected to exit with 2, apart from the status 1 that printing failures
    // return.
    EXPECT_EQ(RunCli("pdf only-one-name").Status, 2);
}

} // namespace
