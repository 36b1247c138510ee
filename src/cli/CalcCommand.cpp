// velacli calc [FILE.txt]: tab-separated typed input (UTF-8, or GBK when it is not valid UTF-8; a
// byte-order mark is dropped) entered into a sheet as a user types it ("=" starts a formula);
// recalculates and prints the display text of every cell in the same shape. Cycles of references
// and formulas that do not compile are reported on the error stream and make the exit status 1.
#include "cli/CliCommand.h"
#include "cli/TypedTable.h"

#include "platform/GdError.h"

#include <ostream>

int RunCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.size() > 1) {
        err << "usage: velacli calc [FILE.txt]\n";
        return ExitUsage;
    }
    try {
        const TTypedTable table(args.empty() ? std::nullopt : std::optional(args[0]));
        if (const std::string problem = table.SizeProblem(); !problem.empty()) {
            err << "velacli: calc: " << problem << '\n';
            return ExitFailure;
        }
        const TCliSheet sheet;
        const bool entered = table.EnterInto(sheet.Grid(), "calc", err);
        const bool quiet = sheet.ReportPrompts("calc", err);
        for (std::size_t line = 0; line < table.Lines().size(); ++line)
            PrintTableLine(sheet.Grid(), static_cast<int>(line), table.Lines()[line].size(), out);
        return entered && quiet ? ExitOk : ExitFailure;
    } catch (const EGdError& error) {
        err << "velacli: calc: " << error.what() << '\n';
        return ExitFailure;
    }
}
