// A workbook of several sheets saved by Vela, opened by other programs: python3-xlrd, Gnumeric's
// ssconvert and LibreOffice, each skipped when it is not installed. Every peer must see the same
// values, number formats, fonts, merges, widths and formulas.
#include "support/PeerProgram.h"
#include "support/TestWorkbook.h"

#include "io/VlGridExcelRW.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Reads the whole file as bytes, so UTF-8 text from CSV and XML output compares unchanged with the
// UTF-8 literals. A missing file gives an empty string, and the finds that follow then fail
// instead of throwing.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class XlsSheetsPeers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent runs of the test binary out of each other's directory.
        // TearDown removes the directory together with everything the peers wrote into it.
        Dir = std::filesystem::path(testing::TempDir()) / ("xlsw_peers_" + std::to_string(getpid()));
        std::filesystem::create_directories(Dir);
        // The manager and workbook live only inside SetUp; what the tests share is the saved file
        // at File.
        TGdGlobalSheetManager manager;
        TTestWorkbook book{manager, 2};
        book.Control.RenameSheet(book.Sheet(0), u"数据");
        book.Control.RenameSheet(book.Sheet(1), u"参数");
        book.Enter(0, u"A1", u"名称");
        book.Enter(0, u"B1", u"数量");
        book.Enter(0, u"A2", u"苹果");
        book.Enter(0, u"B2", u"120");
        book.Enter(0, u"A3", u"香蕉");
        book.Enter(0, u"B3", u"75.5");
        // With B2=120, B3=75.5 and 参数!A1=2, this gives (120+75.5)*2 = 391, the value every peer
        // must report. C4 gives -(120^2) = -14400 and D4 gives "苹果!".
        book.Enter(0, u"B4", u"=SUM(B2:B3)*参数!A1");
        book.Enter(0, u"C4", u"=-B2^2");
        book.Enter(0, u"D4", u"=A2&\"!\"");
        book.Enter(1, u"A1", u"2");
        TGdCell& date = book.At(0, u"C2");
        // Serial 45000 is shown by each peer as 15 March 2023, each in its own date form.
        date.SetAsFloat(45000);
        date.ChangeStyle([](TGdGridStyle& style) { style.SetFormatString(u"yyyy\"年\"m\"月\"d\"日\""); });
        TGdCell& money = book.At(0, u"C3");
        money.SetAsFloat(1234.5);
        money.ChangeStyle([](TGdGridStyle& style) {
            style.SetFormatString(u"#,##0.00");
            style.SetBgColor(RGB(255, 255, 0));
            style.SetBorder(3, 1, clWindowText);
        });
        TGdFontData bold;
        bold.Name = "Arial";
        bold.Height = -16;
        bold.Style.Include(fsBold);
        book.At(0, u"A1").SetFont(TGdFont(bold));
        // Covers columns 1 to 2 of row 5, which the peers report as A5:B5. A5's text is entered
        // after the merge, into its top-left cell.
        book.Sheet(0).MergeCells({1, 5, 2, 5});
        book.Enter(0, u"A5", u"合并");
        book.Sheet(0).SetColWidths(1, 1, 100);
        book.Sheet(0).SetViewLockRow(2);
        File = (Dir / "book.xls").string();
        SaveXlsWorkbook(book.Control, File);
    }

    void TearDown() override { std::filesystem::remove_all(Dir); }

    std::filesystem::path Dir;
    std::string File;
};

TEST_F(XlsSheetsPeers, Xlrd)
{
    if (!ProgramAvailable("/usr/bin/python3 -c 'import xlrd'")) GTEST_SKIP() << "python3-xlrd is not installed";
    // PYTHONIOENCODING makes the script's Chinese output UTF-8 whatever the locale. Its dump is
    // then searched for the lines below.
    const TPeerOutput dump = RunPeer("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" VELA_FIXTURES_DIR "/xls/xlrd_dump.py' '" + File + "'");
    ASSERT_EQ(dump.Status, 0) << dump.Output;
    // Entries without a trailing newline are prefixes. For formula cells only the value is
    // checked, not the font and format that follow on the same line.
    const std::string expected[] = {
        "sheet 数据 selected=1 shown=1\n",
        "cell A1 text '名称' font=Arial/240/bold/None fmt=General align=0/1 fill=None\n",
        "cell B2 number 120.0 font=宋体/180/normal/None fmt=General align=0/1 fill=None\n",
        "cell C2 xldate 45000.0 font=宋体/180/normal/None fmt=yyyy\"年\"m\"月\"d\"日\" align=0/1 fill=None\n",
        "cell C3 number 1234.5 font=宋体/180/normal/None fmt=#,##0.00 align=0/1 fill=(255, 255, 0)\n",
        "cell B4 number 391.0 ",
        "cell C4 number -14400.0 ",
        "cell D4 text '苹果!' ",
        "merge A5:B5\n",
        "column A width=3200 hidden=0\n",
        "frozen rows=1 cols=0\n",
        "sheet 参数 selected=0 shown=0\n",
    };
    // Each entry is searched for anywhere in the dump, so their order and any unlisted lines don't
    // matter.
    for (const std::string& line : expected) EXPECT_NE(dump.Output.find(line), std::string::npos) << line << "\nin\n" << dump.Output;
}

