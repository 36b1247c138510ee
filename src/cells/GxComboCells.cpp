#include "cells/GxComboCells.h"

#include "cells/GdCellGlyphs.h"
#include "grid/input/GdEditor.h"
#include "grid/input/GdEditorControl.h"
#include "grid/view/GdCellPaint.h"

#include <algorithm>

namespace {

// The button's pixel sizes are taken at Percent of the screen's: 100 on the screen (unzoomed),
// the print's scale on paper.
TRect OlderButtonRect(const TGdCustomGrid& Grid, const TRect& Cell, int Percent = 100)
{
    const IGdWindowHost* host = Grid.Host();
    if (!host) return {};
    const auto scaled = [Percent](int Pixels) { return MulDiv(Pixels, Percent, 100); };
    const TRect inner = Cell.Inflate(-scaled(1), -scaled(1));
    const int width = scaled(host->SystemMetric(TGdSystemMetric::smCxHThumb));
    const int height = scaled(host->SystemMetric(TGdSystemMetric::smCyVThumb));
    return {std::max(inner.Left, inner.Right - width), inner.Top, inner.Right, std::min(inner.Bottom, inner.Top + height)};
}

} // namespace

void TGxCustomComboCell::PaintPosition(const TGdCellPaint& Paint)
{
    // Printed, every cell shows its button when buttons are asked for, at the print's scale.
    const bool shown = Paint.Printing ? Paint.PrintButtons : IsCurrentPosition(Paint.Grid, Paint.Col, Paint.Row);
    const TRect button = !shown          ? TRect{}
                         : Paint.Printing ? OlderButtonRect(Paint.Grid, Paint.Rect, Paint.ScalePercent())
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
