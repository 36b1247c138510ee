// Each function family of tests/fixtures/functions entered into a sheet as a user types it, and
// every formula's result compared with the results another spreadsheet calculated for the same
// grid (numbers to 1e-9 relative, texts exactly, errors by kind). Cells where the engine keeps a
// different, documented behaviour are listed with their reason in accepted.txt.
#include "core/GdCellNames.h"
#include "platform/TextCodec.h"
#include "support/TestSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path FunctionsDir = std::filesystem::path(VELA_FIXTURES_DIR) / "functions";

using TRows = std::vector<std::vector<std::string>>;

// Splits each line into tab-separated fields and drops a trailing carriage return, so CRLF files
// read the same. An empty line still gives a row with no fields, which keeps row r of the file on
// sheet row r+1.
TRows ReadRows(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    TRows rows;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string>& fields = rows.emplace_back();
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    }
    return rows;
}

// Every .txt other than the expectation files and accepted.txt names a family by its stem. Sorting
// makes the test order and names independent of directory iteration order.
std::vector<std::string> Families()
{
    std::vector<std::string> families;
    for (const auto& entry : std::filesystem::directory_iterator(FunctionsDir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".txt") && !name.ends_with(".expected.txt") && name != "accepted.txt")
            families.push_back(entry.path().stem().string());
    }
    std::sort(families.begin(), families.end());
    return families;
}

// Texts are stored with a leading "'" and backslash escapes; see generate.py.
std::string DecodeText(std::string_view field)
{
    std::string text;
    for (std::size_t i = 1; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        switch (field[++i]) {
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 'u': text += static_cast<char>(std::stoi(std::string(field.substr(i + 1, 4)), nullptr, 16)); i += 4; break;
        default: text += field[i];
        }
    }
    return text;
}

// What the other spreadsheet's error codes of its own mean as error values of the file format.
std::string ErrorKind(const std::string& field)
{
    // Codes absent from the map pass through unchanged, so an expectation already written as an
    // error value such as "#DIV/0!" compares as itself.
    static const std::map<std::string, std::string> codes = {
        {"Err:502", "#NUM!"}, {"Err:503", "#NUM!"}, {"Err:523", "#NUM!"}, {"Err:504", "#VALUE!"}, {"Err:519", "#VALUE!"},
    };
    const auto found = codes.find(field);
    return found == codes.end() ? field : found->second;
}

// The result as the expectation files write it.
std::string Encode(const TGdFormulaValue& value)
{
    // Numbers are written with 17 significant digits, enough to read back the same double. A null
    // result and an empty text both encode as a lone quote.
    switch (value.Kind) {
    case TGdFormulaValueKind::fvkNumber: {
        std::ostringstream text;
        text.precision(17);
        text << value.Number;
        return text.str();
    }
    case TGdFormulaValueKind::fvkBoolean: return value.Boolean ? "TRUE" : "FALSE";
    case TGdFormulaValueKind::fvkError: return WideToUtf8(FormulaErrorText(value.Error));
    case TGdFormulaValueKind::fvkString: return "'" + WideToUtf8(value.Text);
    case TGdFormulaValueKind::fvkNull: return "'";
    default: return std::string(FormulaValueKindName(value.Kind));
    }
}

// The prefix decides the kind: a quote means text, "#" or "Err:" an error, TRUE/FALSE a boolean,
// and anything else a number. An expected empty text also accepts a null result.
bool Matches(const TGdFormulaValue& actual, const std::string& expected)
{
    if (expected.starts_with("'")) {
        const std::string text = DecodeText(expected);
        return (actual.Is(TGdFormulaValueKind::fvkString) && WideToUtf8(actual.Text) == text) ||
               (actual.Is(TGdFormulaValueKind::fvkNull) && text.empty());
    }
    if (expected.starts_with("#") || expected.starts_with("Err:"))
        return actual.Is(TGdFormulaValueKind::fvkError) && WideToUtf8(FormulaErrorText(actual.Error)) == ErrorKind(expected);
    if (expected == "TRUE" || expected == "FALSE")
        return actual.Is(TGdFormulaValueKind::fvkBoolean) && actual.Boolean == (expected == "TRUE");
    if (!actual.Is(TGdFormulaValueKind::fvkNumber)) return false;
    const double number = std::stod(expected);
    const double difference = std::fabs(actual.Number - number);
    // Relative tolerance against the larger magnitude, with an absolute floor for results near
    // zero. For expected 1e6, 1e-9 of it is 1e-3, so an actual 1000000.0005 passes; for expected
    // 0, any difference under 1e-12 passes.
    return difference <= 1e-9 * std::max(std::fabs(number), std::fabs(actual.Number)) || difference < 1e-12;
}

// Value is written like an expectation field and replaces the other spreadsheet's result for that
// cell.
struct TAccepted {
    std::string Value;
    std::string Reason;
};

