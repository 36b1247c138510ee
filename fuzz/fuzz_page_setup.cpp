// Builds a page setup from arbitrary bytes (as a file could hold it: any zoom, counts, title
// and header positions, millimetres), paginates a small sheet with it and prints the pages on
// the recording printer. A setup may be refused with a message; nothing may crash, hang,
// overflow or allocate without bound.
#include "cells/GdDataGrid.h"
#include "cells/GdPageSetup.h"
#include "platform/GdError.h"
#include "platform/GdLocale.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingPrinter.h"
#include "platform/headless/ScriptedPrompts.h"
#include "print/GdPaginate.h"
#include "print/GdPrintReport.h"
#include "print/GdPrnPrinter.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Takes values from the input's bytes, zeros once they run out.
class TByteSource {
public:
    // The input is not copied, and FUsed counts the bytes taken so far. It never passes FSize, so
    // FSize - FUsed cannot wrap.
    TByteSource(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    template <typename T>
    T Take()
    {
        T value{};
        // The bytes left, capped at sizeof(T). With 3 bytes left and T = int, the int's first
        // three bytes come from the input and the fourth stays zero. Once the input is used up, n
        // is 0 and the value is all zeros.
        const std::size_t n = std::min(sizeof(T), FSize - FUsed);
        if (n > 0) std::memcpy(&value, FData + FUsed, n);
        FUsed += n;
        return value;
    }
    bool Flag() { return (Take<std::uint8_t>() & 1) != 0; }
    WideString Text()
    {
        WideString text;
        // The length is the first byte mod 24, so 0 to 23 code units, which bounds allocation.
        // Each unit is any 16-bit value.
        for (int n = Take<std::uint8_t>() % 24; n > 0; --n) text += static_cast<char16_t>(Take<std::uint16_t>());
        return text;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FUsed = 0;
};

void FillColontitles(TGdPageColontitles& Cells, TByteSource& Bytes)
{
    // At most 4 entries per list. Column, row and height are raw ints, so they may be negative or
    // huge.
    for (int n = Bytes.Take<std::uint8_t>() % 5; n > 0; --n) {
        TGdPageColontitle& cell = Cells.Add();
        cell.SetCaption(Bytes.Text());
        cell.SetCol(Bytes.Take<int>());
        cell.SetRow(Bytes.Take<int>());
        cell.SetHeight(Bytes.Take<int>());
        cell.SetPrintOnAllPages(Bytes.Flag());
    }
}

void FillSetup(TGdCustomPageSetup& Setup, TByteSource& Bytes)
{
    // The order of the Take calls fixes which bytes of the input feed which setting. Reordering
    // them changes what every stored corpus input means.
    Setup.SetZoom(Bytes.Take<int>());
    Setup.SetPageRowCount(Bytes.Take<int>());
    Setup.SetPageColCount(Bytes.Take<int>());
    Setup.SetPaperSize(Bytes.Take<int>());
    Setup.SetPaperWidthMM(Bytes.Take<double>());
    Setup.SetPaperHeightMM(Bytes.Take<double>());
    Setup.SetGridLineTwips(Bytes.Take<int>());
    Setup.SetStartPageNumber(Bytes.Take<int>());
    Setup.SetOrientation(Bytes.Flag() ? TGdPrinterOrientation::poLandscape : TGdPrinterOrientation::poPortrait);
    Setup.SetCenterHorzAlign(Bytes.Flag());
    Setup.SetCenterVertAlign(Bytes.Flag());
    Setup.SetIsPrintGridLines(Bytes.Flag());
    Setup.SetIsPrintGridBorders(Bytes.Flag());
    Setup.SetIsFitGridToPageWidth(Bytes.Flag());
    Setup.SetIsExtendGridToPageHeidht(Bytes.Flag());
    Setup.SetIsAutoPageHeight(Bytes.Flag());
    Setup.SetPrintHiddenCells(Bytes.Flag());
    Setup.SetUseStartPageNumber(Bytes.Flag());
    // One double per margin, taken in index order from 0 to Count - 1.
    for (std::size_t i = 0; i < TGdPageMargins::Count; ++i)
        Setup.GetMargins().Set(static_cast<TGdMarginIndex>(i), Bytes.Take<double>());
    TGdPrintGridRange& range = Setup.GetPrintBounds();
    range.IsPrintAll = Bytes.Flag();
    // Twelve raw ints fill the print range and its title rows and columns, in this order, whatever
    // IsPrintAll says.
    for (int* value : {&range.TopRow, &range.LeftCol, &range.RowCount, &range.ColCount, &range.TopTitleRow,
                       &range.TopTitleRowCount, &range.BottomTitleRow, &range.BottomTitleRowCount, &range.LeftTitleCol,
                       &range.LeftTitleColCount, &range.RightTitleCol, &range.RightTitleColCount})
        *value = Bytes.Take<int>();
    FillColontitles(Setup.GetPageHeader(), Bytes);
    FillColontitles(Setup.GetPageFooter(), Bytes);
    // At most 2 report titles.
    for (int n = Bytes.Take<std::uint8_t>() % 3; n > 0; --n) {
        TGdReportTitle& title = Setup.GetReportTitles().Add();
        title.SetCaption(Bytes.Text());
        title.SetHeight(Bytes.Take<int>());
        title.SetPrintOnAllPages(Bytes.Flag());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and shared by every run.
    static const TGdFixedTextMetrics metrics;
    TScriptedPrompts prompts;
    TGdFormulaCalcGraph graph;
    const auto sheet = MakeSheet(graph, {&prompts, nullptr, &metrics});
    sheet->SetColCount(12);
    sheet->SetRowCount(60);
    // Rows 1, 8, ..., 57 and columns 1, 4, 7 and 10 each get "12.5", which fills 36 cells.
    for (int row = 1; row < 60; row += 7)
        for (int col = 1; col < 12; col += 3) sheet->Cells(col, row).SetEditText(u"12.5");
    // A merged range and a hidden row give pagination spans and skipped rows to deal with.
    sheet->MergeCells({2, 3, 5, 20});
    sheet->SetRowVisible(9, false);

    TByteSource bytes(data, size);
    TGdCustomPageSetup& setup = sheet->GetPageSetup();
    FillSetup(setup, bytes);
    // Taken after all the setup bytes, so the resolution is 24 to 279. It is 24 when the input ran
    // out.
    const int ppi = 24 + bytes.Take<std::uint8_t>();
    TGdRecordingPrinter printer(ppi, ppi);
    TGdPrintReport report(*sheet, setup);
    // A setup refused with EGdError counts as a pass. Any other exception leaves the function and
    // reaches the fuzzer.
    try {
        BuildReport(report, printer);
    } catch (const EGdError&) {
        return 0;
    }
    if (report.PageCount() > 10000) std::abort(); // a small sheet never makes that many pages
    const TManualClock clock(46000);
    TGdPrnPrinter output(report, printer, clock, TGdLocale::ChineseSimplified());
    output.PrintPages(0, 3);
    return 0;
}
