/*
 * Holds the cell type page's choices between reading the selection and writing it back. Load takes
 * the type all selected positions share and the details of one cell. The setters record the user's
 * edits and set FChanged. CellType turns the entry, plus the drop-list box, back into a grid cell
 * type. Apply writes that type and its items, step and wrap option only when something changed.
 * PrepareSample shows the same choices in one cell of a separate grid. Items and Step parse the
 * stored texts the same way for Apply and PrepareSample.
 */
#include "app/GdCellTypePage.h"

#include "app/GdSelectionAttribute.h"
#include "app/GdSelectionCellType.h"
#include "app/GridHelper.h"
#include "cells/GdCheckBoxCell.h"
#include "cells/GdDataGrid.h"
#include "cells/GdSpinCells.h"
#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"
#include "core/GdVariant.h"

#include <algorithm>

namespace {

// Both combo box and drop-down list map to the combo entry; the drop-list box tells them apart.
// Types not listed map to the default entry.
TGdCellTypeEntry EntryOfType(TGdCellType Type)
{
    switch (Type) {
    case cellTextBox: return cteText;
    case cellCheckBox: return cteCheckBox;
    case cellRadioBox: return cteRadioBox;
    case cellComboBox:
    case cellDropDownList: return cteComboBox;
    case cellNumberSpin: return cteNumberSpin;
    case cellChart: return cteChart;
    case cellEllipsisBtn: return cteButton;
    case cellImageBox: return cteImage;
    case cellCalendar: return cteCalendar;
    case cellCurrency: return cteCurrency;
    default: return cteDefault;
    }
}

WideString JoinLines(const TGdCell& Cell)
{
    WideString text;
    // Items are joined with a newline and no trailing one, so Items() splits them back into the
    // same lines.
    for (int i = 0; i < Cell.GetItemCount(); ++i) text += (i > 0 ? u"\n" : u"") + Cell.GetItem(i);
    return text;
}

// Blanks are trimmed first and '.' is the decimal point. Nothing comes back when the text is not a
// number.
std::optional<double> NumberOf(WideStringView Text) { return TextToFloat(TrimBlanks(Text), u'.'); }

} // namespace

void TGdCellTypePage::Load(TGdCustomDataGrid& Sheet, TGridHelper& Helper, std::optional<bool> WrapText)
{
    // A data grid's plain cells are text boxes, the class a position without one of its own gets:
    // they read as 常规, like the positions that hold no cell yet.
    const auto type = UniformAttribute<TGdCellType>(Sheet, Helper, [](const TGdCell* cell) {
        // Text box cells and empty positions both give cellDefault, so a mix of the two still
        // counts as uniform.
        return cell && cell->GetCellType() != cellTextBox ? cell->GetCellType() : cellDefault;
    });
    FEntry = EntryOfType(type.value_or(cellDefault));
    Wrap.Load(WrapText);
    // The details come from the top-left cell of the selection's rectangle, when there is one.
    const TRect first = SelectedRanges(Sheet).back();
    const TGdCell* cell = Sheet.FindCell(first.Left, first.Top);
    // When the selected types differ or the first position holds no cell, the detail fields keep
    // their current values.
    if (!cell || !type) return;
    FDropList = *type == cellDropDownList;
    if (const auto* checkBox = dynamic_cast<const TGdCheckBoxCell*>(cell)) FCheckBoxTitle = checkBox->GetCaption();
    if (FEntry == cteRadioBox || FEntry == cteComboBox) FItemsText = JoinLines(*cell);
    if (const auto* spin = dynamic_cast<const TGdNumberSpinCell*>(cell))
        FStepText = FloatToGeneralText(static_cast<double>(spin->GetIncrement()), 7, u'.');
}

void TGdCellTypePage::SelectEntry(int Index)
{
    // The index follows the order of CellTypeCaptions, which matches the enum. Indices out of
    // range change nothing and do not mark a change.
    if (Index < 0 || static_cast<std::size_t>(Index) >= CellTypeCaptions.size()) return;
    FEntry = static_cast<TGdCellTypeEntry>(Index);
    FChanged = true;
}

void TGdCellTypePage::SetCheckBoxTitle(WideStringView Text)
{
    FCheckBoxTitle = WideString(Text);
    FChanged = true;
}

void TGdCellTypePage::SetItemsText(WideStringView Text)
{
    FItemsText = WideString(Text);
    FChanged = true;
}

void TGdCellTypePage::ClickDropList()
{
    FDropList = !FDropList;
    FChanged = true;
}

void TGdCellTypePage::SetStepText(WideStringView Text)
{
    FStepText = WideString(Text);
    FChanged = true;
}

void TGdCellTypePage::ClickWrap()
{
    Wrap.Click();
    FChanged = true;
}

