// A workbook written by the XLS writer, read by an independent reader (python3-xlrd): values,
// cached formula results, fonts, number formats, alignment, fills, merges, widths, heights, panes
// and which sheet is selected.
#include "XlsWriteSupport.h"
#include "support/PeerProgram.h"

#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const TGdFixedTextMetrics Metrics;

// Builds a two-sheet workbook through TVlWorkbook's builder and saves it with SaveToBytes. It
// writes the bytes to a temporary file whose name holds the process id and returns the path; the
// caller removes the file.
std::string WriteSample()
{
    TVlWorkbook workbook(Metrics);
    TXlsWorkbookBuilder& b = workbook.Builder();
    TXlsCellFormat money;
    money.Font = b.FontIndex({u"Arial", 200, b.ColorIndex(RGB(0, 0, 255)), true});
    money.Format = b.FormatIndex(u"#,##0.00");
    money.HorzAlign = 3;
    money.FillPattern = 1;
    money.FillColor = b.ColorIndex(RGB(1, 2, 3));
    TXlsCellFormat date;
    date.Format = b.FormatIndex(u"yyyy\"年\"m\"月\"d\"日\"");
    TXlsWorkSheet& first = b.AddSheet(u"数据");
    b.AddNumber(first, 0, 0, b.XFIndex(money), 1234.5);
    b.AddText(first, 0, 1, 15, u"中文");
    b.AddNumber(first, 1, 0, b.XFIndex(date), 40000);
    // B2 and C2 hold formulas whose cached results, 5.0 and "ok", are what the dump shows.
    b.AddFormula(first, 1, 1, 15, std::vector<std::uint8_t>{0x1E, 2, 0, 0x1E, 3, 0, 0x03}, 5.0);
    b.AddFormula(first, 1, 2, 15, std::vector<std::uint8_t>{0x17, 2, 1, 'o', 0, 'k', 0}, WideString(u"ok"));
    // As in the model tests, 5000 two-byte characters cannot fit in one 8224-byte record.
    b.AddText(first, 2, 0, 15, WideString(5000, u'长'));
    b.AddMergedRange(first, 3, 0, 4, 1);
    b.AddText(first, 3, 0, 15, u"merged");
    b.SetColumn(first, 0, 80, false, 15);
    b.SetColumn(first, 3, 40, true, 15);
    b.SetRowHeight(first, 0, 500);
    b.SetPane(first, 1, 1, 1, 1);
    // The second sheet gets no pane and is expected neither selected nor shown.
    b.AddNumber(b.AddSheet(u"第二"), 0, 0, 15, 2);
    const std::vector<std::uint8_t> bytes = workbook.SaveToBytes();
    const std::string path = testing::TempDir() + "xlsw_peer_" + std::to_string(getpid()) + ".xls";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(XlsWritePeers, XlrdReadsWhatWasWritten)
{
    // The test is skipped, not failed, when python3 cannot import xlrd.
    if (!ProgramAvailable("/usr/bin/python3 -c 'import xlrd'")) GTEST_SKIP() << "python3-xlrd is not installed";
    const std::string path = WriteSample();
    const TPeerOutput dump =
        RunPeer("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" VELA_FIXTURES_DIR "/xls/xlrd_dump.py' '" + path + "'");
    // The file is removed before any assertion can return, so a failing dump leaves nothing
    // behind.
    std::remove(path.c_str());
    ASSERT_EQ(dump.Status, 0) << dump.Output;
    std::string longText;
    for (int i = 0; i < 5000; ++i) longText += "长";
    // The default cell format centres vertically (1); 2 is the bottom.
    const std::string expected =
        "sheet 数据 selected=1 shown=1\n"
        "cell A1 number 1234.5 font=Arial/200/bold/(0, 0, 255) fmt=#,##0.00 align=3/2 fill=(1, 2, 3)\n"
        "cell B1 text '中文' font=宋体/240/normal/None fmt=General align=0/1 fill=None\n"
        "cell A2 xldate 40000.0 font=宋体/240/normal/None fmt=yyyy\"年\"m\"月\"d\"日\" align=0/2 fill=None\n"
        "cell B2 number 5.0 font=宋体/240/normal/None fmt=General align=0/1 fill=None\n"
        "cell C2 text 'ok' font=宋体/240/normal/None fmt=General align=0/1 fill=None\n"
        "cell A3 text '" + longText + "' font=宋体/240/normal/None fmt=General align=0/1 fill=None\n"
        "cell A4 text 'merged' font=宋体/240/normal/None fmt=General align=0/1 fill=None\n"
        "merge A4:B5\n"
        "column A width=2560 hidden=0\n"
        "column D width=1280 hidden=1\n"
        "row 1 height=500\n"
        "frozen rows=1 cols=1\n"
        "sheet 第二 selected=0 shown=0\n"
        "cell A1 number 2.0 font=宋体/240/normal/None fmt=General align=0/1 fill=None\n";
    EXPECT_EQ(dump.Output, expected);
}

} // namespace
