// velacli sort [--key N,...] [--descending] [FILE.txt]: typed rows read as calc reads them, sorted
// as the grid sorts them (key columns counted from 1; without --key every column from the first
// on, left to right) and printed as display texts, each row as wide as the widest line.
#include "cli/CliCommand.h"
#include "cli/TypedTable.h"

#include "core/GdGridLimits.h"
#include "grid/GXGrid.h"
#include "platform/GdError.h"

#include <charconv>
#include <numeric>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr const char* Usage = "usage: velacli sort [--key N,...] [--descending] [FILE.txt]\n";

struct TSortOptions {
    std::vector<int> Keys; // columns counted from 1
    bool Descending = false;
    std::optional<std::string_view> Path;
};

// "N,M,...": column numbers from 1 to the sheet's last column; nothing when the text is not that.
std::optional<std::vector<int>> ParseKeys(std::string_view text)
{
    // Each comma-separated item must be a whole number from 1 to GdMaxClientCols with nothing else
    // in it. "2,1" gives {2, 1}, while "2,", ",2" and "2,,1" give nothing because an item is
    // empty, and "0" gives nothing because it is out of range.
    std::vector<int> keys;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int key = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), key);
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || key < 1 || key > GdMaxClientCols)
            return std::nullopt;
        keys.push_back(key);
        if (comma == std::string_view::npos) return keys;
        text.remove_prefix(comma + 1);
    }
}

// The options, or a message saying what is wrong with them.
std::optional<TSortOptions> ParseOptions(std::span<const std::string_view> args, std::ostream& err)
{
    TSortOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--descending") {
            options.Descending = true;
        } else if (arg == "--key" || arg.starts_with("--key=")) {
            // Both "--key N" and "--key=N" are accepted: for the second, substr(5) leaves "=N" and
            // the '=' is removed below. "--keyx" passes neither test and is rejected as an unknown
            // option.
            std::string_view value = arg.substr(5);
            if (arg == "--key") {
                if (++i == args.size()) {
                    err << "velacli: sort: --key 后缺少列号\n" << Usage;
                    return std::nullopt;
                }
                value = args[i];
            } else {
                value.remove_prefix(1);
            }
            const std::optional<std::vector<int>> keys = ParseKeys(value);
            if (!keys) {
                err << "velacli: sort: 列号应是 1 到 " << GdMaxClientCols << " 之间的整数, 以逗号分隔: '" << value << "'\n" << Usage;
                return std::nullopt;
            }
            // Repeated --key options add up: "--key 2 --key 1" sorts by column 2, then by column
            // 1.
            options.Keys.insert(options.Keys.end(), keys->begin(), keys->end());
        } else if (arg.starts_with("-") && arg != "-") {
            err << "velacli: sort: 未知的选项 '" << arg << "'\n" << Usage;
            return std::nullopt;
        } else if (options.Path) {
            err << Usage;
            return std::nullopt;
        } else if (arg != "-") {
            options.Path = arg;
        }
    }
    return options;
}

} // namespace

int RunSortCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    const std::optional<TSortOptions> options = ParseOptions(args, err);
    if (!options) return ExitUsage;
    try {
        const TTypedTable table(options->Path);
        // Too many lines or too many fields in a line are reported before any sheet is built.
        if (const std::string problem = table.SizeProblem(); !problem.empty()) {
            err << "velacli: sort: " << problem << '\n';
            return ExitFailure;
        }
        const TCliSheet sheet;
        TGdCustomGrid& grid = sheet.Grid();
        const int firstCol = grid.GetFixedColCount();
        // The sheet is given one data row per input line before the fields are entered into them.
        grid.SetRowCount(grid.GetFixedRowCount() + static_cast<int>(table.Lines().size()));
        const bool entered = table.EnterInto(grid, "sort", err);
        std::vector<int> keys = options->Keys;
        if (keys.empty()) {
            // Without --key the keys run from 1 up to the widest line: a table 3 fields wide sorts
            // by columns 1, 2, 3.
            keys.resize(table.Width());
            std::iota(keys.begin(), keys.end(), 1);
        }
        // Keys count data columns from 1; adding firstCol - 1 turns them into grid indexes. With
        // one fixed column, key 1 becomes grid column 1 and key 2 grid column 2.
        for (int& key : keys) key += firstCol - 1;
        grid.SortByColumns(keys, !options->Descending);
        const bool quiet = sheet.ReportPrompts("sort", err);
        for (std::size_t line = 0; line < table.Lines().size(); ++line)
            PrintTableLine(grid, static_cast<int>(line), table.Width(), out);
        // The sorted table is printed even when a formula failed or a prompt was reported; either
        // one only turns the exit status into failure.
        return entered && quiet ? ExitOk : ExitFailure;
    } catch (const EGdError& error) {
        err << "velacli: sort: " << error.what() << '\n';
        return ExitFailure;
    }
}
