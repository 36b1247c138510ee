/*
 * Runs the command-line calc command on tab-separated input, from files and from standard input.
 * It checks the printed display texts, the exit status, and the messages for formula errors,
 * cycles and bad input.
 */
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string WriteInput(const std::string& name, const std::string& content)
{
    const std::string path = testing::TempDir() + name;
    // Binary mode keeps the CR LF and the raw bytes exactly as written.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace

TEST(CliCalc, PrintsDisplayTextsInTheShapeOfTheInput)
{
    const std::string path = WriteInput("calc_input.txt", "12\t1,234.5\t50%\r\n\n文本\t\t=A1+1\ttrue\n2024-2-29\t9:30\n");
    // The single quotes keep the temporary path as one argument.
    const TCliResult result = RunCli("calc '" + path + "'");
    EXPECT_EQ(result.Status, 0);
    // The CR LF becomes LF, and the blank line and empty field stay. A1+1 gives 13, true prints as
    // 1, and 9:30 prints as 09:30.
    EXPECT_EQ(result.Output, "12\t1,234.50\t50%\n\n文本\t\t13\t1\n2024-2-29\t09:30\n");
}

// A cycle and a formula that does not compile are reported, the sheet is still printed, and the
// exit status tells a script that something was wrong.
TEST(CliCalc, EvaluatesFormulasInDependencyOrderAndReportsCycles)
{
    // Formulas read cells entered after them, on later lines and to their right.
    const std::string path = WriteInput("calc_formulas.txt",
                                        "=B1*2\t=A2+1\t=SUM(A1:B2)\n"
                                        "4\t=1/0\t=A3\n"
                                        "=B3\t=A3\t=SUM(\n");
    const TCliResult result = RunCli("calc '" + path + "'");
    EXPECT_EQ(result.Status, 1);
    // B1 is A2 + 1 = 5 and A1 doubles it to 10. C1 sums 10, 5 and 4 and passes over the division
    // error in B2, giving 19. A3 and B3 refer to each other, so they and C2, which reads A3, show
    // #REF!, while C3 is printed as typed.
    const std::string expected = "10\t5\t19\n" // SUM passes over cells that are not numbers
                                 "4\t#DIV/0!\t#REF!\n"
                                 "#REF!\t#REF!\t=SUM(\n";
    // find is used rather than equality because the error messages share the output.
    EXPECT_NE(result.Output.find(expected), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("velacli: calc: C3: 括号不匹配\n"), std::string::npos);
    EXPECT_NE(result.Output.find("velacli: calc: 公式存在循环引用\n"), std::string::npos);
}

TEST(CliCalc, ReadsStandardInput)
{
    const std::string path = WriteInput("calc_stdin.txt", "1e3\t.5\n");
    const TCliResult result = RunCli("calc < '" + path + "'");
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Output, "1.00E+03\t0.5\n");
}

TEST(CliCalc, ErrorsAndUsage)
{
    // Two input arguments are a usage error, with status 2 rather than the status 1 of the other
    // failures.
    EXPECT_EQ(RunCli("calc a b").Status, 2);
    const TCliResult missing = RunCli("calc /nonexistent/input.txt");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Output.find("/nonexistent/input.txt: 无法打开: 文件不存在"), std::string::npos) << missing.Output;
    const std::string wide = WriteInput("calc_wide.txt", "1\n" + std::string(16384, '\t') + "\n");
    const TCliResult tooWide = RunCli("calc '" + wide + "'");
    EXPECT_EQ(tooWide.Status, 1);
    EXPECT_NE(tooWide.Output.find("第 2 行有 16385 个字段, 最多 16384 个"), std::string::npos) << tooWide.Output;
    const TCliResult directory = RunCli("calc '" + testing::TempDir() + "'");
    EXPECT_EQ(directory.Status, 1);
    EXPECT_NE(directory.Output.find("这是一个目录, 不是文件"), std::string::npos) << directory.Output;
}

TEST(CliCalc, DropsAByteOrderMarkAndReadsGbkInput)
{
    const TCliResult bom = RunCli("calc '" + WriteInput("calc_bom.txt", "\xEF\xBB\xBF" "5\t=A1+1\n") + "'");
    EXPECT_EQ(bom.Status, 0);
    // The byte order mark is dropped before A1, so A1 reads as 5 and the formula gives 6.
    EXPECT_EQ(bom.Output, "5\t6\n");
    // "中文" in GBK: not valid UTF-8, so read as the text files' code page.
    const TCliResult gbk = RunCli("calc '" + WriteInput("calc_gbk.txt", "\xD6\xD0\xCE\xC4\t=A1&\"!\"\n") + "'");
    EXPECT_EQ(gbk.Status, 0);
    EXPECT_EQ(gbk.Output, "中文\t中文!\n");
}

TEST(CliCalc, FormulasWithoutAnOperatorBetweenOperandsAreReported)
{
    // A1 has two operands with no operator between them, and B1 and C1 each lack one bracket.
    const TCliResult result = RunCli("calc '" + WriteInput("calc_operands.txt", "=1 2\t=(1\t=1)\n") + "'");
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Output.find("A1: 在位置[1 2]处有错误，两个操作数之间缺少运算符"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("B1: 括号不匹配"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("C1: 括号不匹配"), std::string::npos) << result.Output;
}
