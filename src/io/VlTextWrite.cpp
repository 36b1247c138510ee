/*
 * Turns a grid into tab-separated text and saves it: TextFileExtent finds the rectangle of cells
 * showing text, CellsAsTabText joins their display texts with tabs and CR LF through
 * QuoteTabField, and SaveToTextFile encodes the result and writes it.
 */
#include "io/VlTextWrite.h"

#include "grid/GXGrid.h"
#include "platform/GdProgress.h"
#include "platform/GdSafeFileWrite.h"
#include "platform/GdTextEncoding.h"

#include <algorithm>

WideString QuoteTabField(WideStringView Field, bool QuoteSpace)
{
    const WideStringView special = QuoteSpace ? WideStringView(u"\t\r\n\" ") : WideStringView(u"\t\r\n\"");
    if (Field.find_first_of(special) == WideStringView::npos) return WideString(Field);
    WideString quoted(1, u'"');
    for (const char16_t c : Field) {
        // Each quote is doubled inside the surrounding quotes: a"b becomes "a""b".
        if (c == u'"') quoted.push_back(u'"');
        quoted.push_back(c);
    }
    quoted.push_back(u'"');
    return quoted;
}

WideString CellsAsTabText(const TGdCustomGrid& Grid, const TRect& Cells, bool QuoteSpace, TGdProgressScope* Progress)
{
    WideString text;
    for (int row = Cells.Top; row <= Cells.Bottom; ++row) {
        if (Progress) Progress->Step();
        if (row > Cells.Top) text.append(u"\r\n");
        for (int col = Cells.Left; col <= Cells.Right; ++col) {
            if (col > Cells.Left) text.push_back(u'\t');
            // A missing cell still gets its tab, so every line carries the same number of fields.
            if (const TGdCell* cell = Grid.FindCell(col, row)) text.append(QuoteTabField(cell->GetText(), QuoteSpace));
        }
    }
    return text;
}

std::optional<TRect> TextFileExtent(const TGdCustomGrid& Grid, bool WithFixedRows, bool WithFixedCols)
{
    const int left = WithFixedCols ? 0 : Grid.GetFixedColCount();
    const int top = WithFixedRows ? 0 : Grid.GetFixedRowCount();
    int right = -1;
    int bottom = -1;
    Grid.GetCellStore().ForEachIn(left, top, Grid.GetColCount() - 1, Grid.GetRowCount() - 1, [&](const TGdCell& cell) {
        // Cells with empty text do not widen the extent; the left and top edges stay at the first
        // included column and row even when those are empty.
        if (cell.GetText().empty()) return;
        right = std::max(right, cell.GetCol());
        bottom = std::max(bottom, cell.GetRow());
    });
    if (right < 0) return std::nullopt;
    return TRect{left, top, right, bottom};
}

void SaveToTextFile(const TGdCustomGrid& Grid, const std::string& Path, bool WithFixedRows, bool WithFixedCols)
{
    const std::optional<TRect> extent = TextFileExtent(Grid, WithFixedRows, WithFixedCols);
    // Progress steps once per row; with no text at all the file is written empty.
    TGdProgressScope progress(Grid.GetProgress(), u"正在保存", extent ? extent->Bottom - extent->Top + 1 : 0);
    const WideString text = extent ? CellsAsTabText(Grid, *extent, false, &progress) : WideString();
    // A grid with no remembered encoding starts from ANSI.
    TGdTextEncoding encoding = Grid.GetTextFileEncoding().value_or(TGdTextEncoding::teAnsi);
    if (encoding == TGdTextEncoding::teAnsi && !FitsAnsi(text)) encoding = TGdTextEncoding::teUtf8Bom;
    const std::string bytes = EncodeText(text, encoding);
    SaveFileSafely(Path, [&](TGdStream& out) { out.Write(bytes.data(), bytes.size()); });
}
