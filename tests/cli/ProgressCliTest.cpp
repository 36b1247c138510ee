#include <gtest/gtest.h>

#include "support/RunCli.h"
#include "support/TempDirTest.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A folder with a text workbook big enough that converting it takes a while.
class ProgressCli : public TTempDirTest {
protected:
    void SetUp() override
    {
        TTempDirTest::SetUp();
        std::ofstream text(Dir + "big.txt");
        for (int row = 0; row < 20000; ++row) text << row << "\tname " << row << "\t" << row * 0.5 << "\tmore text\t" << row % 97 << "\r\n";
    }
    // Starts velacli with the arguments, its standard error on ErrorFd (standard output on
    // /dev/null); the child's id.
    static pid_t Start(const std::vector<std::string>& Arguments, int ErrorFd)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, ErrorFd, 2);
        std::vector<char*> argv{const_cast<char*>(VELACLI_PATH)};
        for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, VELACLI_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : -1;
    }
    static std::string ReadAll(int Fd)
    {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(Fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    // Waits until the process catches SIGINT itself (its handler is installed), up to 10 seconds.
    static bool CatchesInterrupt(pid_t Pid)
    {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.starts_with("SigCgt:") && (std::stoull(line.substr(7), nullptr, 16) & (1ULL << (SIGINT - 1))) != 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static int Wait(pid_t Pid)
    {
        int status = 0;
        if (waitpid(Pid, &status, 0) != Pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    }
};

// Ctrl+C stops a conversion cleanly: status 130, no output file and no temporary left.
TEST_F(ProgressCli, InterruptStopsWithoutPartialOutput)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = Start({"convert", Dir + "big.txt", Dir + "out.vela"}, fds[1]);
    ::close(fds[1]);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(CatchesInterrupt(pid));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // into the work
    ::kill(pid, SIGINT);
    const std::string errors = ReadAll(fds[0]);
    ::close(fds[0]);
    EXPECT_EQ(Wait(pid), 130) << errors;
    EXPECT_FALSE(std::filesystem::exists(Dir + "out.vela"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);
}

// On a terminal, long work shows one progress line that ends erased; --quiet shows none, and
// neither does a standard error that is not a terminal.
TEST_F(ProgressCli, ProgressLineOnlyOnATerminal)
{
    for (const bool quiet : {false, true}) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        std::vector<std::string> arguments{"convert", Dir + "big.txt", Dir + "out.vela"};
        if (quiet) arguments.insert(arguments.begin(), "--quiet");
        const pid_t pid = Start(arguments, terminal);
        ::close(terminal);
        std::string shown;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<std::size_t>(n)); // EIO once velacli ends
        ::close(master);
        EXPECT_EQ(Wait(pid), 0) << shown;
        if (quiet) {
            EXPECT_EQ(shown, "");
        } else {
            EXPECT_NE(shown.find("%"), std::string::npos) << shown;
            EXPECT_TRUE(shown.ends_with("\r\x1b[K")) << shown;
        }
    }
    const TCliResult piped = RunCli("convert '" + Dir + "big.txt' '" + Dir + "again.vela'");
    EXPECT_EQ(piped.Status, 0);
    EXPECT_EQ(piped.Output, "");
}

} // namespace
