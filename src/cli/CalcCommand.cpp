// velacli calc [FILE.txt] [--save OUT.vela]: tab-separated typed input (UTF-8, or GBK when it is
// not valid UTF-8; a byte-order mark is dropped) entered into a sheet as a user types it ("="
// starts a formula); recalculates and prints the display text of every cell in the same shape.
// Cycles of references and formulas that do not compile are reported on the error stream and
// make the exit status 1. --save also writes the sheet as a workbook of one sheet, "Sheet1".
#include "cli/CliCommand.h"
#include "cli/CliWorkbook.h"
#include "cli/TypedTable.h"

#include "grid/GXGrid.h"
#include "io/GdGridFile.h"
#include "platform/GdError.h"

#include <algorithm>
#include <ostream>

namespace {

struct TCalcOptions {
    std::optional<std::string_view> Input;
    std::optional<std::string> Save;
};

bool ParseOptions(std::span<const std::string_view> args, TCalcOptions& options, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--save" && i + 1 < args.size() && !options.Save) {
            options.Save = std::string(args[++i]);
            if (IsVelaFileName(*options.Save)) continue;
            err << "velacli: calc: --save writes .vela workbooks\n";
            return false;
        }
        if (options.Input || args[i].starts_with("--")) {
            err << "usage: velacli calc [FILE.txt] [--save OUT.vela]\n";
            return false;
        }
        options.Input = args[i];
    }
    return true;
}

} // namespace

int RunCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    TCalcOptions options;
    if (!ParseOptions(args, options, err)) return ExitUsage;
    try {
        const TTypedTable table(options.Input);
        if (const std::string problem = table.SizeProblem(); !problem.empty()) {
            err << "velacli: calc: " << problem << '\n';
            return ExitFailure;
        }
        const TCliSheet sheet;
        const bool entered = table.EnterInto(sheet.Grid(), "calc", err);
        const bool quiet = sheet.ReportPrompts("calc", err);
        for (std::size_t line = 0; line < table.Lines().size(); ++line)
            PrintTableLine(sheet.Grid(), static_cast<int>(line), table.Lines()[line].size(), out);
        if (options.Save) {
            // The saved sheet shows the whole table.
            TGdCustomGrid& grid = sheet.Grid();
            grid.SetRowCount(std::max(grid.GetRowCount(), grid.GetFixedRowCount() + static_cast<int>(table.Lines().size())));
            grid.SetColCount(std::max(grid.GetColCount(), grid.GetFixedColCount() + static_cast<int>(table.Width())));
            TGdGridFile file;
            file.WriteGrid(sheet.Grid(), true, u"Sheet1");
            file.SaveToFile(*options.Save);
        }
        return entered && quiet ? ExitOk : ExitFailure;
    } catch (const EGdError& error) {
        err << "velacli: calc: " << error.what() << '\n';
        return ExitFailure;
    }
}
