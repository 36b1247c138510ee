// velacli cat: prints the cells of a workbook as tab-separated text. Workbooks are printed through
// sheets (VelaCat.cpp), as a user sees them; an XLS workbook's stored values (--raw), decoded
// formulas (--formulas) and formula check are printed here from the file's model: one line per
// row from the first row to the last used one, one field per column from A to the last used
// column. A field holding a tab, a line break or a double quote is quoted, its double quotes
// doubled, so every line of the output is one row.
#include "cli/CatOutput.h"
#include "cli/CliCommand.h"
#include "cli/CliProgress.h"
#include "cli/CliWorkbook.h"

#include "core/GdCellNames.h"
#include "io/GdGridFileRead.h"
#include "io/VlGridExcelRW.h"
#include "io/VlWorkBooks.h"
#include "io/VlXlsFormulaCheck.h"
#include "io/VlXlsFormulas.h"
#include "platform/TextCodec.h"
#include "platform/headless/FixedTextMetrics.h"

#include <charconv>
#include <fstream>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Files named .vela hold native workbooks. ".csv" names hold a native workbook or text, so their
// first bytes decide: text goes to the XLS reader, which refuses it clearly.
bool IsNativeWorkbook(const std::string& path)
{
    if (!IsVelaFileName(path)) return false;
    if (ExtensionOf(path) != "csv") return true;
    std::uint8_t head[8] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return true; // the native reader reports what is wrong with the file
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return LooksLikeWorkbookFile({head, static_cast<std::size_t>(in.gcount())});
}

bool ParseOptions(std::span<const std::string_view> args, TCatOptions& options, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--raw") {
            options.Raw = true;
        } else if (arg == "--formulas") {
            options.Formulas = true;
        } else if (arg == "--check-formulas") {
            options.CheckFormulas = true;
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
    if (options.File.empty()) err << "usage: velacli cat FILE [--sheet N] [--raw] [--formulas | --check-formulas]\n";
    return !options.File.empty();
}

// The shared strings in UTF-8, converted once each, side by side in one buffer.
class TSharedUtf8 {
public:
    explicit TSharedUtf8(const TShareStrList& strings)
    {
        FEnds.reserve(strings.Count());
        for (std::uint32_t i = 0; i < strings.Count(); ++i) {
            FText += WideToUtf8(strings.Find(i)->Text);
            FEnds.push_back(FText.size());
        }
    }
    // The string at index; nothing when the index is outside the list.
    std::optional<std::string_view> Find(std::uint32_t index) const
    {
        if (index >= FEnds.size()) return std::nullopt;
        const std::size_t begin = index == 0 ? 0 : FEnds[index - 1];
        return std::string_view(FText).substr(begin, FEnds[index] - begin);
    }

private:
    std::string FText;
    std::vector<std::size_t> FEnds;
};

// Writes the sheets' text through one large buffer.
class TSheetPrinter {
public:
    TSheetPrinter(const TXlsWorkbook& book, bool formulas, std::ostream& out)
        : FBook(book), FFormulas(formulas), FOut(out), FShared(book.Globals.SharedStrings)
    {
        FBuffer.reserve(BufferSize + 4096);
    }
    ~TSheetPrinter() { Flush(); }
    TSheetPrinter(const TSheetPrinter&) = delete;
    TSheetPrinter& operator=(const TSheetPrinter&) = delete;

    void Print(const TXlsWorkSheet& sheet);

private:
    static constexpr std::size_t BufferSize = std::size_t(1) << 20;

    void AppendCell(const TXlsWorkSheet& sheet, const TCellRecord& cell);
    void Flush()
    {
        if (FOut) FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
        FBuffer.clear();
    }

    const TXlsWorkbook& FBook;
    bool FFormulas;
    std::ostream& FOut;
    std::string FBuffer;
    TSharedUtf8 FShared;
    WideString FNumberText;
};

// The raw value: Booleans as 1 and 0, as the file's own Boolean cells read.
void TSheetPrinter::AppendCell(const TXlsWorkSheet& sheet, const TCellRecord& cell)
{
    if (FFormulas && cell.IsFormula()) {
        const TDecodedFormula decoded = DecodeCellFormula(FBook, sheet, static_cast<const TFormulaRecord&>(cell));
        if (decoded.Complete) return AppendField(FBuffer, WideToUtf8(u"=" + decoded.Text));
    }
    if (cell.Kind() == xrLabelSST) {
        if (const auto text = FShared.Find(static_cast<const TLabelSSTRecord&>(cell).StringIndex())) AppendField(FBuffer, *text);
        return;
    }
    const TXlsValue value = cell.GetValue();
    if (const bool* boolean = std::get_if<bool>(&value)) {
        FBuffer += *boolean ? '1' : '0';
    } else if (const double* number = std::get_if<double>(&value)) {
        AppendNumber(FBuffer, *number, FNumberText);
    } else if (const WideString* text = std::get_if<WideString>(&value)) {
        AppendField(FBuffer, WideToUtf8(*text));
    }
}

