/*
 * Captures a cell's value into a holder chosen by its value type, and later writes it back onto a
 * cell. CaptureCellValue picks the holder and, when asked for format, adds the style, font and
 * settings. ApplyTo writes the style and font, then the settings, then the value through the
 * subclass's ApplyValue. The paste mode, fixed at capture, decides which of format and value a
 * holder carries.
 */
#include "history/GdCellValueHolder.h"

#include "grid/GXGrid.h"
#include "platform/GdError.h"

void TGdCellValueHolder::KeepFormat(const TGdGridStyle& Style, bool KeepFont, const std::optional<TGdFont>& Font)
{
    // Modes without formats ignore this call, so callers can ask for format without checking the
    // mode.
    if (!PasteCarriesFormat(FMode)) return;
    FStyle = std::make_unique<TGdGridStyle>(Style);
    FKeepsFont = KeepFont;
    FFont = Font;
}

void TGdCellValueHolder::ApplyTo(TGdCell& Cell) const
{
    if (FStyle) {
        Cell.SetStyle(*FStyle);
        if (FKeepsFont) {
            // An empty kept font means the cell followed the grid's font, so the cell is set back
            // to following it.
            if (FFont)
                Cell.SetFont(*FFont);
            else
                Cell.SetParentFont(true);
        }
    }
    if (FSettings) Cell.ApplySettings(*FSettings);
    if (PasteCarriesValue(FMode)) ApplyValue(Cell);
}

void TGdCellNullValueHolder::ApplyValue(TGdCell& Cell) const
{
    // A cell that is already empty is left alone, so no change is signalled for it.
    if (Cell.GetValueType() != zvtNull) Cell.ClearValueAndNotify();
}

void TGdCellNumberValueHolder::ApplyValue(TGdCell& Cell) const { Cell.SetAsFloat(FNumber); }

void TGdCellIntegerValueHolder::ApplyValue(TGdCell& Cell) const { Cell.SetAsInteger(FNumber); }

void TGdCellStringValueHolder::ApplyValue(TGdCell& Cell) const { Cell.SetAsWideString(FText); }

void TGdCellFormulaValueHolder::ApplyValue(TGdCell& Cell) const
{
    // The source position lets relative references shift to this cell. The flag is false while the
    // grid is in an update.
    Cell.SetFormulaEx(FText, FSourceCol, !Cell.GetGrid().IsUpdating(), FSourceRow);
}

namespace {

// A formula's current result as a constant.
std::unique_ptr<TGdCellValueHolder> CaptureResult(const TGdCell& Cell, TGdGridPasteMode Mode)
{
    const TGdVariant result = Cell.GetResult();
    switch (result.Type()) {
    case TGdVarType::varDouble: return std::make_unique<TGdCellNumberValueHolder>(Mode, result.AsFloat());
    case TGdVarType::varOleStr: return std::make_unique<TGdCellStringValueHolder>(Mode, result.AsString());
    // A result of any other type becomes an empty value.
    default: return std::make_unique<TGdCellNullValueHolder>(Mode);
    }
}

} // namespace

std::unique_ptr<TGdCellValueHolder> CaptureCellValue(const TGdCell& Cell, TGdGridPasteMode Mode, bool WithFormat)
{
    std::unique_ptr<TGdCellValueHolder> holder;
    switch (Cell.GetValueType()) {
    case zvtNull: holder = std::make_unique<TGdCellNullValueHolder>(Mode); break;
    case zvtNumber: holder = std::make_unique<TGdCellNumberValueHolder>(Mode, Cell.GetAsFloat()); break;
    case zvtString: holder = std::make_unique<TGdCellStringValueHolder>(Mode, Cell.GetAsWideString()); break;
    case zvtFormula:
        // pmPasteResult keeps the formula's current result instead of its text.
        if (Mode == pmPasteResult)
            holder = CaptureResult(Cell, Mode);
        else
            holder = std::make_unique<TGdCellFormulaValueHolder>(Mode, Cell.GetFormula(), Cell.GetCol(), Cell.GetRow());
        break;
    case zvtInteger: holder = std::make_unique<TGdCellIntegerValueHolder>(Mode, Cell.GetAsInteger()); break;
    default: throw EGdError(u"not support ValueType");
    }
    if (WithFormat) {
        // The font is nullopt when the cell follows the grid's font, so writing back restores
        // following the grid instead of a fixed copy.
        const std::optional<TGdFont> font = Cell.GetParentFont() ? std::nullopt : std::optional<TGdFont>(Cell.GetFont());
        holder->KeepFormat(Cell.GetStyle(), true, font);
        if (Mode == pmPasteNormal) holder->KeepSettings(Cell.GetSettings());
    }
    return holder;
}

bool IsBlankCell(const TGdCell& Cell)
{
    return Cell.GetValueType() == zvtNull && Cell.GetStyle().IsDefault() && Cell.GetParentFont() && Cell.GetSettings().IsEmpty();
}
