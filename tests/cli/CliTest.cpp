/*
 * Checks velacli's top level through RunCli: --help must name each listed command and exit 0,
 * while an empty or unknown command exits with usage status 2.
 */
#include "support/RunCli.h"

#include <gtest/gtest.h>

TEST(Cli, HelpListsEveryCommand)
{
    const TCliResult result = RunCli("--help");
    EXPECT_EQ(result.Status, 0);
    for (const char* command : {"format", "calc", "convert", "cat"})
        EXPECT_NE(result.Output.find(command), std::string::npos) << command;
}

TEST(Cli, UnknownCommandAndMissingCommandAreUsageErrors)
{
    EXPECT_EQ(RunCli("").Status, 2);
    EXPECT_EQ(RunCli("frobnicate").Status, 2);
}
