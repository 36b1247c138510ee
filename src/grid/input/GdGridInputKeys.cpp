// Keys: routing through the current cell, the grid's own keys and keyboard moves.
#include "grid/input/GdGridInput.h"

#include "grid/GXGrid.h"
#include "grid/input/GdEditor.h"
#include "grid/model/GdUnion.h"
#include "platform/GdError.h"

#include <algorithm>

namespace {

// The keys a cell gets only when it asks for them: Ctrl+C as a key, Tab, Enter, Escape, the
// arrows, the numeric pad's plus and Delete.
bool IsNavigationKey(TVirtualKey Key)
{
    return Key == 3 || Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || (Key >= VK_LEFT && Key <= VK_DOWN) ||
           Key == 43 || Key == VK_DELETE;
}

bool IsTypedCharacter(char16_t Key) { return Key >= u' ' && Key != 0x7F; }

// One axis of a keyboard step: the data lines First .. Last and whether a line takes pixels.
struct TStepAxis {
    int First;
    int Last;
    std::function<bool(int)> Shown;

    // The next shown line from Index in Step's direction, or none at the edge.
    std::optional<int> Next(int Index, int Step) const
    {
        for (int i = Index + Step; i >= First && i <= Last; i += Step)
            if (Shown(i)) return i;
        return std::nullopt;
    }
    // The first shown line from the edge that Step moves away from.
    std::optional<int> Wrapped(int Step) const { return Next(Step > 0 ? First - 1 : Last + 1, Step); }
};

} // namespace

TGdGridInput::TGdGridInput(TGdCustomGrid& Grid) : FGrid(Grid) {}

TGdGridInput::~TGdGridInput() = default;

TGdEditor& TGdGridInput::Editor()
{
    if (!FEditor) FEditor = std::make_unique<TGdEditor>(FGrid);
    return *FEditor;
}

void TGdGridInput::CellDestroying(const TGdCell& Cell)
{
    if (FCaptureCell == &Cell) SetCaptureCell(nullptr);
    if (FEditor) FEditor->CellDestroying(Cell);
}

void TGdGridInput::ViewChanged()
{
    if (FEditor) FEditor->UpdatePosition();
}

bool TGdGridInput::IsDataCell(TPoint Cell) const
{
    return Cell.X >= FGrid.GetFixedColCount() && Cell.X < FGrid.GetColCount() && Cell.Y >= FGrid.GetFixedRowCount() &&
           Cell.Y < FGrid.GetRowCount();
}

void TGdGridInput::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    const TPoint current = FGrid.GetSelection().GetCurrent();
    if (TGdCell* cell = FGrid.FindCell(current.X, current.Y); cell && (!IsNavigationKey(Key) || cell->WantSpecialKey(Key))) {
        cell->KeyDown(Key, Shift);
        if (Key == 0) return;
    }
    GridKey(Key, Shift);
}

void TGdGridInput::KeyPress(char16_t& Key)
{
    const TPoint current = FGrid.GetSelection().GetCurrent();
    if (!IsDataCell(current)) return;
    // Only typing makes a cell; control characters reach an existing one.
    TGdCell* cell = IsTypedCharacter(Key) ? &FGrid.Cells(current.X, current.Y) : FGrid.FindCell(current.X, current.Y);
    if (cell) cell->KeyPress(Key);
}

void TGdGridInput::GridKey(TVirtualKey& Key, TShiftState Shift)
{
    TGdGridSelection& selection = FGrid.GetSelection();
    const bool shift = Shift.Contains(ssShift);
    switch (Key) {
    case VK_TAB: MoveCurrent(shift ? gdLeft : gdRight, false); break;
    case VK_RETURN: MoveCurrent(shift ? gdUp : gdAuto, false); break;
    case VK_LEFT: MoveCurrent(gdLeft, shift); break;
    case VK_RIGHT: MoveCurrent(gdRight, shift); break;
    case VK_UP: MoveCurrent(gdUp, shift); break;
    case VK_DOWN: MoveCurrent(gdDown, shift); break;
    case VK_PRIOR: PageMove(-1, shift); break;
    case VK_NEXT: PageMove(1, shift); break;
    case VK_HOME: {
        // Home goes to the first data column of the row, Ctrl+Home to the first data cell.
        const bool ctrl = Shift.Contains(ssCtrl);
        if (shift) {
            selection.ExtendTo({FGrid.GetFixedColCount(), ctrl ? FGrid.GetFixedRowCount() : selection.GetExtendEnd().Y});
        } else if (FGrid.HideEditor(true)) {
            selection.SetCurrent({FGrid.GetFixedColCount(), ctrl ? FGrid.GetFixedRowCount() : selection.GetCurrent().Y});
        }
        break;
    }
    case VK_DELETE:
        if (!FGrid.IsEditing()) selection.ClearContents(true);
        break;
    case VK_ESCAPE:
        FGrid.CancelCopyMode();
        break;
    case VK_F2: FGrid.ShowEditor(); break;
    case VK_APPS:
        if (!ShowPopupMenu(MenuKeyPoint())) return;
        break;
    case VK_F10:
        if (Shift != TShiftState{ssShift} || !ShowPopupMenu(MenuKeyPoint())) return;
        break;
    case 'A':
        if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
        selection.SelectAll();
        break;
    case 'C':
    case 'X':
    case 'V':
        if (!Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || FGrid.IsEditing()) return;
        ClipboardKey(Key);
        break;
    default: return;
    }
    Key = 0;
}

