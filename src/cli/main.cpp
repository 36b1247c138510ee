#include "cli/CliCommand.h"

#include <iostream>
#include <string_view>
#include <vector>

namespace {

void PrintHelp(std::ostream& out)
{
    out << "usage: velacli COMMAND [ARGS...]\n\n"
           "The Vela spreadsheet engine without a window.\n\n"
           "commands:\n";
    for (const TCliCommand& command : CliCommands())
        if (!command.Hidden) out << "  " << command.Usage << "\n      " << command.Summary << '\n';
    out << "\n  --help    show this text\n";
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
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
