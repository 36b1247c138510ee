// velacli calc [FILE.txt]: tab-separated typed input (UTF-8, or GBK when it is not valid UTF-8; a
// byte-order mark is dropped) entered into a sheet as a user types it ("=" starts a formula);
// recalculates and prints the display text of every cell in the same shape. Cycles of references
// and formulas that do not compile are reported on the error stream and make the exit status 1.
#include "cli/CliCommand.h"

#include "core/GdCellNames.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/GdInputFile.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <memory>
#include <ostream>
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
        return "输入有 " + std::to_string(table.size()) + " 行, 最多 " + std::to_string(GdMaxClientRows) + " 行";
    for (std::size_t line = 0; line < table.size(); ++line)
        if (table[line].size() > static_cast<std::size_t>(GdMaxClientCols))
            return "第 " + std::to_string(line + 1) + " 行有 " + std::to_string(table[line].size()) + " 个字段, 最多 " +
                   std::to_string(GdMaxClientCols) + " 个";
    return {};
}

// The input as UTF-8: the file or standard input, without a byte-order mark, converted from GBK
// when it is not valid UTF-8.
std::string ReadInput(std::span<const std::string_view> args)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = args.empty() ? ReadInputDescriptor(0) : ReadInputFile(std::string(args[0]));
    } catch (const EGdError& error) {
        const std::string name = args.empty() ? "标准输入" : std::string(args[0]);
        throw EGdError(Utf8ToWide(name + ": ") + error.Message());
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return IsValidUtf8(text) ? std::string(text) : AnsiToUtf8(text);
}

// A formula that does not compile is reported and stays as typed text, as in a sheet; returns
// false then.
bool EnterField(TGdCustomGrid& grid, int col, int row, std::string_view field, std::ostream& err)
{
    const WideString text = Utf8ToWide(field);
    try {
        grid.EnterCellText(col, row, text);
        return true;
    } catch (const EGdError& error) {
        err << "velacli: calc: " << CellName(col, row) << ": " << error.what() << '\n';
        grid.Cells(col, row).SetAsWideString(text);
        return false;
    }
}

} // namespace

int RunCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 1) {
        err << "usage: velacli calc [FILE.txt]\n";
        return ExitUsage;
    }
    int status = ExitOk;
    try {
        const std::string input = ReadInput(args);
        const std::vector<TFields> table = SplitTable(input);
        if (const std::string problem = CheckTableSize(table); !problem.empty()) {
            err << "velacli: calc: " << problem << '\n';
            return ExitFailure;
        }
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
                if (!table[line][field].empty() &&
                    !EnterField(grid, firstCol + static_cast<int>(field), firstRow + static_cast<int>(line),
                                table[line][field], err))
                    status = ExitFailure;
        grid.EndUpdate(false);
        grid.GetFormulaHost()->RecalcAll();
        for (const TScriptedPrompts::TRecord& record : prompts.Records()) {
            err << "velacli: calc: " << WideToUtf8(record.Text) << '\n';
            status = ExitFailure;
        }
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
    return status;
}
