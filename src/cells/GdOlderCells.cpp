/*
 * Paints and toggles the older check box cell. Its state is a true Boolean value or the text
 * "true" in any letter case; clicks and the space key write "True" or "False" back through the
 * grid's cell input.
 */
#include "cells/GdOlderCells.h"

#include "cells/GdCellGlyphs.h"
#include "grid/view/GdCellPaint.h"

namespace {

constexpr int OldBoxMinCell = 14;

} // namespace

bool TGxProCheckBoxCell::IsChecked() const
{
    if (GetAsBoolean()) return true;
    const WideString text = GetText();
    // The text is compared letter by letter without regard to case, so "TRUE" and "tRuE" count as
    // checked, while " true" does not.
    return text.size() == 4 && (text[0] == u'T' || text[0] == u't') && (text[1] == u'R' || text[1] == u'r') &&
           (text[2] == u'U' || text[2] == u'u') && (text[3] == u'E' || text[3] == u'e');
}

// The box from the centre - 5 to the centre + 6 in the button shadow colour; the tick three
// strokes of black.
void TGxProCheckBoxCell::PaintPosition(const TGdCellPaint& Paint)
{
    const TRect& r = Paint.Rect;
    // Rows at or past the row count and cells under 14 pixels wide or high draw nothing.
    if (Paint.Row >= Paint.Grid.GetRowCount() || r.Width() < OldBoxMinCell || r.Height() < OldBoxMinCell) return;
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    // The box is 11 pixels square; for example, a cell spanning 0..20 gives cx 10 and a box from 5
    // to 16.
    const TRect box{cx - 5, cy - 5, cx + 6, cy + 6};
    TGdCanvas& canvas = Paint.Canvas;
    canvas.SetBrush(TGdBrush::Solid(clBtnShadow));
    canvas.FrameRect(box);
    // PaintPosition is static, so the cell is taken from Paint.Cell; a cell of another class gets
    // an empty box.
    const auto* cell = dynamic_cast<const TGxProCheckBoxCell*>(Paint.Cell);
    if (!cell || !cell->IsChecked()) return;
    canvas.SetPen({clBlack, 1, TPenStyle::psSolid});
    for (int i = 0; i < 3; ++i)
        canvas.Polyline({{box.Left + 2, box.Bottom - 5 - i}, {box.Left + 4, box.Bottom - 3 - i}, {box.Left + 9, box.Bottom - 8 - i}});
}

bool TGxProCheckBoxCell::MouseDown(TMouseButton Button, TShiftState, int, int)
{
    // Returning false leaves the press to the grid's usual handling, which is what happens for
    // other buttons, a cell that is not current, or a cell that cannot be edited.
    if (Button != TMouseButton::mbLeft || !IsCurrentPosition(GetGrid(), GetCol(), GetRow()) || !CanEdit()) return false;
    Toggle();
    return true;
}

void TGxProCheckBoxCell::KeyPress(char16_t& Key)
{
    if (Key != u' ') return;
    // The space is consumed even when nothing toggles, so it is never typed into the cell.
    Key = 0;
    if (IsCurrentPosition(GetGrid(), GetCol(), GetRow()) && CanEdit()) Toggle();
}

void TGxProCheckBoxCell::Toggle()
{
    const WideString text = IsChecked() ? u"False" : u"True";
    GetGrid().InputCellValue(*this, text, {}, [this, &text] { SetText(text); });
}
