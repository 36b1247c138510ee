// Damaged and hostile files given to `velacli cat`: each is refused with its message, exit status
// 1, and a peak memory that does not grow with what the file claims.
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string BadDir = std::string(VELA_FIXTURES_DIR) + "/xls/bad/";

// Far below what the files could make a careless reader take (hundreds of MiB to GiB), well above
// what velacli needs with the sanitizers' own overhead.
constexpr long MaxPeakKiB = 192 * 1024;

TEST(XlsBadFiles, EachIsRefusedWithItsMessageInBoundedMemory)
{
    const std::pair<const char*, const char*> cases[] = {
        {"not_a_workbook.xls", "文件不是 Excel 97-2003 工作簿"},
        {"signature_cut.xls", "文件已损坏: 复合文档在第 5 字节处结束"},
        {"header_cut.xls", "文件已损坏: 复合文档在第 300 字节处结束"},
        {"body_cut.xls", "文件已损坏: 复合文档在第 1200 字节处结束"},
        {"shared_chain.xls", "读取记录失败. 文件无效"},
        {"cell_beyond_columns.xls", "文件已损坏: 第 4 行第 60001 列的 NUMBER 单元格超出了工作表的 256 列"},
        {"biff5.xls", "不支持 Excel 5.0/95 格式的工作簿"},
        {"encrypted.xls", "文件已加密, 无法读取"},
        {"no_workbook_stream.xls", "文件中没有工作簿数据"},
        {"truncated_record.xls", "记录数据不完整. 文件无效"},
    };
    // Through sheets and as stored values alike.
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, std::vector<std::string>{"--raw"}}) {
        for (const auto& [file, message] : cases) {
            SCOPED_TRACE(std::string(file) + (options.empty() ? "" : " --raw"));
            std::vector<std::string> command{"cat", BadDir + file};
            command.insert(command.end(), options.begin(), options.end());
            const TMeasuredCliResult result = RunCliMeasured(command);
            EXPECT_EQ(result.Status, 1);
            EXPECT_EQ(result.Output, "velacli: cat: " + BadDir + file + ": " + message + "\n");
            EXPECT_GT(result.PeakKiB, 0);
            EXPECT_LT(result.PeakKiB, MaxPeakKiB);
        }
    }
}

TEST(XlsBadFiles, DirectoriesAndStreamsAreToldApart)
{
    const TMeasuredCliResult directory = RunCliMeasured({"cat", BadDir});
    EXPECT_EQ(directory.Status, 1);
    EXPECT_EQ(directory.Output, "velacli: cat: " + BadDir + ": 这是一个目录, 不是文件\n");
    EXPECT_LT(directory.PeakKiB, MaxPeakKiB);
    // A pipe cannot seek: it is read as a stream.
    const TCliResult piped = RunCli("cat /dev/stdin < '" + std::string(VELA_FIXTURES_DIR) + "/xls/panes.xls'");
    EXPECT_EQ(piped.Status, 0) << piped.Output;
    EXPECT_EQ(piped.Output, RunCli("cat '" + std::string(VELA_FIXTURES_DIR) + "/xls/panes.xls'").Output);
}

TEST(XlsBadFiles, OutputThatCannotBeWrittenIsAFailure)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string file = std::string(VELA_FIXTURES_DIR) + "/xls/panes.xls";
    const std::vector<std::string> commands[] = {{"cat", file}, {"format", "0.00", "1", "2"}, {"eval", "=1+1"}};
    for (const std::vector<std::string>& command : commands) {
        const TMeasuredCliResult result = RunCliMeasured(command, "/dev/full");
        EXPECT_EQ(result.Status, 1) << command[0];
        EXPECT_EQ(result.Output, "velacli: 无法写入输出: 磁盘已满\n") << command[0];
    }
}

} // namespace