std::vector<WideString> TGdCellTypePage::Items() const
{
    std::vector<WideString> items;
    WideStringView rest = FItemsText;
    while (!rest.empty()) {
        const std::size_t end = rest.find(u'\n');
        WideStringView line = rest.substr(0, end);
        // The CR is dropped before trimming. Example: "a\r\n  b \n\nc" gives {"a", "b", "c"}.
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1); // a CR LF line end
        line = TrimBlanks(line);
        if (!line.empty()) items.emplace_back(line);
        // A last line without a newline is still read, and then the loop stops.
        rest = end == WideStringView::npos ? WideStringView() : rest.substr(end + 1);
    }
    return items;
}

// A text such as "abc" or an empty text gives 1.
double TGdCellTypePage::Step() const { return NumberOf(FStepText).value_or(1.0); }

void TGdCellTypePage::ConfirmStepText()
{
    if (!NumberOf(FStepText)) FStepText = u"1";
}

TGdCellType TGdCellTypePage::CellType() const
{
    // The order must match TGdCellTypeEntry, because FEntry indexes this array.
    static constexpr std::array<TGdCellType, CellTypeCaptions.size()> types{
        cellDefault, cellTextBox, cellCheckBox, cellRadioBox, cellComboBox, cellNumberSpin,
        cellChart,   cellEllipsisBtn, cellImageBox, cellCalendar, cellCurrency};
    if (FEntry == cteComboBox && FDropList) return cellDropDownList;
    return types[static_cast<std::size_t>(FEntry)];
}

bool TGdCellTypePage::Apply(TGdCustomDataGrid& Sheet, TGridHelper& Helper) const
{
    // An unchanged page writes nothing, so the selection's mixed types survive OK.
    if (!FChanged) return false;
    // The type is set first, so the loops below find cells of the new class, such as spin cells,
    // to take the details.
    SetSelectionCellType(Sheet, Helper, CellType());
    const bool items = FEntry == cteCheckBox || FEntry == cteRadioBox || FEntry == cteComboBox;
    if (items || FEntry == cteNumberSpin) {
        // A check box stores its title as its one item.
        const std::vector<WideString> list = FEntry == cteCheckBox ? std::vector<WideString>{FCheckBoxTitle} : Items();
        const auto detail = [&](TGdCell& cell) {
            // Any spin cell reached takes the step. For a spin entry that is all; items are left
            // alone.
            if (auto* spin = dynamic_cast<TGdNumberSpinCell*>(&cell)) spin->SetIncrement(static_cast<float>(Step()));
            if (!items) return true;
            // Old items are cleared before the non-empty new ones are added, so the list replaces
            // rather than extends.
            cell.ClearItems();
            for (const WideString& item : list)
                if (!item.empty()) cell.AddItem(item);
            return true;
        };
        // The details live in cell objects: the ranges' positions get theirs; on whole lines only
        // the cells already stored do (the others take the line's type when made).
        Helper.ForEachCellIn(Sheet, SelectedCellRanges(Sheet), false,
                             [&](TGdCustomGrid& grid, int row, int col) { return detail(grid.Cells(col, row)); });
        Helper.ForEachSelectedStoredCell(Sheet, false, detail);
    }
    // The wrap option is written only for the text box entry, and the true result reports that
    // write.
    if (FEntry != cteText) return false;
    Sheet.GetSelection().SetWrapText(Wrap.IsChecked());
    return true;
}

void TGdCellTypePage::PrepareSample(TGdCustomDataGrid& Sample) const
{
    constexpr int col = 1;
    constexpr int row = 1;
    // The cell goes back to the default type and is cleared before the new type is set, so items
    // or text from the previous sample do not carry over.
    Sample.SetCellType(col, row, cellDefault);
    Sample.Cells(col, row).Clear(false, true);
    Sample.SetCellType(col, row, CellType());
    TGdCell& cell = Sample.Cells(col, row);
    int height = 17;
    switch (FEntry) {
    case cteText:
        height = 34;
        cell.SetEditText(u"------维格文本框演示-----------------------自动换行");
        cell.ChangeStyle([this](TGdGridStyle& style) { style.SetWrapText(Wrap.IsChecked()); });
        break;
    case cteCheckBox:
        cell.AddItem(FCheckBoxTitle);
        cell.SetValue(TGdVariant::Boolean(true));
        break;
    case cteRadioBox:
    case cteComboBox:
        for (const WideString& item : Items()) cell.AddItem(item);
        // A radio group gets 17 pixels per item and never less than one row. Example: three items
        // give 51.
        if (FEntry == cteRadioBox) height = 17 * std::max<int>(1, static_cast<int>(Items().size()));
        break;
    case cteNumberSpin:
        height = 26;
        if (auto* spin = dynamic_cast<TGdNumberSpinCell*>(&cell)) spin->SetIncrement(static_cast<float>(Step()));
        break;
    case cteButton: cell.SetEditText(u"维格安钮框演示"); break;
    case cteCurrency:
        height = 34;
        cell.SetValue(TGdVariant::Integer(8888888));
        break;
    default: break;
    }
    Sample.SetRowHeight(row, height);
    // The cell is repainted after the row height changes, so the sample shows the new content at
    // its new size.
    cell.Invalidate();
}
