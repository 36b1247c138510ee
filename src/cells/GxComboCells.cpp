#include "cells/GxComboCells.h"

#include "cells/GdCellGlyphs.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdEditorControl.h"
#include "grid/view/GdCellPaint.h"

#include <algorithm>

namespace {

TRect OlderButtonRect(const TGdCustomGrid& Grid, const TRect& Cell)
{
    const IGdWindowHost* host = Grid.Host();
    if (!host) return {};
    const TRect inner = Cell.Inflate(-1, -1);
    const int width = host->SystemMetric(TGdSystemMetric::smCxHThumb);
    const int height = host->SystemMetric(TGdSystemMetric::smCyVThumb);
    return {std::max(inner.Left, inner.Right - width), inner.Top, inner.Right, std::min(inner.Bottom, inner.Top + height)};
}

} // namespace

void TGxCustomComboCell::PaintPosition(const TGdCellPaint& Paint)
{
    const TRect button = Paint.Printing || !IsCurrentPosition(Paint.Grid, Paint.Col, Paint.Row)
                             ? TRect{}
                             : OlderButtonRect(Paint.Grid, Paint.Rect);
    // The text stands left of the button on one line, whatever the style's alignment.
    const TGdCellTextLayout layout{TGdGridHorzAlign::haLeft, TGdGridVertAlign::vaCenter, false, false};
    TGdCellPaint content = Paint;
    if (!button.IsEmpty()) {
        Paint.Canvas.DrawGlyph(button, TGdGlyphKind::gkComboButton, {});
        content.Rect.Right = button.Left;
    }
    PaintCellContent(content, &layout);
}

TRect TGxCustomComboCell::GetButtonRect() const
{
    return OlderButtonRect(GetGrid(), GetGrid().CellInsideRect(GetCol(), GetRow()));
}

bool TGxCustomComboCell::OpenEditor()
{
    TGdEditor& editor = GetGrid().GetInplaceEditor();
    if (editor.GetCell() != this) GetGrid().ShowEditor();
    return editor.GetCell() == this;
}

void TGxCustomComboCell::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    if ((Key != VK_UP && Key != VK_DOWN) || !Shift.Contains(ssAlt) || GetGrid().IsEditing()) return;
    if (OpenEditor()) GetGrid().GetInplaceEditor().GetControl().KeyDown(Key, Shift);
    Key = 0;
}

// The press is the editor control's, at its own coordinates; the grid starts no tracking.
bool TGxCustomComboCell::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button != TMouseButton::mbLeft || !IsCurrentPosition(GetGrid(), GetCol(), GetRow())) return false;
    TGdEditor& editor = GetGrid().GetInplaceEditor();
    if (editor.GetCell() != this && !GetButtonRect().Contains({X, Y})) return false;
    if (!OpenEditor()) return true;
    const TRect bounds = editor.GetBounds();
    editor.GetControl().MouseDown(Button, Shift, X - bounds.Left, Y - bounds.Top);
    return true;
}
