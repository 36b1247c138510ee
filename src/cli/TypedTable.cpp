/*
 * Reads tab-separated input into memory, splits it into lines of fields that point into that text,
 * and types those fields into a sheet built for the command line. The sort command constructs a
 * TTypedTable, checks SizeProblem, gives a TCliSheet's grid one data row per line and calls
 * EnterInto. It then reports prompts with ReportPrompts and prints rows with PrintTableLine. The
 * sheet's prompts, text metrics, calc graph and clock live in one heap block the grid points at,
 * and both are handed to LeaveToProcessEnd.
 */
#include "cli/TypedTable.h"

#include "cli/CliProgress.h"
#include "cli/ProcessEnd.h"
#include "core/GdCellNames.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"
#include "platform/GdInputFile.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <algorithm>
#include <ostream>

namespace {

// The input as UTF-8: the file or standard input, without a byte-order mark, converted from GBK
// when it is not valid UTF-8.
std::string ReadInput(const std::optional<std::string_view>& Path)
{
    std::vector<std::uint8_t> bytes;
    try {
        // Read errors are rethrown with the file name, or the standard-input label, in front of
        // the message.
        bytes = Path ? ReadInputFile(std::string(*Path)) : ReadInputDescriptor(0);
    } catch (const EGdError& error) {
        const std::string name = Path ? std::string(*Path) : "标准输入";
        throw EGdError(Utf8ToWide(name + ": ") + error.Message());
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return IsValidUtf8(text) ? std::string(text) : AnsiToUtf8(text);
}

std::vector<std::vector<std::string_view>> SplitTable(std::string_view input)
{
    std::vector<std::vector<std::string_view>> table;
    // An input ending in "\n" leaves nothing after its last line, so no empty line is added, but a
    // blank line in the middle becomes a line with one empty field. "a\tb\r\n" gives fields "a"
    // and "b"; "a\t" gives "a" and an empty field.
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view>& fields = table.emplace_back();
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
    }
    return table;
}

// A formula that does not compile is reported and stays as typed text, as in a sheet; returns
// false then.
bool EnterField(TGdCustomGrid& grid, int col, int row, std::string_view field, std::string_view command, std::ostream& err)
{
    const WideString text = Utf8ToWide(field);
    try {
        grid.EnterCellText(col, row, text);
        return true;
    } catch (const EGdError& error) {
        err << "velacli: " << command << ": " << CellName(col, row) << ": " << error.what() << '\n';
        // The raw text is stored with SetAsWideString, so it stays as typed instead of being
        // interpreted again.
        grid.Cells(col, row).SetAsWideString(text);
        return false;
    }
}

} // namespace

// FText is declared before FLines, so it is filled first and SplitTable's fields point into the
// stored string rather than into a temporary.
TTypedTable::TTypedTable(const std::optional<std::string_view>& Path) : FText(ReadInput(Path)), FLines(SplitTable(FText)) {}

std::size_t TTypedTable::Width() const
{
    std::size_t width = 0;
    for (const std::vector<std::string_view>& line : FLines) width = std::max(width, line.size());
    return width;
}

std::string TTypedTable::SizeProblem() const
{
    if (FLines.size() > static_cast<std::size_t>(GdMaxClientRows))
        return "输入有 " + std::to_string(FLines.size()) + " 行, 最多 " + std::to_string(GdMaxClientRows) + " 行";
    for (std::size_t line = 0; line < FLines.size(); ++line)
        if (FLines[line].size() > static_cast<std::size_t>(GdMaxClientCols))
            return "第 " + std::to_string(line + 1) + " 行有 " + std::to_string(FLines[line].size()) + " 个字段, 最多 " +
                   std::to_string(GdMaxClientCols) + " 个";
    return {};
}

bool TTypedTable::EnterInto(TGdCustomGrid& Grid, std::string_view Command, std::ostream& Err) const
{
    bool entered = true;
    const int firstCol = Grid.GetFixedColCount();
    const int firstRow = Grid.GetFixedRowCount();
    // Entered in one batch: each formula is calculated once, when everything is in.
    Grid.BeginUpdate();
    for (std::size_t line = 0; line < FLines.size(); ++line)
        for (std::size_t field = 0; field < FLines[line].size(); ++field)
            if (!FLines[line][field].empty() &&
                !EnterField(Grid, firstCol + static_cast<int>(field), firstRow + static_cast<int>(line), FLines[line][field],
                            Command, Err))
                entered = false;
    Grid.EndUpdate(false);
    Grid.GetFormulaHost()->RecalcAll();
    return entered;
}

struct TCliSheet::TServices {
    TScriptedPrompts Prompts;
    TGdFixedTextMetrics Metrics;
    TGdFormulaCalcGraph Graph;
    TGdSystemClock Clock;
};

// FServices is declared before FGrid, so the services exist when MakeSheet is given pointers to
// them; keeping them behind a unique_ptr keeps those addresses fixed.
TCliSheet::TCliSheet()
    : FServices(std::make_unique<TServices>()),
      FGrid(MakeSheet(FServices->Graph, {.Prompts = &FServices->Prompts,
                                         .TextMetrics = &FServices->Metrics,
                                         .Clock = &FServices->Clock,
                                         .Progress = &CliProgress()}))
{
}

// In builds where LeaveToProcessEnd keeps ownership, the members are destroyed in reverse order:
// the grid before the services it points to.
TCliSheet::~TCliSheet() { LeaveToProcessEnd(FGrid, FServices); }

bool TCliSheet::ReportPrompts(std::string_view Command, std::ostream& Err) const
{
    for (const TScriptedPrompts::TRecord& record : FServices->Prompts.Records())
        Err << "velacli: " << Command << ": " << WideToUtf8(record.Text) << '\n';
    return FServices->Prompts.Records().empty();
}

void PrintTableLine(const TGdCustomGrid& Grid, int Line, std::size_t FieldCount, std::ostream& Out)
{
    const int firstCol = Grid.GetFixedColCount();
    const int row = Grid.GetFixedRowCount() + Line;
    for (std::size_t field = 0; field < FieldCount; ++field) {
        if (field > 0) Out << '\t';
        // A cell that does not exist prints as an empty field, so every line gets FieldCount
        // fields and a short input line is padded with tabs to the table's width.
        if (const TGdCell* cell = Grid.FindCell(firstCol + static_cast<int>(field), row)) Out << WideToUtf8(cell->GetText());
    }
    Out << '\n';
}
