#include "support/RunCli.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CliXlsCat : public TTempDirTest {
protected:
    static std::string Quoted(const std::string& path) { return "'" + path + "'"; }

    // Typed values (a percent, a date, thousands, text and a formula) saved as .xls through .vela.
    std::string TypedXls()
    {
        const std::string input = Write("in.txt", "12.5%\t2024-1-2\t1,234.5\t中文\n=A1*2\t\t\tx\n");
        const std::string vela = Dir + "typed.vela";
        const std::string xls = Dir + "typed.xls";
        EXPECT_EQ(RunCli("calc " + Quoted(input) + " --save " + Quoted(vela)).Status, 0);
        EXPECT_EQ(RunCli("convert " + Quoted(vela) + " " + Quoted(xls)).Status, 0);
        return xls;
    }
};

// Without options an .xls prints what its sheets show, as a .vela of the same content does;
// --raw prints the stored values, --formulas the formulas.
TEST_F(CliXlsCat, PrintsWhatTheSheetsShowAndStoredValuesWithRaw)
{
    const std::string xls = TypedXls();
    struct TCase {
        std::string Options;
        std::string Output;
    };
    for (const TCase& c : std::vector<TCase>{{"", "12.50%\t2024-1-2\t1,234.50\t中文\n0.25\t\t\tx\n"},
                                             {"--sheet 1", "12.50%\t2024-1-2\t1,234.50\t中文\n0.25\t\t\tx\n"},
                                             {"--raw", "0.125\t45293\t1234.5\t中文\n0.25\t\t\tx\n"},
                                             {"--formulas", "0.125\t45293\t1234.5\t中文\n=A1*2\t\t\tx\n"}}) {
        const TCliResult cat = RunCli("cat " + Quoted(xls) + " " + c.Options);
        EXPECT_EQ(cat.Status, 0) << c.Options << cat.Output;
        EXPECT_EQ(cat.Output, c.Output) << c.Options;
    }
    EXPECT_EQ(RunCli("cat " + Quoted(xls)).Output, RunCli("cat " + Quoted(Dir + "typed.vela")).Output);
}

// Through sheets as from the model: a sheet past the last one and a damaged file are refused
// with the file's name.
TEST_F(CliXlsCat, RefusesMissingSheetsAndDamagedFilesInBothWays)
{
    const std::string xls = TypedXls();
    const std::string damaged = Write("damaged.xls", std::string("\xD0\xCF\x11\xE0", 4));
    for (const std::string options : {"", "--raw"}) {
        SCOPED_TRACE(options);
        const TCliResult beyond = RunCli("cat " + Quoted(xls) + " --sheet 2 " + options);
        EXPECT_EQ(beyond.Status, 1);
        EXPECT_NE(beyond.Output.find("只有 1 个工作表"), std::string::npos) << beyond.Output;
        const TCliResult bad = RunCli("cat " + Quoted(damaged) + " " + options);
        EXPECT_EQ(bad.Status, 1);
        EXPECT_NE(bad.Output.find("damaged.xls: 文件已损坏"), std::string::npos) << bad.Output;
    }
}

} // namespace
