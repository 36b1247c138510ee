// Filling a range from its first lines: copies of the source cells, or the series they start.
#include "grid/GXGrid.h"

#include "grid/model/GdFillSeries.h"
#include "platform/TextCodec.h"

#include <vector>

namespace {

TGdFillSource FillSourceOf(const TGdCell* Cell)
{
    // A missing cell yields a default source, so blanks still take part in series detection.
    TGdFillSource source;
    if (!Cell) return source;
    source.IsFormula = Cell->IsFormula();
    // Number is filled in only for numeric cells; text is always taken.
    if (Cell->IsNumeric()) source.Number = Cell->GetAsFloat();
    source.Text = Cell->GetText();
    return source;
}

} // namespace

void TGdCustomGrid::FillRange(const TRect& Source, const TRect& Dest, TGdGridPasteMode PasteMode, bool Ctrl)
{
    const bool down = Dest.Bottom > Source.Bottom;
    // The fill goes down when Dest reaches below Source, otherwise right; when Dest does neither,
    // nothing changes.
    if (!down && Dest.Right <= Source.Right) return;
    const int sourceLength = down ? Source.Bottom - Source.Top + 1 : Source.Right - Source.Left + 1;
    // Both lengths count from Source's first line, so k indexes source and target alike. Example:
    // Source rows 3..4 filled down to row 8 give sourceLength 2, targetLength 6, and k runs 2..5
    // over rows 5..8.
    const int targetLength = down ? Dest.Bottom - Source.Top + 1 : Dest.Right - Source.Left + 1;
    // lines is the number of parallel columns when filling down, or of rows when filling right.
    const int lines = down ? Source.Right - Source.Left + 1 : Source.Bottom - Source.Top + 1;
    const auto position = [&](int line, int k) -> TPoint {
        return down ? TPoint{Source.Left + line, Source.Top + k} : TPoint{Source.Left + k, Source.Top + line};
    };
    // A series comes from one cell with Ctrl, or from two without.
    const bool trySeries = sourceLength == (Ctrl ? 1 : 2);

    if (FCommandSink) FCommandSink->BeginCompound(*this, u"填充");
    try {
        for (int line = 0; line < lines; ++line) {
            std::vector<const TGdCell*> cells;
            for (int k = 0; k < sourceLength; ++k) {
                const TPoint at = position(line, k);
                cells.push_back(FindCell(at.X, at.Y));
            }
            std::optional<TGdFillSeries> series;
            if (trySeries) {
                std::vector<TGdFillSource> sources;
                for (const TGdCell* cell : cells) sources.push_back(FillSourceOf(cell));
                series = TGdFillSeries::Detect(sources, *FLocale);
            }
            for (int k = sourceLength; k < targetLength; ++k) {
                const TPoint at = position(line, k);
                // Without a series the source cells repeat in turn: with two of them, k = 2 takes
                // the first and k = 3 the second.
                const TGdCell* source = cells[static_cast<std::size_t>(k % sourceLength)];
                // A series that gives no text for k falls back to copying the source cell.
                if (std::optional<WideString> text = series ? series->TextAt(k, FLocale->DecimalSeparator) : std::nullopt) {
                    FillCell(at, source, *text, PasteMode);
                } else if (source) {
                    Cells(at.X, at.Y).CopyFrom(*source, PasteMode, true);
                } else if (TGdCell* target = FindCell(at.X, at.Y)) {
                    // An empty source clears the target, keeping its style only when values alone
                    // are filled.
                    target->Clear(true, PasteMode != pmPasteValue);
                }
            }
        }
    } catch (...) {
        if (FCommandSink) FCommandSink->EndCompound();
        throw;
    }
    if (FCommandSink) FCommandSink->EndCompound();
}

// One series item: only into an editable cell and with OnCompleteEdit's consent; the source
// cell's style comes along unless only values are filled.
void TGdCustomGrid::FillCell(TPoint At, const TGdCell* Source, const WideString& Text, TGdGridPasteMode PasteMode)
{
    TGdCell& target = Cells(At.X, At.Y);
    if (!target.CanEdit()) return;
    if (!AllowsCompleteEdit(At.X, At.Y, Text)) return;
    // The style is applied before the text is entered, so the text goes into an already styled
    // cell.
    if (Source && (PasteMode == pmPasteNormal || PasteMode == pmPasteStyle)) target.CopyFrom(*Source, pmPasteStyle, true);
    EnterCellText(At.X, At.Y, Text);
}