TEST_F(XlsSheetsPeers, Gnumeric)
{
    if (!ProgramAvailable("command -v ssconvert")) GTEST_SKIP() << "ssconvert is not installed";
    const std::string csv = (Dir / "sheet.csv").string();
    // -S writes one CSV per sheet; the first sheet's CSV is read from the name with ".0" appended.
    TPeerOutput run = RunPeer("ssconvert -S '" + File + "' '" + csv + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::string first = ReadText(csv + ".0");
    EXPECT_NE(first.find("名称,数量"), std::string::npos) << first;
    EXPECT_NE(first.find("苹果,120,2023/03/15,"), std::string::npos) << first; // dates in its own form
    EXPECT_NE(first.find("香蕉,75.5,1234.5,"), std::string::npos) << first;
    EXPECT_NE(first.find(",391,-14400,苹果!"), std::string::npos) << first;
    const std::string xml = (Dir / "book.gnumeric").string();
    // The Gnumeric file is gzip-compressed, so zcat prints its XML into run.Output. There,
    // formulas and formats appear with XML escapes (&amp;, &quot;), and SUM is lower-cased.
    run = RunPeer("ssconvert '" + File + "' '" + xml + "' && zcat '" + xml + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    const char* expected[] = {
        ">=sum(B2:B3)*参数!A1<", ">=-(B2^2)<", ">=A2&amp;&quot;!&quot;<", "Format=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"",
        "Format=\"#,##0.00\"", "Bold=\"1\" Italic=\"0\" Underline=\"0\" StrikeThrough=\"0\" Script=\"0\">Arial<", "<gnm:Merge>A5:B5<",
    };
    for (const char* text : expected) EXPECT_NE(run.Output.find(text), std::string::npos) << text;
}

TEST_F(XlsSheetsPeers, LibreOffice)
{
    if (!ProgramAvailable("command -v soffice")) GTEST_SKIP() << "LibreOffice is not installed";
    // Counts conversions so that each one gets a profile directory of its own under Dir, which
    // TearDown removes.
    int calls = 0;
    const auto convert = [&](const std::string& format) {
        // Each call runs with a profile of its own, so it neither waits for nor disturbs another.
        const std::string profile = "file://" + (Dir / ("profile" + std::to_string(++calls))).string();
        return RunPeer("soffice -env:UserInstallation=" + profile + " --headless --convert-to " + format + " --outdir '" +
                       Dir.string() + "' '" + File + "'");
    };
    // The spaces and parentheses of the filter name are escaped for the shell the command runs
    // through.
    TPeerOutput run = convert("csv:Text\\ -\\ txt\\ -\\ csv\\ \\(StarCalc\\):44,34,76,1,,0,false,true,false,false,false,-1");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::string csv;
    // Every CSV that LibreOffice left in Dir is joined, so the checks don't depend on the names it
    // gives them.
    for (const auto& entry : std::filesystem::directory_iterator(Dir))
        if (entry.path().extension() == ".csv") csv += ReadText(entry.path());
    EXPECT_NE(csv.find("名称,数量"), std::string::npos) << csv;
    EXPECT_NE(csv.find("苹果,120,03/15/2023,"), std::string::npos) << csv; // raw values: dates in its own form
    EXPECT_NE(csv.find("香蕉,75.5,1234.5,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",391,-14400,苹果!"), std::string::npos) << csv;
    run = convert("fods");
    ASSERT_EQ(run.Status, 0) << run.Output;
    // The flat XML file takes the input's name with the fods extension. The checks look for
    // formulas in OpenFormula syntax, the merge as a span of 2 columns, the literal 年 of the date
    // format and the bold font.
    const std::string fods = ReadText(Dir / "book.fods");
    for (const char* text : {"of:=SUM([.B2:.B3])*[$参数.A1]", "of:=-([.B2]^2)", "of:=[.A2]&amp;&quot;!&quot;",
                             "table:number-columns-spanned=\"2\"", "<number:text>年</number:text>", "fo:font-weight=\"bold\""})
        EXPECT_NE(fods.find(text), std::string::npos) << text;
}

} // namespace
