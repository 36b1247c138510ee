/*
 * Turns a cell's value into display or edit text, and takes typed or committed text back into the
 * value. Reading goes through GetTextEx: it formats the value with the effective number format,
 * then lets the grid's wide or narrow get-text event rewrite the result. Writing goes through
 * AssignText: it runs the changing and set-text events, sends a leading "=" to a formula when
 * formulas are supported and stores any other text through StoreText. It then fires the changed
 * event, repaints and asks the grid to adjust the row height.
 */
#include "grid/GXGrid.h"

#include "core/GdTypedText.h"
#include "grid/model/GdValueText.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace {

// The built-in text format ("@"): typed input is kept as text.
constexpr std::uint16_t TextFormatIndex = 49;

} // namespace

void TGdCell::GetTextEx(bool Display, TColor& Color, WideString& Text) const
{
    TGdCustomGrid& grid = GetGrid();
    const WideString format = EffectiveStyle(TGdStyleGroup::sgNumberFormat).GetFormatString();
    if (Display) {
        TGdDisplayOptions options;
        options.NumberFormat = format;
        options.Locale = &grid.GetLocale();
        options.DontShowZero = grid.GetDontShowZero();
        options.AutoCalculate = grid.GetOptionsEx().Contains(goxAutoCalculate);
        // The hook is installed only when the grid has a handler; it returns true when the handler
        // leaves useDefault false, so the handler's text is the one shown.
        if (grid.OnFormatNumber)
            options.OnFormatNumber = [this, &grid](WideString& shown) {
                bool useDefault = false;
                // The handler takes a mutable cell, so the const of this method is cast away here.
                grid.OnFormatNumber(grid, const_cast<TGdCell&>(*this), shown, useDefault);
                return !useDefault;
            };
        TGdFormattedValue shown = ValueDisplayText(*this, options);
        Text = std::move(shown.Text);
        // Color stays as the caller passed it unless the format names a colour.
        if (shown.Color) Color = *shown.Color;
    } else {
        Text = ValueEditText(*this, format, grid.GetLocale());
    }
    const TGdCellCoord coord{FCol, GetRow()};
    // The wide handler wins; the narrow one runs only when no wide handler is set, and the text
    // passes through UTF-8 both ways.
    if (grid.OnGetCellTextW) {
        grid.OnGetCellTextW(grid, coord, Text, Display);
    } else if (grid.OnGetCellText) {
        std::string narrow = WideToUtf8(Text);
        grid.OnGetCellText(grid, coord, narrow, Display);
        Text = Utf8ToWide(narrow);
    }
}

WideString TGdCell::GetText() const
{
    // The font colour only seeds the output parameter; GetText returns just the text, so any
    // format colour is dropped.
    TColor color = GetFont().GetColor();
    WideString text;
    GetTextEx(true, color, text);
    return text;
}

void TGdCell::SetText(WideStringView Text)
{
    if (CanModify()) AssignText(Text, true);
}

WideString TGdCell::GetEditText() const
{
    TColor color = GetFont().GetColor();
    WideString text;
    GetTextEx(false, color, text);
    return text;
}

void TGdCell::SetEditText(WideStringView Text)
{
    if (CanEdit()) AssignText(Text, false);
}

