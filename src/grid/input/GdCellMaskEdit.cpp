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
    : FGrid(Grid), FEdit(std::move(Edit))
{
    FEdit->SetVisible(false);
    FEdit->OnKeyDown = [this](TVirtualKey& key, TShiftState shift) { EditKeyDown(key, shift); };
    FEdit->OnKeyPress = [this](char16_t& key) { EditKeyPress(key); };
    FEdit->OnKeyUp = [this](TVirtualKey& key, TShiftState shift) { EditKeyUp(key, shift); };
    FEdit->OnChange = [this] { TextChanged(); };
    FEdit->OnChar = [this](char16_t key) {
        if (FCell) FCell->EditorChar(key);
    };
    FEdit->OnExit = [this] {
        // The focus went somewhere other than the grid.
        if (!FGrid.Host() || FGrid.Host()->Focused()) return;
        if (FCell) FCell->CancelMode();
        if (FGrid.OnKillFocus) FGrid.OnKillFocus(FGrid);
    };
}

TGdCellMaskEdit::~TGdCellMaskEdit()
{
    FEdit->OnKeyDown = nullptr;
    FEdit->OnKeyPress = nullptr;
    FEdit->OnKeyUp = nullptr;
    FEdit->OnChange = nullptr;
    FEdit->OnChar = nullptr;
    FEdit->OnExit = nullptr;
}

std::intptr_t TGdCellMaskEdit::Perform(unsigned Message, std::intptr_t WParam, std::intptr_t)
{
    TGdCell* cell = reinterpret_cast<TGdCell*>(WParam);
    switch (Message) {
    case CM_ATTACHCELL: Attach(cell); break;
    case CM_LOADCELL:
        if (TGdCell* target = cell ? cell : FCell) Load(*target);
        break;
    case CM_SAVECELL:
        if (TGdCell* target = cell ? cell : FCell) Save(*target);
        break;
    default: break;
    }
    return 0;
}

