/*
 * Drives calc, cat and convert on workbooks in a temporary folder. calc reads tab-separated text,
 * evaluates it and saves a .vela. cat prints that workbook as shown values, raw values or
 * formulas, and convert writes it to other formats. Each test builds its own workbook first, since
 * cat and convert need a saved file. Failures must print one error line, exit 1 (or 2 for usage
 * and unsupported conversions), and leave an existing output file untouched.
 */
#include "support/RunCli.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CliVelaFiles : public TTempDirTest {
protected:
    // Single quotes keep paths with spaces as one shell argument.
    static std::string Quoted(const std::string& path) { return "'" + path + "'"; }
};

TEST_F(CliVelaFiles, CalcSavesAWorkbookThatCatAndConvertRead)
{
    const std::string input = Write("in.txt", "12\t=A1*2\t文本\n0.1\t=SUM(A1:A2)\n");
    const std::string book = Dir + "book.vela";
    const TCliResult calc = RunCli("calc " + Quoted(input) + " --save " + Quoted(book));
    EXPECT_EQ(calc.Status, 0) << calc.Output;
    // calc prints each row only as wide as its own cells. cat below pads every row to the widest
    // one, hence the trailing tab on the second row.
    EXPECT_EQ(calc.Output, "12\t24\t文本\n0.1\t12.1\n");

    struct TCase {
        std::string Options;
        std::string Output;
    };
    for (const TCase& c : std::vector<TCase>{{"", "12\t24\t文本\n0.1\t12.1\t\n"},
                                             {"--formulas", "12\t=A1*2\t文本\n0.1\t=SUM(A1:A2)\t\n"},
                                             {"--raw --sheet 1", "12\t24\t文本\n0.1\t12.1\t\n"}}) {
        const TCliResult cat = RunCli("cat " + Quoted(book) + " " + c.Options);
        EXPECT_EQ(cat.Status, 0) << c.Options << cat.Output;
        EXPECT_EQ(cat.Output, c.Output) << c.Options;
    }

    // The .csv name gets the same bytes as the .vela, so the two files must read identically.
    const std::string copy = Dir + "copy.csv"; // ".csv" names hold the same format
    const TCliResult convert = RunCli("convert " + Quoted(book) + " " + Quoted(copy));
    EXPECT_EQ(convert.Status, 0) << convert.Output;
    EXPECT_EQ(Read(copy), Read(book));
}

// Workbooks go to .xls and back with their values and formulas; .xls to .xls as well.
TEST_F(CliVelaFiles, ConvertGoesThroughXlsAndBack)
{
    const std::string book = Dir + "book.vela";
    const std::string input = Write("in.txt", "12\t=A1*2\t文本\n0.1\t=SUM(A1:A2)\n");
    ASSERT_EQ(RunCli("calc " + Quoted(input) + " --save " + Quoted(book)).Status, 0);
    const std::string xls = Dir + "book.xls";
    const std::string xlsCopy = Dir + "copy.xls";
    const std::string back = Dir + "back.vela";
    // Each step reads the previous step's output, so a loss in any of the three conversions shows
    // up in the final cat.
    for (const auto& [in, out] : {std::pair{book, xls}, std::pair{xls, xlsCopy}, std::pair{xlsCopy, back}}) {
        const TCliResult convert = RunCli("convert " + Quoted(in) + " " + Quoted(out));
        ASSERT_EQ(convert.Status, 0) << in << " -> " << out << ": " << convert.Output;
    }
    const TCliResult cat = RunCli("cat " + Quoted(back) + " --formulas");
    // Formulas survive the trip, including the range reference, and the text cell stays as it was.
    EXPECT_EQ(cat.Output, "12\t=A1*2\t文本\n0.1\t=SUM(A1:A2)\t\n");
}

// Failures go to the error stream with status 1 (2 for what this build cannot do yet), and the
// output file stays as it was.
TEST_F(CliVelaFiles, FailuresLeaveTheOutputAlone)
{
    const std::string book = Dir + "book.vela";
    ASSERT_EQ(RunCli("calc " + Quoted(Write("in.txt", "1\n")) + " --save " + Quoted(book)).Status, 0);
    // out.vela starts as 'previous', and every case checks afterwards that it still reads so,
    // whichever way the command failed.
    const std::string out = Write("out.vela", "previous");
    // Plain text under a .vela name, so the workbook reader has to refuse it.
    const std::string text = Write("text.vela", "a\tb\n");
    struct TCase {
        std::string Arguments;
        int Status;
        std::string Output;
    };
    // Unknown target extensions and wrong argument counts exit 2. Unreadable input, unwritable
    // paths, missing files and sheets past the last exit 1.
    const std::vector<TCase> cases{
        {"convert " + Quoted(text) + " " + Quoted(out), 1, "velacli: convert: 读取记录失败. 文件无效\n"},
        {"convert " + Quoted(Dir + "missing.vela") + " " + Quoted(out), 1, "velacli: convert: 无法打开文件 " + Dir + "missing.vela\n"},
        {"convert " + Quoted(book) + " " + Quoted(Dir + "no/such/dir.vela"), 1, "velacli: convert: 无法写入文件 " + Dir + "no/such/dir.vela\n"},
        {"convert " + Quoted(book) + " " + Quoted(Dir + "out.foo"), 2, "velacli: convert: converting .vela to unknown is not available yet in this build\n"},
        {"convert " + Quoted(text) + " " + Quoted(Dir + "out.xls"), 1, "velacli: convert: 读取记录失败. 文件无效\n"},
        {"convert " + Quoted(book), 2, "usage: velacli convert IN OUT\n"},
        {"cat " + Quoted(book) + " --sheet 2", 1, "velacli: cat: " + book + " 只有 1 个工作表\n"},
        {"cat " + Quoted(text), 1, "velacli: cat: " + text + ": 读取记录失败. 文件无效\n"},
        {"calc " + Quoted(Write("in2.txt", "1\n")) + " --save " + Quoted(Dir + "out.txt"), 2, "velacli: calc: --save writes .vela workbooks\n"},
    };
    for (const TCase& c : cases) {
        const TCliResult result = RunCli(c.Arguments);
        EXPECT_EQ(result.Status, c.Status) << c.Arguments;
        EXPECT_EQ(result.Output, c.Output) << c.Arguments;
        EXPECT_EQ(Read(out), "previous") << c.Arguments;
    }
}

} // namespace
