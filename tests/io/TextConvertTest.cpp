/*
 * Runs the command-line convert between files in a temporary directory. A text file must come back
 * byte for byte after passing through each format. A missing or oversized text source must make
 * the command exit with status 1 and a message, while the existing target keeps its content.
 */
#include "support/RunCli.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextConvert : public TTempDirTest {
protected:
    TCliResult Convert(const std::string& from, const std::string& to) const
    {
        // Both paths are passed inside single quotes on the command line.
        return RunCli("convert '" + from + "' '" + to + "'");
    }
};

TEST_F(TextConvert, TextGoesThroughEveryFormatAndBack)
{
    // GBK bytes, which every format keeps when it is written back as text.
    const std::string text = "\xD6\xD0\xCE\xC4\tx\r\n\"a\tb\"\t12\r\n\"two\r\nlines\"\t=1+1";
    const std::string in = Write("in.txt", text);
    for (const char* middle : {"mid.xls", "mid.vela", "mid.txt"}) {
        const TCliResult there = Convert(in, Dir + middle);
        ASSERT_EQ(there.Status, 0) << middle << there.Output;
        const TCliResult back = Convert(Dir + middle, Dir + "back.txt");
        ASSERT_EQ(back.Status, 0) << middle << back.Output;
        EXPECT_EQ(Read(Dir + "back.txt"), text) << middle;
    }
}

TEST_F(TextConvert, UnreadableTextLeavesTheTargetAlone)
{
    const std::string target = Write("target.xls", "previous");
    const TCliResult missing = Convert(Dir + "missing.txt", target);
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Output.find("missing.txt: 无法打开"), std::string::npos) << missing.Output;
    // 16,384 tabs put x in column 16,385, counting from one, and the converter refuses it.
    const TCliResult wide = Convert(Write("wide.txt", std::string(16384, '\t') + "x"), target);
    EXPECT_EQ(wide.Status, 1);
    EXPECT_NE(wide.Output.find("文本超出了工作表的最大行数或列数"), std::string::npos) << wide.Output;
    EXPECT_EQ(Read(target), "previous");
}

} // namespace
