// velacli cat: prints the cells of an XLS workbook as tab-separated text, one line per row from
// the first row to the last used one, one field per column from A to the last used column.
#include "cli/CliCommand.h"

#include "io/VlWorkBooks.h"
#include "io/VlXlsFormulas.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"

#include <charconv>
#include <ostream>
#include <string>

namespace {

struct TCatOptions {
    std::string File;
    int Sheet = 0; // 1-based; 0 = every sheet
    bool Formulas = false;
};

bool ParseOptions(std::span<const std::string_view> args, TCatOptions& options, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--raw") continue; // stored values are the only form for now
        if (arg == "--formulas") {
            options.Formulas = true;
        } else if (arg == "--sheet") {
            const std::string_view value = i + 1 < args.size() ? args[++i] : std::string_view();
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.Sheet);
            if (error != std::errc() || end != value.data() + value.size() || options.Sheet < 1) {
                err << "velacli: cat: --sheet needs a sheet number counting from 1\n";
                return false;
            }
        } else if (options.File.empty() && !arg.starts_with("--")) {
            options.File = arg;
        } else {
            err << "velacli: cat: unexpected argument '" << arg << "'\n";
            return false;
        }
    }
    if (options.File.empty()) err << "usage: velacli cat FILE [--sheet N] [--raw] [--formulas]\n";
    return !options.File.empty();
}

// The raw value: Booleans as 1 and 0, as the file's own Boolean cells read.
WideString CellText(const TXlsWorkbook& book, const TXlsWorkSheet& sheet, const TCellRecord& cell, bool formulas)
{
    if (formulas && cell.IsFormula()) {
        const TDecodedFormula decoded = DecodeCellFormula(book, sheet, static_cast<const TFormulaRecord&>(cell));
        if (decoded.Complete) return u"=" + decoded.Text;
    }
    const TXlsValue value = cell.GetValue();
    if (const bool* boolean = std::get_if<bool>(&value)) return *boolean ? u"1" : u"0";
    return cell.AsText();
}

// Blank cells carry only a format: they do not widen the printed area.
bool HasContent(const TCellRecord& cell) { return cell.Kind() != xrBlank; }

void PrintSheet(const TXlsWorkbook& book, const TXlsWorkSheet& sheet, bool formulas, std::ostream& out)
{
    // Only the cells decide how far the text goes: DIMENSIONS may claim more than is there.
    int lastCol = -1;
    int lastRow = -1;
    for (const TXlsCells::TRow& row : sheet.Cells.Rows()) {
        for (const auto& cell : row.Cells) {
            if (!HasContent(*cell)) continue;
            lastCol = std::max(lastCol, static_cast<int>(cell->Col()));
            lastRow = row.Row;
        }
    }
    if (lastCol < 0) return;
    auto rowIt = sheet.Cells.Rows().begin();
    std::string line;
    for (int r = 0; r <= lastRow; ++r) {
        line.clear();
        const bool hasRow = rowIt != sheet.Cells.Rows().end() && rowIt->Row == r;
        auto cellIt = hasRow ? rowIt->Cells.begin() : decltype(rowIt->Cells.begin()){};
        for (int c = 0; c <= lastCol; ++c) {
            if (c > 0) line += '\t';
            while (hasRow && cellIt != rowIt->Cells.end() && (*cellIt)->Col() < c) ++cellIt;
            if (hasRow && cellIt != rowIt->Cells.end() && (*cellIt)->Col() == c) {
                line += WideToUtf8(CellText(book, sheet, **cellIt, formulas));
                ++cellIt;
            }
        }
        if (hasRow) ++rowIt;
        line += '\n';
        out << line;
    }
}

} // namespace

int RunCatCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    TCatOptions options;
    if (!ParseOptions(args, options, err)) return ExitUsage;
    const TGdFixedTextMetrics metrics;
    TVlWorkbook workbook(metrics);
    try {
        workbook.LoadFromFile(options.File);
    } catch (const EGdError& error) {
        err << "velacli: cat: " << options.File << ": " << error.what() << '\n';
        return ExitFailure;
    }
    const TXlsWorkbook& book = workbook.Model();
    if (options.Sheet > static_cast<int>(book.Sheets.size())) {
        err << "velacli: cat: " << options.File << " has " << book.Sheets.size() << " sheet(s)\n";
        return ExitFailure;
    }
    for (std::size_t i = 0; i < book.Sheets.size(); ++i)
        if (options.Sheet == 0 || static_cast<int>(i) + 1 == options.Sheet)
            PrintSheet(book, *book.Sheets[i], options.Formulas, out);
    return ExitOk;
}
