/*
 * Picks the command named by the first argument from the command table and runs it with the
 * remaining arguments on the standard streams. Before that, main drops --quiet, decides whether
 * progress is shown and installs interrupt handling. Afterwards any escaped exception has become a
 * message on standard error. The exit status is failure if standard output could not be flushed,
 * otherwise the interrupted status if an interrupt was seen, else the command's own status.
 */
#include "cli/CliCommand.h"
#include "cli/CliProgress.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

void PrintHelp(std::ostream& out)
{
    out << "usage: velacli COMMAND [ARGS...]\n\n"
           "The Vela spreadsheet engine without a window.\n\n"
           "commands:\n";
    for (const TCliCommand& command : CliCommands())
        if (!command.Hidden) out << "  " << command.Usage << "\n      " << command.Summary << '\n';
    out << "\n  --help    show this text\n"
           "  --quiet   no progress line on standard error during long work (Ctrl+C still stops it)\n";
}

int RunCommand(const std::vector<std::string_view>& args)
{
    // With no command, help goes to standard error with the usage status; when asked for, it goes
    // to standard output and succeeds.
    if (args.empty()) {
        PrintHelp(std::cerr);
        return ExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintHelp(std::cout);
        return ExitOk;
    }
    for (const TCliCommand& command : CliCommands()) {
        if (command.Name != args[0]) continue;
        if (command.Run == nullptr) {
            std::cerr << "velacli: " << command.Name << ": not available yet in this build\n";
            return ExitUsage;
        }
        return command.Run(std::span(args).subspan(1), std::cout, std::cerr);
    }
    std::cerr << "velacli: unknown command '" << args[0] << "' (see velacli --help)\n";
    return ExitUsage;
}

// Everything written reached the output: a full disk or a closed pipe is a failure, not success.
bool OutputWritten()
{
    // errno is cleared so that the reason printed comes from this flush, not from an earlier call.
    errno = 0;
    const bool written = static_cast<bool>(std::cout.flush()) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        const char* reason = errno == ENOSPC ? "磁盘已满" : errno == EPIPE ? "管道已关闭" : "写入出错";
        std::cerr << "velacli: 无法写入输出: " << reason << '\n';
    }
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    // A reader that went away becomes a write error the command reports, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // std::erase removes every "--quiet" in any position, so commands never see it.
    const bool quiet = std::erase(args, std::string_view("--quiet")) > 0;
    CliProgress().SetShown(!quiet && ::isatty(STDERR_FILENO));
    CatchInterrupt();
    // Starting at failure means that any exception caught below ends the run with failure.
    int status = ExitFailure;
    try {
        status = RunCommand(args);
    } catch (const std::bad_alloc&) {
        std::cerr << "velacli: 内存不足: 输入太大, 无法读入内存\n";
    } catch (const std::exception& error) {
        std::cerr << "velacli: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "velacli: 未知错误\n";
    }
    if (!OutputWritten()) return ExitFailure;
    return CliInterrupted() ? ExitInterrupted : status;
}
