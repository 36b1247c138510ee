#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string WriteInput(const std::string& name, const std::string& content)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string Shell(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

// The first field of every line: the rows' ids, in the order printed.
std::vector<std::string> Ids(const std::string& text)
{
    std::vector<std::string> ids;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) ids.push_back(line.substr(0, line.find('\t')));
    return ids;
}

// Ids, words, decimals and Chinese words, with ties in every key column.
const char* const Rows = "r1\tpear\t10\t中文\n"
                         "r2\tApple\t-1.5\t啊\n"
                         "r3\tpear\t9\t甲乙\n"
                         "r4\tbanana\t2.25\t中\n"
                         "r5\tapple\t10\t啊\n"
                         "r6\tBanana\t0\t乙\n"
                         "r7\tcherry\t-20\t中文\n";

} // namespace

// The same rows sorted by velacli and by GNU sort comparing bytes (the Chinese words as GBK
// bytes, as the sheet compares texts), stable in both: the ids come out in the same order.
TEST(CliSort, OrdersRowsAsGnuSortDoes)
{
    const std::string utf8 = WriteInput("sort_rows.txt", Rows);
    const std::string gbk = testing::TempDir() + "sort_rows_gbk.txt";
    ASSERT_EQ(Shell("iconv -f UTF-8 -t GBK '" + utf8 + "' > '" + gbk + "' && echo ok"), "ok\n");
    struct TCase {
        std::string Options;   // velacli's
        std::string GnuKey;    // GNU sort's
    };
    const std::vector<TCase> cases = {
        {"--key 2", "-k2,2"},
        {"--key 3", "-k3,3n"},
        {"--key 3 --descending", "-k3,3nr"},
        {"--key 4", "-k4,4"},
        {"--key=4,3", "-k4,4 -k3,3n"},
        {"--key 2,4 --descending", "-k2,2r -k4,4r"},
    };
    for (const TCase& c : cases) {
        const TCliResult ours = RunCli("sort " + c.Options + " '" + gbk + "'");
        EXPECT_EQ(ours.Status, 0) << c.Options << ": " << ours.Output;
        const std::string gnu = Shell("LC_ALL=C sort -s -t\"$(printf '\\t')\" " + c.GnuKey + " '" + gbk + "'");
        EXPECT_EQ(Ids(ours.Output), Ids(gnu)) << c.Options;
    }
}

TEST(CliSort, PrintsDisplayTextsReadsStandardInputAndPutsEmptyLinesLast)
{
    const std::string path = WriteInput("sort_shape.txt", "b\t1,234.5\n\na\t=B1*2\tx\n");
    const TCliResult result = RunCli("sort < '" + path + "'");
    EXPECT_EQ(result.Status, 0);
    // Every row as wide as the widest line; the formula moved with its row and reads the same cell.
    EXPECT_EQ(result.Output, "a\t2469\tx\nb\t1,234.50\t\n\t\t\n");
}

TEST(CliSort, BadOptionsAndInput)
{
    for (const char* options : {"--key 0", "--key x", "--key 1,", "--key", "--key 16385", "--reverse", "a b"}) {
        const TCliResult result = RunCli(std::string("sort ") + options);
        EXPECT_EQ(result.Status, 2) << options;
        EXPECT_NE(result.Output.find("usage: velacli sort"), std::string::npos) << options << ": " << result.Output;
    }
    const TCliResult missing = RunCli("sort /nonexistent/rows.txt");
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Output.find("velacli: sort: /nonexistent/rows.txt: 无法打开"), std::string::npos) << missing.Output;
}
