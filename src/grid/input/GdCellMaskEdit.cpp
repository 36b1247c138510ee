#include "grid/input/GdCellMaskEdit.h"

#include "grid/GXGrid.h"
#include "grid/view/GdCellTextLayout.h"
#include "grid/input/GdEditor.h"
#include "grid/model/GdUnion.h"

#include <algorithm>

namespace {

// The edit box keeps 2 pixels free left and right of the text.
constexpr int TextMargin = 2;

TGdTextAlign CellAlignment(const TGdCell& Cell)
{
    switch (Cell.EffectiveStyle(TGdStyleGroup::sgAlignment).GetHorzAlign()) {
    case TGdGridHorzAlign::haCenter: return TGdTextAlign::taCenter;
    case TGdGridHorzAlign::haRight: return TGdTextAlign::taRight;
    case TGdGridHorzAlign::haGeneral: return Cell.IsNumeric() ? TGdTextAlign::taRight : TGdTextAlign::taLeft;
    default: return TGdTextAlign::taLeft;
    }
}

// The inclusive cells a cell covers: its merge, or itself.
TRect CoveredCells(const TGdCell& Cell)
{
    if (const TUnion* merge = Cell.GetUnion()) {
        const TRect& r = merge->GetRect();
        return {r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    }
    return {Cell.GetCol(), Cell.GetRow(), Cell.GetCol(), Cell.GetRow()};
}

} // namespace

TGdCellMaskEdit::TGdCellMaskEdit(TGdCustomGrid& Grid, std::unique_ptr<IGdTextControl> Edit)
    : TGdEditorControl(Grid, std::move(Edit))
{
}

std::intptr_t TGdCellMaskEdit::Perform(unsigned Message, std::intptr_t WParam, std::intptr_t)
{
    TGdCell* cell = reinterpret_cast<TGdCell*>(WParam);
    switch (Message) {
    case CM_ATTACHCELL: Attach(cell); break;
    case CM_LOADCELL:
        if (TGdCell* target = cell ? cell : GetCell()) Load(*target);
        break;
    case CM_SAVECELL:
        if (TGdCell* target = cell ? cell : GetCell()) Save(*target);
        break;
    default: break;
    }
    return 0;
}

void TGdCellMaskEdit::Attach(TGdCell* Cell)
{
    SetCell(Cell);
    if (!Cell) {
        FLoading = true;
        Edit().SetText({});
        FLoading = false;
        return;
    }
    SetModes(FFormula, Cell->IsWrapText());
}

void TGdCellMaskEdit::Load(TGdCell& Cell)
{
    const WideString text = Cell.GetEditText();
    const bool formula = !text.empty() && text.front() == u'=';
    SetModes(formula, text.find(u'\n') != WideString::npos || Cell.IsWrapText());
    FLoading = true;
    Edit().SetText(text);
    FLoading = false;
    FitToText();
}

void TGdCellMaskEdit::Save(TGdCell& Cell) { GetGrid().EnterCellText(Cell.GetCol(), Cell.GetRow(), Edit().GetText()); }

// Formulas and detached controls align left; cells align as they paint.
void TGdCellMaskEdit::SetModes(bool Formula, bool MultiLine)
{
    FFormula = Formula;
    FAlignment = Formula || !GetCell() ? TGdTextAlign::taLeft : CellAlignment(*GetCell());
    Edit().SetAlignment(FAlignment);
    if (MultiLine != FMultiLine) {
        FMultiLine = MultiLine;
        const int caret = Edit().GetSelStart();
        Edit().SetMultiLine(MultiLine);
        Edit().SetSelection(caret, 0);
    }
}

void TGdCellMaskEdit::SwitchToMultiLine() { SetModes(FFormula, true); }

// A line break that arrived by pasting makes the control show several lines.
void TGdCellMaskEdit::TextChanged()
{
    if (FLoading) return;
    if (!FMultiLine && Edit().GetText().find(u'\n') != WideString::npos) SwitchToMultiLine();
    FitToText();
    GridTextChanged();
}

void TGdCellMaskEdit::FitToText()
{
    if (!GetCell() || !GetGrid().Host()) return;
    if (!FMultiLine) FitWidth();
    if (FMultiLine) FitHeight();
}

// Widens over the next columns' zoomed widths until the text fits. Centred cells grow both ways,
// right-aligned ones to the left; at the data area's left edge or the window's right edge the
// control stops and wraps instead.
void TGdCellMaskEdit::FitWidth()
{
    TGdFont font = GetCell()->GetFont();
    font.SetPixelsPerInch(MulDiv(ScreenPixelsPerInch, GetGrid().GetZoom(), 100));
    const int needed = GetGrid().GetTextMetrics().TextWidth(font, Edit().GetText()) + 2 * TextMargin;
    const TRect cells = CoveredCells(*GetCell());
    const TGdAxisLayout columns = GetGrid().ColumnLayout();
    int sum = 0;
    for (int col = cells.Left; col < GetGrid().GetColCount(); ++col) {
        sum += columns.Sizes.Size(col);
        if (sum >= needed) break;
    }
    const int span = sum - 1;
    const TRect view = GetGrid().CellRectToPixels(cells);
    const TRect bounds = Edit().GetBounds();
    if (span < bounds.Width() || view.Width() >= span) return;
    int x = view.Left + 1;
    if (FAlignment == TGdTextAlign::taCenter)
        x = view.Left - (span - view.Width()) / 2;
    else if (FAlignment == TGdTextAlign::taRight)
        x = view.Left + view.Width() - span;
    const int dataLeft = GetGrid().ColumnLeft(GetGrid().GetFixedColCount());
    const int clientWidth = GetGrid().ViewSize().cx;
    if (x < dataLeft) {
        Edit().SetBounds({dataLeft + 1, bounds.Top, view.Right, bounds.Bottom});
        SwitchToMultiLine();
    } else if (x + span > clientWidth) {
        Edit().SetBounds({x, bounds.Top, clientWidth, bounds.Bottom});
        SwitchToMultiLine();
    } else {
        Edit().SetBounds({x, bounds.Top, x + span, bounds.Bottom});
    }
}

// Grows down over the next rows until the wrapped text fits; never shrinks while editing.
void TGdCellMaskEdit::FitHeight()
{
    TGdFont font = GetCell()->GetFont();
    font.SetPixelsPerInch(MulDiv(ScreenPixelsPerInch, GetGrid().GetZoom(), 100));
    const TRect bounds = Edit().GetBounds();
    const int width = std::max(1, bounds.Width() - 2 * TextMargin);
    const int needed = CellTextHeight(GetGrid().GetTextMetrics(), font, Edit().GetText(), width, true);
    const TRect cells = CoveredCells(*GetCell());
    const TGdAxisLayout rows = GetGrid().RowLayout();
    int sum = 0;
    for (int row = cells.Top; row < GetGrid().GetRowCount(); ++row) {
        sum += rows.Sizes.Size(row);
        if (sum >= needed) break;
    }
    if (bounds.Height() < sum - 1) Edit().SetBounds({bounds.Left, bounds.Top, bounds.Right, bounds.Top + sum - 1});
}

// The grid's editor handling first; then navigation keys leave the text for the grid when the
// caret stands at the edge they point past.
void TGdCellMaskEdit::EditKeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (!GridKeyDown(Key, Shift)) return;
    if (Key == VK_RETURN && Shift.Contains(ssAlt)) {
        SwitchToMultiLine();
        Edit().InsertText(u"\n");
        Key = 0;
        return;
    }
    if (LeavesText(Key, FMultiLine)) PassToGrid(Key, Shift);
}
