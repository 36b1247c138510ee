// velacli cat through sheets (native workbooks, and XLS ones unless raw values are asked for): the
// file is loaded as the application loads it and each
// sheet's data cells are printed, one line per row from the first data row to the last one with
// content, one field per column from the first data column to the last one with content.
#include "cli/CatOutput.h"
#include "cli/CliCommand.h"
#include "cli/CliWorkbook.h"

#include "io/GdGridFile.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <new>
#include <ostream>

namespace {

// Gathers the output of every printed sheet in one string and writes it to the stream in blocks of
// about BufferSize. Whatever is left is flushed when the printer is destroyed.
class TGridPrinter {
public:
    // Reserves a full block and 4096 bytes more, since the buffer is flushed only after the row
    // that reaches BufferSize has been appended.
    TGridPrinter(const TCatOptions& Options, std::ostream& Out) : FOptions(Options), FOut(Out) { FBuffer.reserve(BufferSize + 4096); }
    ~TGridPrinter() { Flush(); }
    TGridPrinter(const TGridPrinter&) = delete;
    TGridPrinter& operator=(const TGridPrinter&) = delete;

    void Print(const TGdCustomGrid& Grid);

private:
    static constexpr std::size_t BufferSize = std::size_t(1) << 20;

    void AppendCell(const TGdCell& Cell);
    void Flush()
    {
        // Once the stream has failed nothing more is written, but the buffer is still cleared.
        if (FOut) FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
        FBuffer.clear();
    }

    const TCatOptions& FOptions;
    std::ostream& FOut;
    std::string FBuffer;
    WideString FScratch;
    std::string FUtf8; // one field's text, its room kept from cell to cell
};

void TGridPrinter::AppendCell(const TGdCell& Cell)
{
    // The order of tests decides what a cell prints. With Formulas, a formula cell gives "=" and
    // its formula. With Raw, a number gives the number and a string cell its stored text.
    // Otherwise the display text is printed.
    if (FOptions.Formulas && Cell.IsFormula()) return AppendField(FBuffer, WideToUtf8(u"=" + Cell.GetFormula()));
    double number = 0;
    if (FOptions.Raw && Cell.TryGetNumber(number)) return AppendNumber(FBuffer, number, FScratch);
    FUtf8.clear();
    if (FOptions.Raw && Cell.GetValueType() == zvtString)
        AppendWideAsUtf8(FUtf8, Cell.GetStoredText());
    else
        AppendWideAsUtf8(FUtf8, Cell.GetText());
    AppendField(FBuffer, FUtf8);
}

void TGridPrinter::Print(const TGdCustomGrid& Grid)
{
    const int firstCol = Grid.GetFixedColCount();
    const int firstRow = Grid.GetFixedRowCount();
    // lastCol and lastRow start one before the first data column and row, so a sheet with no
    // content prints no lines at all.
    int lastCol = firstCol - 1;
    int lastRow = firstRow - 1;
    const TCells& store = Grid.GetCellStore();
    store.ForEachIn(firstCol, firstRow, Grid.GetColCount() - 1, Grid.GetRowCount() - 1, [&](const TGdCell& cell) {
        if (cell.GetValueType() == zvtNull) return;
        lastCol = std::max(lastCol, cell.GetCol());
        lastRow = std::max(lastRow, cell.GetRow());
    });
    // Rows and columns inside the extent print even when empty: with content only in the third
    // data column, each row has three fields and two tabs.
    for (int row = firstRow; row <= lastRow && FOut; ++row) {
        const TGxGridRow* cells = store.Get(row);
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col > firstCol) FBuffer += '\t';
            if (const TGdCell* cell = cells ? cells->Get(col) : nullptr; cell && cell->GetValueType() != zvtNull) AppendCell(*cell);
        }
        FBuffer += '\n';
        // The buffer is written only at row ends, so each write ends with a whole line.
        if (FBuffer.size() >= BufferSize) Flush();
    }
}

} // namespace

int PrintVelaWorkbook(const TCatOptions& Options, std::ostream& Out, std::ostream& Err)
{
    return PrintWorkbookSheets(
        Options, [](TVelaSheetControl& Control, const std::string& Path) { LoadSheetControlFromFile(Control, Path); }, Out, Err);
}

int PrintWorkbookSheets(const TCatOptions& Options, void (*Load)(TVelaSheetControl& Control, const std::string& Path),
                        std::ostream& Out, std::ostream& Err)
{
    TCliWorkbook book;
    try {
        Load(book.Control(), Options.File);
    } catch (const std::bad_alloc&) {
        Err << "velacli: cat: " << Options.File << ": 内存不足: 文件太大, 无法读入内存\n";
        return ExitFailure;
    } catch (const EGdError& error) {
        Err << "velacli: cat: " << Options.File << ": " << error.what() << '\n';
        return ExitFailure;
    }
    const TVelaSheetControl& control = book.Control();
    // Options.Sheet counts from 1 and 0 selects every sheet; a 0 passes this check and prints each
    // sheet in order.
    if (Options.Sheet > control.SheetCount()) {
        Err << "velacli: cat: " << Options.File << " 只有 " << control.SheetCount() << " 个工作表\n";
        return ExitFailure;
    }
    TGridPrinter printer(Options, Out);
    for (int i = 0; i < control.SheetCount(); ++i)
        if (Options.Sheet == 0 || i + 1 == Options.Sheet) printer.Print(control.Sheets(i));
    return ExitOk;
}