void TGdCell::AssignText(WideStringView Text, bool FromText)
{
    TGdCustomGrid& grid = GetGrid();
    const TGdCellCoord coord{FCol, GetRow()};
    WideString text(Text);
    // While the grid is updating, every event is skipped and the text is stored as given.
    if (!grid.IsUpdating()) {
        bool accept = true;
        if (grid.OnCellTextChangingW) {
            grid.OnCellTextChangingW(grid, coord, text, accept);
        } else if (grid.OnCellTextChanging) {
            std::string narrow = WideToUtf8(text);
            grid.OnCellTextChanging(grid, coord, narrow, accept);
            text = Utf8ToWide(narrow);
        }
        // A changing handler can veto: then nothing is stored, no event fires and nothing
        // repaints.
        if (!accept) return;
        // While loading, only the set-text events are skipped; the changing event above has
        // already run.
        if (!grid.IsLoading()) {
            if (grid.OnSetCellTextW) {
                grid.OnSetCellTextW(grid, coord, text, FromText);
            } else if (grid.OnSetCellText) {
                std::string narrow = WideToUtf8(text);
                grid.OnSetCellText(grid, coord, narrow, FromText);
                text = Utf8ToWide(narrow);
            }
        }
    }
    // Only an editor commit (FromText false) whose text holds a carriage return switches the cell
    // to wrapping.
    const bool wrapLines = !FromText && text.find(u'\r') != WideString::npos;
    if (grid.GetOptionsEx().Contains(goxSupportFormula)) {
        // A lone "=" has size 1 and is stored as text; "=A1" becomes the formula "A1".
        if (text.size() >= 2 && text.front() == u'=')
            SetFormula(WideStringView(text).substr(1));
        else
            StoreText(text);
        if (wrapLines) WrapForLineBreaks();
    } else {
        if (wrapLines) WrapForLineBreaks();
        StoreText(text);
    }
    NotifyTextChanged();
    Invalidate();
    // Merged cells do not request a row-height adjustment.
    if (!IsUnited()) grid.RequestAdjustRowHeight(GetRow());
}

bool TGdCell::IsWrapText() const
{
    return GetGrid().GetOptionsEx().Contains(goWrapText) || EffectiveStyle(TGdStyleGroup::sgAlignment).WrapText();
}

void TGdCell::StoreText(WideStringView Text)
{
    TGdCustomGrid& grid = GetGrid();
    // With goCellNotMaintainData, text for rows below the fixed rows is dropped silently; header
    // rows still store it.
    if (grid.GetOptions().Contains(goCellNotMaintainData) && GetRow() >= grid.GetFixedRowCount()) return;
    if (Text.empty()) {
        ClearValueAndNotify();
        return;
    }
    // String grids and cells in the text format keep the text verbatim, with no number or date
    // recognition.
    if (grid.GetOptionsEx().Contains(goxStringGrid) ||
        EffectiveStyle(TGdStyleGroup::sgNumberFormat).GetFormatIndex() == TextFormatIndex) {
        SetAsWideString(Text);
        return;
    }
    // Without a clock, the date context passed to recognition is NaN rather than a real day.
    const TDateTime today = grid.GetClock() ? grid.GetClock()->Today() : std::nan("");
    const TGdTypedValue typed =
        RecogniseTypedText(Text, {grid.GetLocale(), today, FormatTraits(GetStyle().GetFormatString())});
    // When the recognised text carries a number format, the own style takes it before the value is
    // assigned, so the new value shows in that format.
    if (!typed.NumberFormat.empty())
        ChangeStyle([&typed](TGdGridStyle& style) { style.SetFormatString(typed.NumberFormat); });
    AssignTypedValue(typed);
}

// A text with line breaks committed by the editor wraps; a cell without its own horizontal
// alignment takes its column's.
void TGdCell::WrapForLineBreaks()
{
    const TGdGridColumn* column = GetGrid().FindColumn(FCol);
    const TGdGridStyle* columnStyle = column ? column->FindStyle() : nullptr;
    // Without a column style, the default style's alignment is used.
    const TGdGridHorzAlign columnAlign = (columnStyle ? *columnStyle : DefaultStyle()).GetHorzAlign();
    ChangeStyle([columnAlign](TGdGridStyle& style) {
        style.SetWrapText(true);
        // Only a general alignment is replaced, so an explicit own alignment survives.
        if (style.GetHorzAlign() == TGdGridHorzAlign::haGeneral) style.SetHorzAlign(columnAlign);
    });
}

void TGdCell::NotifyTextChanged()
{
    TGdCustomGrid& grid = GetGrid();
    if (grid.OnCellTextChanged) grid.OnCellTextChanged(*this, FCol, GetRow());
}