// Blank cells carry only a format: they do not widen the printed area.
bool HasContent(const TCellRecord& cell) { return cell.Kind() != xrBlank; }

void TSheetPrinter::Print(const TXlsWorkSheet& sheet)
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
    auto rowIt = sheet.Cells.Rows().begin();
    for (int r = 0; r <= lastRow && FOut; ++r) {
        const bool hasRow = rowIt != sheet.Cells.Rows().end() && rowIt->Row == r;
        auto cellIt = hasRow ? rowIt->Cells.begin() : decltype(rowIt->Cells.begin()){};
        for (int c = 0; c <= lastCol; ++c) {
            if (c > 0) FBuffer += '\t';
            while (hasRow && cellIt != rowIt->Cells.end() && (*cellIt)->Col() < c) ++cellIt;
            if (hasRow && cellIt != rowIt->Cells.end() && (*cellIt)->Col() == c) {
                AppendCell(sheet, **cellIt);
                ++cellIt;
            }
        }
        if (hasRow) ++rowIt;
        FBuffer += '\n';
        if (FBuffer.size() >= BufferSize) Flush();
    }
}

// Prints each formula whose recalculated result differs from the stored one; exit status 1 when
// there is any.
int PrintFormulaCheck(const TXlsWorkbook& book, const TCatOptions& options, std::ostream& out, std::ostream& err)
{
    const TGdFixedTextMetrics metrics;
    const TXlsFormulaCheck check = CheckXlsFormulas(book, metrics);
    for (const TXlsFormulaMismatch& mismatch : check.Mismatches) {
        if (options.Sheet != 0 && static_cast<int>(mismatch.Sheet) + 1 != options.Sheet) continue;
        std::string line = WideToUtf8(book.Sheets[mismatch.Sheet]->Name) + "!" + CellName(mismatch.Col + 1, mismatch.Row + 1);
        for (const WideString* field : {&mismatch.Formula, &mismatch.Cached, &mismatch.Recalculated}) {
            line += '\t';
            AppendField(line, WideToUtf8(*field));
        }
        out << line << '\n';
    }
    err << "velacli: cat: " << options.File << ": 检查了 " << check.Checked << " 个公式, " << check.Mismatches.size()
        << " 个结果与文件中的不同";
    if (check.Undecoded > 0) err << ", " << check.Undecoded << " 个公式无法解码";
    err << '\n';
    return check.Mismatches.empty() ? ExitOk : ExitFailure;
}

} // namespace

int RunCatCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    TCatOptions options;
    if (!ParseOptions(args, options, err)) return ExitUsage;
    if (IsNativeWorkbook(options.File)) {
        if (!options.CheckFormulas) return PrintVelaWorkbook(options, out, err);
        err << "velacli: cat: --check-formulas reads .xls workbooks only\n";
        return ExitUsage;
    }
    if (!options.Raw && !options.Formulas && !options.CheckFormulas) return PrintWorkbookSheets(options, LoadXlsWorkbook, out, err);
    const TGdFixedTextMetrics metrics;
    TVlWorkbook workbook(metrics);
    try {
        workbook.LoadFromFile(options.File, &CliProgress());
    } catch (const std::bad_alloc&) {
        err << "velacli: cat: " << options.File << ": 内存不足: 文件太大, 无法读入内存\n";
        return ExitFailure;
    } catch (const EGdError& error) {
        err << "velacli: cat: " << options.File << ": " << error.what() << '\n';
        return ExitFailure;
    }
    const TXlsWorkbook& book = workbook.Model();
    if (options.Sheet > static_cast<int>(book.Sheets.size())) {
        err << "velacli: cat: " << options.File << " 只有 " << book.Sheets.size() << " 个工作表\n";
        return ExitFailure;
    }
    if (book.SkippedCellRecords > 0)
        err << "velacli: cat: " << options.File << ": 跳过了 " << book.SkippedCellRecords << " 个无法识别的单元格记录\n";
    if (options.CheckFormulas) return PrintFormulaCheck(book, options, out, err);
    TSheetPrinter printer(book, options.Formulas, out);
    for (std::size_t i = 0; i < book.Sheets.size(); ++i)
        if (options.Sheet == 0 || static_cast<int>(i) + 1 == options.Sheet) printer.Print(*book.Sheets[i]);
    return ExitOk;
}
