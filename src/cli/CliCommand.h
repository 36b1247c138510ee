#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// One subcommand of velacli. Run gets the arguments after the subcommand's name and returns the
// process exit status; a subcommand whose engine part is not built yet has no Run. Hidden
// subcommands (helpers for checking the engine) are left out of --help.
struct TCliCommand {
    std::string_view Name;
    std::string_view Usage;
    std::string_view Summary;
    int (*Run)(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
    bool Hidden = false;
};

// The table of subcommands, in the order --help lists them.
std::span<const TCliCommand> CliCommands();

// Exit statuses.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
