/*
 * Checks that velacli functions prints one sorted line per function, with the call and the
 * description separated by a tab, and that eval computes several of those functions.
 */
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// One line a function, by name: its call with the kinds of its arguments, a tab and its
// description.
TEST(CliFunctions, ListsEveryFunctionWithItsCallAndDescription)
{
    const TCliResult result = RunCli("functions");
    EXPECT_EQ(result.Status, 0);
    std::vector<std::string> lines;
    std::istringstream stream(result.Output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    // std::is_sorted compares whole lines by bytes, so the listing must be in plain byte order of
    // the function names.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    const auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // Optional arguments appear in square brackets, and a trailing '...' marks an argument that
    // repeats.
    EXPECT_TRUE(has("LEFT(text, [number])\t从一个文本字符串的第一个字符开始返回指定个数的字符 LEFT(text, num_chars)"));
    EXPECT_TRUE(has("SUM(value, ...)\t计算单元格区域中所有数值的和"));
    EXPECT_TRUE(has("TODAY()\t返回日期格式的当前日期"));
    EXPECT_TRUE(has("IF(logical, [value], [value])\t判断是否满足某个条件，如果满足返回一个值，如果不满足返回另外一个值"));
    for (const char* name : {"AND(", "IFERROR(", "MOD(", "SEARCH(", "TEXT(", "NETWORKDAYS(", "MEDIAN(", "RANK("})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [name](const std::string& line) { return line.starts_with(name); }))
            << name;
    // Unlike eval, functions is listed in --help. It takes no arguments, so an extra one is a
    // usage error.
    EXPECT_NE(RunCli("--help").Output.find("functions"), std::string::npos);
    EXPECT_EQ(RunCli("functions extra").Status, 2);
}

// eval knows the functions, TEXT included, which formats as cells do.
TEST(CliFunctions, EvalCalculatesTheNewFunctions)
{
    // 45415 as a date serial prints 2024年5月3日 through TEXT. SEARCH's '*' wildcard matches from
    // position 7. A year outside DATE's range gives #NUM!.
    const std::pair<const char*, const char*> cases[] = {
        {"'=TEXT(45415,\"yyyy年m月d日\")'", "2024年5月3日\n"},
        {"'=SEARCH(\"w*d\",\"Hello World\")'", "7\n"},
        {"'=IFERROR(1/0,\"无\")'", "无\n"},
        {"'=DATE(99999,1,1)'", "#NUM!\n"},
    };
    for (const auto& [formula, output] : cases) {
        const TCliResult result = RunCli(std::string("eval ") + formula);
        EXPECT_EQ(result.Status, 0) << formula;
        EXPECT_EQ(result.Output, output) << formula;
    }
}