// Ctrl+C, Ctrl+X and Ctrl+V on the selection; what cannot be pasted is reported.
void TGdGridInput::ClipboardKey(TVirtualKey Key)
{
    const TRect range = FGrid.GetSelection().GetInclusiveRect();
    try {
        if (Key == 'C') FGrid.DoCopy(range);
        if (Key == 'X') FGrid.DoCut(range);
        if (Key == 'V') FGrid.DoPaste(range);
    } catch (const EGdError& error) {
        Report(error);
    }
}

// Scrolls by the vertical bar's page and moves the current row (or the extend end) as far.
void TGdGridInput::PageMove(int Direction, bool Extend)
{
    if (!Extend && !FGrid.HideEditor(true)) return;
    const int page = std::max(1, FGrid.Host() ? FGrid.Host()->GetScrollInfo(TGdScrollBarKind::sbVertical).Page : 1);
    const int top = FGrid.GetTopRow() + Direction * page;
    FGrid.SetTopRow(Direction > 0 ? std::min(top, FGrid.MaxTopRow()) : top);
    TGdGridSelection& selection = FGrid.GetSelection();
    const int firstRow = FGrid.GetFixedRowCount();
    const int lastRow = std::max(firstRow, FGrid.GetRowCount() - 1);
    if (Extend) {
        const TPoint end = selection.GetExtendEnd();
        selection.ExtendTo({end.X, std::clamp(end.Y + Direction * page, firstRow, lastRow)});
    } else {
        const TPoint current = selection.GetCurrent();
        selection.SetCurrent({current.X, std::clamp(current.Y + Direction * page, firstRow, lastRow)});
    }
}

void TGdGridInput::MoveCurrent(TGridDir Dir, bool Extend)
{
    if (Dir == gdAuto) Dir = FGrid.GetCurrentMoveDir();
    if (Dir == gdAuto) Dir = gdDown;
    if (!Extend && !FGrid.HideEditor(true)) return;
    if (Dir == gdNone) return;
    TGdGridSelection& selection = FGrid.GetSelection();
    if (Extend) {
        selection.ExtendTo(ExtendStep(Dir));
        return;
    }
    std::optional<TPoint> target = MoveStep(Dir);
    if (!target) return;
    if (FGrid.OnMoveCurrent) FGrid.OnMoveCurrent(FGrid, *target, Dir);
    selection.SetCurrent(*target);
}

// The extend end one shown line beyond the selection on the side it points to (the selection
// is already grown over the merges it meets), or one line back when it shrinks the selection.
TPoint TGdGridInput::ExtendStep(TGridDir Dir) const
{
    const TGdGridSelection& selection = FGrid.GetSelection();
    const TPoint current = selection.GetCurrent();
    TPoint end = selection.GetExtendEnd();
    const TRect rect = selection.GetInclusiveRect();
    const TStepAxis columns{FGrid.GetFixedColCount(), FGrid.GetColCount() - 1, [this](int col) { return FGrid.GetColVisible(col); }};
    const TStepAxis rows{FGrid.GetFixedRowCount(), FGrid.GetRowCount() - 1, [this](int row) { return FGrid.GetRowHeights(row) > 0; }};
    std::optional<int> next;
    switch (Dir) {
    case gdLeft:
        next = columns.Next(end.X <= current.X ? rect.Left : end.X, -1);
        if (next) end.X = *next;
        break;
    case gdRight:
        next = columns.Next(end.X >= current.X ? rect.Right : end.X, 1);
        if (next) end.X = *next;
        break;
    case gdUp:
        next = rows.Next(end.Y <= current.Y ? rect.Top : end.Y, -1);
        if (next) end.Y = *next;
        break;
    case gdDown:
        next = rows.Next(end.Y >= current.Y ? rect.Bottom : end.Y, 1);
        if (next) end.Y = *next;
        break;
    default: break;
    }
    return end;
}

// Steps from the intended position over hidden lines, wrapping to the next or previous line
// with CurrentCycleMove, until a position whose main cell is selectable and not the current
// cell is reached. A full cycle over the data cells without one ends the search: no move.
std::optional<TPoint> TGdGridInput::MoveStep(TGridDir Dir) const
{
    const TGdGridSelection& selection = FGrid.GetSelection();
    const TStepAxis columns{FGrid.GetFixedColCount(), FGrid.GetColCount() - 1, [this](int col) { return FGrid.GetColVisible(col); }};
    const TStepAxis rows{FGrid.GetFixedRowCount(), FGrid.GetRowCount() - 1, [this](int row) { return FGrid.GetRowHeights(row) > 0; }};
    if (columns.Last < columns.First || rows.Last < rows.First) return std::nullopt;
    const bool horizontal = Dir == gdLeft || Dir == gdRight;
    const int step = Dir == gdLeft || Dir == gdUp ? -1 : 1;
    const TStepAxis& along = horizontal ? columns : rows;
    const TStepAxis& across = horizontal ? rows : columns;
    const bool cycle = FGrid.GetCurrentCycleMove();
    const TPoint current = selection.GetCurrent();
    TPoint position = selection.GetIntended();
    const long long cells = static_cast<long long>(columns.Last - columns.First + 1) * (rows.Last - rows.First + 1);
    for (long long tries = 0; tries < cells; ++tries) {
        int& a = horizontal ? position.X : position.Y;
        int& b = horizontal ? position.Y : position.X;
        if (std::optional<int> next = along.Next(a, step)) {
            a = *next;
        } else {
            if (!cycle) return std::nullopt;
            std::optional<int> wrapped = along.Wrapped(step);
            std::optional<int> line = across.Next(b, step);
            if (!line) line = across.Wrapped(step);
            if (!wrapped || !line) return std::nullopt;
            a = *wrapped;
            b = *line;
        }
        TPoint main = position;
        FGrid.GetUnions().MainCellPosition(main);
        if (main != current && selection.IsSelectable(main)) return position;
    }
    return std::nullopt;
}
