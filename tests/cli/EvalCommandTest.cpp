/*
 * Runs velacli eval on single formulas and checks the printed value. Formula errors still exit 0
 * and print the error text. A formula that fails to compile exits 1 with a message.
 */
#include "support/RunCli.h"

#include <gtest/gtest.h>

TEST(CliEval, PrintsTheValueOfOneFormula)
{
    // A formula without a leading '=' is still evaluated, and A1 refers to no cell, so it yields
    // #REF!.
    const std::pair<const char*, const char*> cases[] = {
        {"'=1+2*3'", "7\n"},
        {"'SUM(1,2)&\"!\"'", "3!\n"},
        {"'=ROUND(2.5,0)'", "3\n"},
        {"'=LEN(\"中文\")'", "2\n"},
        {"'=1/0'", "#DIV/0!\n"},
        {"'=A1+1'", "#REF!\n"},
    };
    for (const auto& [formula, output] : cases) {
        const TCliResult result = RunCli(std::string("eval ") + formula);
        EXPECT_EQ(result.Status, 0) << formula;
        EXPECT_EQ(result.Output, output) << formula;
    }
}

TEST(CliEval, CompileErrorsAndUsage)
{
    const TCliResult result = RunCli("eval '=SUM(1))'");
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Output.find("括号不匹配"), std::string::npos);
    EXPECT_EQ(RunCli("eval").Status, 2);
    EXPECT_EQ(RunCli("--help").Output.find("eval"), std::string::npos); // a hidden helper
}
