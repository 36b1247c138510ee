// Formulas written by another program, decoded, recalculated in the engine and compared with the
// results that program stored: the decoded text must keep each formula's meaning. The fixture
// holds a few thousand random nestings of the operators and functions over a small table
// (tests/fixtures/xls/generate_formulas.py). The differences that remain are listed below with
// their reasons; every one of them must still occur, so the list stays true.
#include "io/VlWorkBooks.h"
#include "io/VlXlsFormulaCheck.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string FixtureDir = std::string(VELA_FIXTURES_DIR) + "/xls/";

// One known disagreement between the stored and the recalculated result: Reason is printed if it
// no longer occurs, and Applies decides from the formula, the stored text and the engine's text
// whether a mismatch is this case.
struct TAcceptedDifference {
    const char* Reason;
    std::function<bool(const std::string& formula, const std::string& cached, const std::string& recalculated)> Applies;
};

// Any text starting with # counts as an error value.
bool IsError(const std::string& text) { return text.starts_with("#"); }

const std::vector<TAcceptedDifference>& AcceptedDifferences()
{
    // Built once on the first call; the order matters because a mismatch is credited only to the
    // first entry that applies.
    static const std::vector<TAcceptedDifference> accepted = {
        {"of two errors the engine gives the right operand's (it converts the right operand first), and the writer "
         "stores its own invalid-argument error, which the file format calls #NUM!, as #VALUE!",
         [](const std::string&, const std::string& cached, const std::string& recalculated) {
             return IsError(cached) && IsError(recalculated);
         }},
        {"a formula whose value is an empty cell (a reference, IF's branch) is empty in the engine, 0 in the file "
         "format",
         [](const std::string&, const std::string& cached, const std::string& recalculated) {
             // (空) is the text the check gives for an empty result.
             return cached == "0" && recalculated == "(空)";
         }},
        {"a single cell argument of MIN and MAX reads an empty cell as 0",
         [](const std::string& formula, const std::string&, const std::string&) { return formula == "=MIN(A1,D6)"; }},
        {"a negative number to a fractional power is #NUM! in the engine; the writer takes odd roots of negative "
         "numbers",
         [](const std::string& formula, const std::string& cached, const std::string& recalculated) {
             // A formula counts as a power if it holds a caret or a POWER call anywhere; only a
             // negative stored result against the engine's #NUM! is excused.
             const bool power = formula.find('^') != std::string::npos || formula.find("POWER(") != std::string::npos;
             return power && cached.starts_with("-") && recalculated == "#NUM!";
         }},
        {"the writer joins 1E-12 to a text as 0.000000000001; the file format's general number text, which the "
         "engine writes, is 1E-12",
         [](const std::string& formula, const std::string&, const std::string& recalculated) {
             return formula.find("(D1^10)%") != std::string::npos && recalculated.ends_with("1E-12");
         }},
    };
    return accepted;
}

TEST(XlsFormulaCheck, DecodedFormulasRecalculateToTheWritersResults)
{
    const TGdFixedTextMetrics metrics;
    TVlWorkbook workbook(metrics);
    workbook.LoadFromFile(FixtureDir + "formulas_lo.xls");
    const TXlsFormulaCheck check = CheckXlsFormulas(workbook.Model(), metrics);
    // Guards against a fixture that loads but yields few formulas; none may be left undecoded.
    EXPECT_GT(check.Checked, 3000u);
    EXPECT_EQ(check.Undecoded, 0u);

    // One counter per accepted difference, in the list's order.
    std::vector<int> uses(AcceptedDifferences().size());
    for (const TXlsFormulaMismatch& mismatch : check.Mismatches) {
        const std::string formula = WideToUtf8(mismatch.Formula);
        const std::string cached = WideToUtf8(mismatch.Cached);
        const std::string recalculated = WideToUtf8(mismatch.Recalculated);
        bool accepted = false;
        // Stops at the first matching entry, so a later entry gets no credit for a mismatch an
        // earlier one already excused.
        for (std::size_t i = 0; i < uses.size() && !accepted; ++i)
            if (AcceptedDifferences()[i].Applies(formula, cached, recalculated)) {
                ++uses[i];
                accepted = true;
            }
        EXPECT_TRUE(accepted) << "row " << mismatch.Row + 1 << " " << formula << ": the file says " << cached
                              << ", the engine " << recalculated;
    }
    // Every entry must still match at least one mismatch, so a difference that disappears forces
    // its entry out of the list.
    for (std::size_t i = 0; i < uses.size(); ++i)
        EXPECT_GT(uses[i], 0) << "no longer differs: " << AcceptedDifferences()[i].Reason;
}

TEST(XlsFormulaCheck, CommandPrintsTheDifferencesAndFailsOnAny)
{
    // With --check-formulas the command fails with status 1 when any result differs and names the
    // differing cells by sheet and column.
    const TCliResult differs = RunCli("cat '" + FixtureDir + "formulas_lo.xls' --check-formulas");
    EXPECT_EQ(differs.Status, 1);
    EXPECT_NE(differs.Output.find("Sheet1!F"), std::string::npos) << differs.Output.substr(0, 400);
    EXPECT_NE(differs.Output.find("个结果与文件中的不同"), std::string::npos);

    // A workbook without formulas checks nothing and succeeds, still printing the summary line
    // with zero counts.
    const TCliResult noFormulas = RunCli("cat '" + FixtureDir + "basic_lo.xls' --check-formulas");
    EXPECT_EQ(noFormulas.Status, 0) << noFormulas.Output;
    EXPECT_NE(noFormulas.Output.find("检查了 0 个公式, 0 个结果与文件中的不同"), std::string::npos) << noFormulas.Output;
}

} // namespace
