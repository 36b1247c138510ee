// velacli calc [FILE.txt]: tab-separated typed input (UTF-8) entered into a sheet as a user types
// it ("=" starts a formula); recalculates and prints the display text of every cell in the same
// shape. Cycles of references and evaluation faults are reported on the error stream.
#include "cli/CliCommand.h"

#include "core/GdCellNames.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TFields = std::vector<std::string_view>;

// Lines end with "\n" or "\r\n"; a final line break does not start another line.
std::vector<TFields> SplitTable(std::string_view input)
{
    std::vector<TFields> table;
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        TFields& fields = table.emplace_back();
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
    }
    return table;
}

// The table must fit the sheet: the first field of the first line is A1.
std::string CheckTableSize(const std::vector<TFields>& table)
{
    if (table.size() > static_cast<std::size_t>(GdMaxClientRows))
        return "more than " + std::to_string(GdMaxClientRows) + " lines";
    for (std::size_t line = 0; line < table.size(); ++line)
        if (table[line].size() > static_cast<std::size_t>(GdMaxClientCols))
            return "line " + std::to_string(line + 1) + " has more than " + std::to_string(GdMaxClientCols) + " fields";
    return {};
}

bool ReadInput(std::span<const std::string_view> args, std::string& input, std::ostream& err)
{
    if (args.empty()) {
        input.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream file{std::string(args[0]), std::ios::binary};
    if (!file) {
        err << "velacli: calc: cannot open " << args[0] << '\n';
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    input = content.str();
    return true;
}

// A formula that does not compile is reported and stays as typed text, as in a sheet.
void EnterField(TGdCustomGrid& grid, int col, int row, std::string_view field, std::ostream& err)
{
    const WideString text = Utf8ToWide(field);
    try {
        grid.EnterCellText(col, row, text);
    } catch (const EGdError& error) {
        err << "velacli: calc: " << CellName(col, row) << ": " << error.what() << '\n';
        grid.Cells(col, row).SetAsWideString(text);
    }
}

} // namespace

int RunCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 1) {
        err << "usage: velacli calc [FILE.txt]\n";
        return ExitUsage;
    }
    std::string input;
    if (!ReadInput(args, input, err)) return ExitFailure;
    const std::vector<TFields> table = SplitTable(input);
    if (const std::string problem = CheckTableSize(table); !problem.empty()) {
        err << "velacli: calc: the input has " << problem << '\n';
        return ExitFailure;
    }
    try {
        TScriptedPrompts prompts;
        const TGdFixedTextMetrics metrics;
        TGdFormulaCalcGraph graph;
        const std::unique_ptr<TGdCustomGrid> sheet = MakeSheet(graph, {&prompts, nullptr, &metrics});
        TGdCustomGrid& grid = *sheet;
        const TGdSystemClock clock;
        grid.SetClock(&clock);
        const int firstCol = grid.GetFixedColCount();
        const int firstRow = grid.GetFixedRowCount();
        // Entered in one batch: each formula is calculated once, when everything is in.
        grid.BeginUpdate();
        for (std::size_t line = 0; line < table.size(); ++line)
            for (std::size_t field = 0; field < table[line].size(); ++field)
                if (!table[line][field].empty())
                    EnterField(grid, firstCol + static_cast<int>(field), firstRow + static_cast<int>(line),
                               table[line][field], err);
        grid.EndUpdate(false);
        grid.GetFormulaHost()->RecalcAll();
        for (const TScriptedPrompts::TRecord& record : prompts.Records())
            err << "velacli: calc: " << WideToUtf8(record.Text) << '\n';
        for (std::size_t line = 0; line < table.size(); ++line) {
            for (std::size_t field = 0; field < table[line].size(); ++field) {
                if (field > 0) out << '\t';
                if (const TGdCell* cell = grid.FindCell(firstCol + static_cast<int>(field), firstRow + static_cast<int>(line)))
                    out << WideToUtf8(cell->GetText());
            }
            out << '\n';
        }
    } catch (const EGdError& error) {
        err << "velacli: calc: " << error.what() << '\n';
        return ExitFailure;
    }
    return ExitOk;
}