// (family, cell) -> the engine's own result where it differs on purpose.
std::map<std::pair<std::string, std::string>, TAccepted> AcceptedDifferences()
{
    std::map<std::pair<std::string, std::string>, TAccepted> accepted;
    const std::filesystem::path path = FunctionsDir / "accepted.txt";
    // Without accepted.txt no difference is accepted.
    if (!std::filesystem::exists(path)) return accepted;
    for (const std::vector<std::string>& fields : ReadRows(path)) {
        // Blank lines and lines whose first field starts with "#" are skipped. Every other line
        // needs exactly four fields, or the family's test ends with the exception. A repeated
        // family and cell keeps its last line.
        if (fields.empty() || fields[0].empty() || fields[0].starts_with("#")) continue;
        if (fields.size() != 4) throw std::runtime_error("accepted.txt: a line needs family, cell, value and reason");
        accepted[{fields[0], fields[1]}] = {fields[2], fields[3]};
    }
    return accepted;
}

// The typed data must mean the same in both spreadsheets: numbers where the generator wrote
// numbers, texts elsewhere.
void ExpectDataTyped(TGdCell& cell, const std::string& field, const std::string& name)
{
    // "5", "-3.", ".5", "1e3" and "12%" count as numbers, while "1,000" or " 5" do not; the
    // expectation fails whenever the sheet reads the typed text otherwise.
    static const std::regex number(R"(^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?%?$)");
    const TGdFormulaValue value = cell.AsFormulaOperand();
    EXPECT_EQ(value.Is(TGdFormulaValueKind::fvkNumber), std::regex_match(field, number))
        << name << " holds \"" << field << "\", read as " << Encode(value);
}

class FunctionResults : public testing::TestWithParam<std::string> {};

TEST_P(FunctionResults, MatchTheCalculatedExpectations)
{
    const std::string family = GetParam();
    const TRows input = ReadRows(FunctionsDir / (family + ".txt"));
    const TRows expected = ReadRows(FunctionsDir / (family + ".expected.txt"));
    const auto accepted = AcceptedDifferences();

    TTestSheet sheet;
    TGdCustomGrid& grid = sheet.Grid;
    std::size_t cols = 0;
    for (const auto& row : input) cols = std::max(cols, row.size());
    // One more than the input in each direction, since the header row and column take index 0.
    // std::max keeps a larger default count.
    grid.SetColCount(std::max(grid.GetColCount(), static_cast<int>(cols) + 1));
    grid.SetRowCount(std::max(grid.GetRowCount(), static_cast<int>(input.size()) + 1));

    // Each cell is caught on its own, so a rejected entry is reported with its cell name, the rest
    // still load and EndUpdate is reached.
    grid.BeginUpdate();
    for (std::size_t r = 0; r < input.size(); ++r)
        for (std::size_t c = 0; c < input[r].size(); ++c)
            if (!input[r][c].empty()) {
                const int col = static_cast<int>(c) + 1;
                const int row = static_cast<int>(r) + 1;
                try {
                    grid.EnterCellText(col, row, Utf8ToWide(input[r][c]));
                } catch (const EGdError& error) {
                    ADD_FAILURE() << family << " " << CellName(col, row) << " " << input[r][c] << ": "
                                  << error.what();
                }
            }
    grid.EndUpdate();
    // A formula the engine refuses is reported to the user, not raised.
    for (const TScriptedPrompts::TRecord& record : sheet.Prompts.Records())
        ADD_FAILURE() << family << ": " << WideToUtf8(record.Text);

    // Results are read only after every cell has been entered, so a formula that refers to cells
    // further down the input already sees their data.
    int formulas = 0;
    for (std::size_t r = 0; r < input.size(); ++r)
        for (std::size_t c = 0; c < input[r].size(); ++c) {
            const std::string& field = input[r][c];
            if (field.empty()) continue;
            const int col = static_cast<int>(c) + 1;
            const int row = static_cast<int>(r) + 1;
            const std::string name = CellName(col, row);
            TGdCell& cell = sheet.At(col, row);
            if (!field.starts_with("=")) {
                ExpectDataTyped(cell, field, name);
                continue;
            }
            ++formulas;
            const auto differs = accepted.find({family, name});
            // The accepted value wins; otherwise the field at the same row and column of the
            // expectation file is used. When neither exists, the empty string stops the family
            // with the hint below.
            const std::string want = differs != accepted.end()                          ? differs->second.Value
                                     : r < expected.size() && c < expected[r].size() ? expected[r][c]
                                                                                       : std::string();
            ASSERT_FALSE(want.empty()) << family << ".expected.txt has no result for " << name
                                       << ": run tests/fixtures/functions/generate.py " << family;
            const TGdFormulaValue actual = cell.AsFormulaOperand();
            // While the engine's result is still listed as accepted, it must go on differing from
            // the other spreadsheet's. Once it matches, the test fails so the entry can be
            // dropped.
            if (differs != accepted.end() && r < expected.size() && c < expected[r].size()) {
                EXPECT_FALSE(Matches(actual, expected[r][c]))
                    << family << " " << name << " no longer differs: remove it from accepted.txt";
            }
            EXPECT_TRUE(Matches(actual, want)) << family << " " << name << " " << field << ": expected " << want
                                               << ", got " << Encode(actual);
        }
    // Keeps a family whose input holds no formulas from passing with nothing checked.
    EXPECT_GT(formulas, 0) << family << " has no formulas";
}

// Each family becomes one test, named by its file stem.
INSTANTIATE_TEST_SUITE_P(Families, FunctionResults, testing::ValuesIn(Families()),
                         [](const testing::TestParamInfo<std::string>& family) { return family.param; });

} // namespace
