// Reads arbitrary bytes as a BIFF8 workbook stream, then every cell's value and formula text.
#include "io/VlXlsClasses.h"
#include "io/VlXlsFormulas.h"
#include "platform/headless/FixedTextMetrics.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TGdFixedTextMetrics metrics;
    TXlsWorkbook book(metrics);
    try {
        // A stream refused with EXlsError ends the run as a pass. Other exceptions escape to the
        // fuzzer.
        book.LoadFromStream(std::span(data, size));
    } catch (const EXlsError&) {
        return 0;
    }
    for (const auto& sheet : book.Sheets) {
        (void)sheet->UsedRange();
        // Every cell in every row is read as text, and formula records are also decoded against
        // the book and their sheet.
        for (const TXlsCells::TRow& row : sheet->Cells.Rows()) {
            for (const auto& cell : row.Cells) {
                (void)cell->AsText();
                if (const auto* formula = dynamic_cast<const TFormulaRecord*>(cell))
                    (void)DecodeCellFormula(book, *sheet, *formula);
                // The XF index comes from the file and may match no XF record. The lookups go on
                // only when XF returns a record, and they use the font, format and colour indices
                // that record holds.
                if (const TXFRecord* xf = book.Globals.XF(cell->XF())) {
                    (void)book.Globals.Font(xf->FontIndex());
                    (void)book.Globals.FormatString(xf->FormatIndex());
                    (void)book.Globals.PaletteColor(xf->PatternColor());
                }
            }
        }
    }
    return 0;
}