void TGdCellMaskEdit::Attach(TGdCell* Cell)
{
    FCell = Cell;
    if (!Cell) {
        FLoading = true;
        FEdit->SetText({});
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
    FEdit->SetText(text);
    FLoading = false;
    FitToText();
}

void TGdCellMaskEdit::Save(TGdCell& Cell) { FGrid.EnterCellText(Cell.GetCol(), Cell.GetRow(), FEdit->GetText()); }

// Formulas and detached controls align left; cells align as they paint.
void TGdCellMaskEdit::SetModes(bool Formula, bool MultiLine)
{
    FFormula = Formula;
    FAlignment = Formula || !FCell ? TGdTextAlign::taLeft : CellAlignment(*FCell);
    FEdit->SetAlignment(FAlignment);
    if (MultiLine != FMultiLine) {
        FMultiLine = MultiLine;
        const int caret = FEdit->GetSelStart();
        FEdit->SetMultiLine(MultiLine);
        FEdit->SetSelection(caret, 0);
    }
}

void TGdCellMaskEdit::SwitchToMultiLine() { SetModes(FFormula, true); }

// A line break that arrived by pasting makes the control show several lines.
void TGdCellMaskEdit::TextChanged()
{
    if (FLoading) return;
    if (!FMultiLine && FEdit->GetText().find(u'\n') != WideString::npos) SwitchToMultiLine();
    FitToText();
    if (FCell) FGrid.GetInplaceEditor().HighlightReferences();
    if (FGrid.IsEditing() && FGrid.OnEditChange) FGrid.OnEditChange(FGrid);
}

void TGdCellMaskEdit::FitToText()
{
    if (!FCell || !FGrid.Host()) return;
    if (!FMultiLine) FitWidth();
    if (FMultiLine) FitHeight();
}

// Widens over the next columns' zoomed widths until the text fits. Centred cells grow both ways,
// right-aligned ones to the left; at the data area's left edge or the window's right edge the
// control stops and wraps instead.
void TGdCellMaskEdit::FitWidth()
{
    TGdFont font = FCell->GetFont();
    font.SetPixelsPerInch(MulDiv(ScreenPixelsPerInch, FGrid.GetZoom(), 100));
    const int needed = FGrid.GetTextMetrics().TextWidth(font, FEdit->GetText()) + 2 * TextMargin;
    const TRect cells = CoveredCells(*FCell);
    const TGdAxisLayout columns = FGrid.ColumnLayout();
    int sum = 0;
    for (int col = cells.Left; col < FGrid.GetColCount(); ++col) {
        sum += columns.Sizes.Size(col);
        if (sum >= needed) break;
    }
    const int span = sum - 1;
    const TRect view = FGrid.CellRectToPixels(cells);
    const TRect bounds = FEdit->GetBounds();
    if (span < bounds.Width() || view.Width() >= span) return;
    int x = view.Left + 1;
    if (FAlignment == TGdTextAlign::taCenter)
        x = view.Left - (span - view.Width()) / 2;
    else if (FAlignment == TGdTextAlign::taRight)
        x = view.Left + view.Width() - span;
    const int dataLeft = FGrid.ColumnLeft(FGrid.GetFixedColCount());
    const int clientWidth = FGrid.ViewSize().cx;
    if (x < dataLeft) {
        FEdit->SetBounds({dataLeft + 1, bounds.Top, view.Right, bounds.Bottom});
        SwitchToMultiLine();
    } else if (x + span > clientWidth) {
        FEdit->SetBounds({x, bounds.Top, clientWidth, bounds.Bottom});
        SwitchToMultiLine();
    } else {
        FEdit->SetBounds({x, bounds.Top, x + span, bounds.Bottom});
    }
}

// Grows down over the next rows until the wrapped text fits; never shrinks while editing.
void TGdCellMaskEdit::FitHeight()
{
    TGdFont font = FCell->GetFont();
    font.SetPixelsPerInch(MulDiv(ScreenPixelsPerInch, FGrid.GetZoom(), 100));
    const TRect bounds = FEdit->GetBounds();
    const int width = std::max(1, bounds.Width() - 2 * TextMargin);
    const int needed = CellTextHeight(FGrid.GetTextMetrics(), font, FEdit->GetText(), width, true);
    const TRect cells = CoveredCells(*FCell);
    const TGdAxisLayout rows = FGrid.RowLayout();
    int sum = 0;
    for (int row = cells.Top; row < FGrid.GetRowCount(); ++row) {
        sum += rows.Sizes.Size(row);
        if (sum >= needed) break;
    }
    if (bounds.Height() < sum - 1) FEdit->SetBounds({bounds.Left, bounds.Top, bounds.Right, bounds.Top + sum - 1});
}

bool TGdCellMaskEdit::AtStart() const
{
    const int length = static_cast<int>(FEdit->GetText().size());
    return FEdit->GetSelStart() == 0 && (FEdit->GetSelLength() == 0 || FEdit->GetSelLength() == length);
}

bool TGdCellMaskEdit::AtEnd() const
{
    const int length = static_cast<int>(FEdit->GetText().size());
    const int start = FEdit->GetSelStart();
    const int selected = FEdit->GetSelLength();
    return (selected == 0 && start == length) || selected == length;
}

// The grid's editor handling first; then navigation keys leave the text for the grid when the
// caret stands at the edge they point past.
void TGdCellMaskEdit::EditKeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if (!FCell) return;
    if (FGrid.OnEditKeyDown) {
        FGrid.OnEditKeyDown(FGrid, Key, Shift);
        if (Key == 0) return;
    }
    FCell->EditorKeyDown(Key, Shift);
    if (Key == 0 || !FCell) return;
    bool toGrid = false;
    switch (Key) {
    case VK_TAB:
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT: toGrid = true; break;
    case VK_RETURN:
        if (Shift.Contains(ssAlt)) {
            SwitchToMultiLine();
            FEdit->InsertText(u"\n");
            Key = 0;
            return;
        }
        toGrid = true;
        break;
    case VK_END: toGrid = !FMultiLine && AtEnd(); break;
    case VK_HOME: toGrid = !FMultiLine && AtStart(); break;
    case VK_LEFT: toGrid = AtStart(); break;
    case VK_RIGHT: toGrid = AtEnd(); break;
    case VK_UP: toGrid = !FMultiLine || FEdit->CaretOnFirstLine(); break;
    case VK_DOWN: toGrid = !FMultiLine || FEdit->CaretOnLastLine(); break;
    default: toGrid = Key >= VK_F1 && Key <= VK_F12; break;
    }
    if (!toGrid) return;
    TVirtualKey gridKey = Key;
    Key = 0;
    FGrid.KeyDown(gridKey, Shift);
}

// Characters the cell refuses or cannot take are dropped; Tab, Escape and (single-line) Enter
// never type.
void TGdCellMaskEdit::EditKeyPress(char16_t& Key)
{
    if (!FCell) return;
    if (FGrid.OnEditKeyPress) {
        FGrid.OnEditKeyPress(FGrid, Key);
        if (Key == 0) return;
    }
    FCell->EditorKeyPress(Key);
    if (Key == 0 || !FCell) return;
    if (Key > 31 && !FCell->EditorAcceptKey(Key)) {
        Key = 0;
        if (IGdWindowHost* host = FGrid.Host()) host->Beep();
        return;
    }
    constexpr char16_t CtrlV = 22;
    constexpr char16_t CtrlX = 24;
    const bool changesText = Key == VK_BACK || Key == CtrlV || Key == CtrlX || Key > 31;
    if ((changesText && !FCell->CanEdit()) || Key == VK_TAB || Key == VK_ESCAPE || (Key == VK_RETURN && !FMultiLine))
        Key = 0;
}

void TGdCellMaskEdit::EditKeyUp(TVirtualKey& Key, TShiftState Shift)
{
    if (!FCell) return;
    if (FGrid.OnEditKeyUp) FGrid.OnEditKeyUp(FGrid, Key, Shift);
    FGrid.GetInplaceEditor().RefreshPointMode();
    if (FCell) FCell->EditorKeyUp(Key, Shift);
}
