// The classic 3-D look of check boxes, radio buttons, push buttons, combo buttons and spin
// arrows, drawn with the canvas's own operations; the fallback wherever no theme draws them.
#include "platform/GdCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Two-colour 1-pixel edges: top and left in one colour, bottom and right in the other.
void DrawEdge(TGdCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight)
{
    if (r.IsEmpty()) return;
    canvas.SetBrush(TGdBrush::Solid(topLeft));
    canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
    canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
    canvas.SetBrush(TGdBrush::Solid(bottomRight));
    canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
    canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
}

void FillWith(TGdCanvas& canvas, const TRect& r, TColor color)
{
    canvas.SetBrush(TGdBrush::Solid(color));
    canvas.FillRect(r);
}

// A filled polygon approximating an ellipse inside the rectangle.
void Ellipse(TGdCanvas& canvas, const TRect& r, TColor fill, TColor outline)
{
    constexpr int Corners = 24;
    std::vector<TPoint> points;
    const double cx = (r.Left + r.Right) / 2.0;
    const double cy = (r.Top + r.Bottom) / 2.0;
    const double rx = r.Width() / 2.0 - 0.5;
    const double ry = r.Height() / 2.0 - 0.5;
    for (int i = 0; i < Corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / Corners;
        points.push_back({static_cast<int>(std::lround(cx + rx * std::cos(angle))),
                          static_cast<int>(std::lround(cy + ry * std::sin(angle)))});
    }
    canvas.SetPen({outline, 1, TPenStyle::psSolid});
    canvas.SetBrush(TGdBrush::Solid(fill));
    canvas.Polygon(points);
}

// A small solid triangle pointing up or down, centred in the rectangle.
void Arrow(TGdCanvas& canvas, const TRect& r, bool up, TColor color)
{
    const int half = std::max(1, std::min(r.Width(), r.Height()) / 4);
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;
    canvas.SetBrush(TGdBrush::Solid(color));
    for (int row = 0; row < half; ++row) {
        const int y = up ? cy - half / 2 + row : cy + half / 2 - row;
        canvas.FillRect({cx - row, y, cx + row + 1, y + 1});
    }
}

void Button(TGdCanvas& canvas, const TRect& r, bool pressed)
{
    FillWith(canvas, r, clBtnFace);
    if (pressed) {
        DrawEdge(canvas, r, clBtnShadow, clBtnShadow);
        return;
    }
    DrawEdge(canvas, r, clBtnHighlight, cl3DDkShadow);
    DrawEdge(canvas, r.Inflate(-1, -1), cl3DLight, clBtnShadow);
}

// An outline's expand button: a box in the button-shadow colour filled with the window colour,
// a minus, and for a closed branch the bar that makes it a plus; 9 x 9 at the classic size.
void TreeBranch(TGdCanvas& canvas, const TRect& r, bool opened)
{
    FillWith(canvas, r, clBtnShadow);
    FillWith(canvas, r.Inflate(-1, -1), clWindow);
    const int cx = (r.Left + r.Right - 1) / 2;
    const int cy = (r.Top + r.Bottom - 1) / 2;
    const int arm = std::max(1, (r.Width() - 5) / 2);
    canvas.SetBrush(TGdBrush::Solid(clBlack));
    canvas.FillRect({cx - arm, cy, cx + arm + 1, cy + 1});
    if (!opened) canvas.FillRect({cx, cy - arm, cx + 1, cy + arm + 1});
}

} // namespace

void TGdCanvas::DrawClassicGlyph(const TRect& r, TGdGlyphKind kind, TGdGlyphState state)
{
    if (r.IsEmpty()) return;
    SaveState();
    const bool pressed = state.Contains(gsPressed);
    const TColor ink = state.Contains(gsDisabled) ? clGrayText : clWindowText;
    const TColor face = pressed || state.Contains(gsDisabled) ? clBtnFace : clWindow;
    switch (kind) {
    case TGdGlyphKind::gkCheckBox:
        FillWith(*this, r, face);
        DrawEdge(*this, r, clBtnShadow, clBtnHighlight);
        DrawEdge(*this, r.Inflate(-1, -1), cl3DDkShadow, cl3DLight);
        if (state.Contains(gsChecked)) {
            // A tick three pixels thick, scaled from the 13-pixel box.
            const auto sx = [&](int v) { return r.Left + MulDiv(v, r.Width(), 13); };
            const auto sy = [&](int v) { return r.Top + MulDiv(v, r.Height(), 13); };
            SetPen({ink, 1, TPenStyle::psSolid});
            for (int i = 0; i < 3; ++i) Polyline({{sx(3), sy(5) + i}, {sx(5), sy(7) + i}, {sx(10), sy(2) + i}});
        } else if (state.Contains(gsMixed)) {
            FillWith(*this, r.Inflate(-MulDiv(3, r.Width(), 13), -MulDiv(3, r.Height(), 13)), clBtnShadow);
        }
        break;
    case TGdGlyphKind::gkTreeBranch: TreeBranch(*this, r, state.Contains(gsChecked)); break;
    case TGdGlyphKind::gkRadioButton:
        Ellipse(*this, r, face, clBtnShadow);
        if (state.Contains(gsChecked)) {
            const int inset = std::max(1, r.Width() / 3);
            Ellipse(*this, r.Inflate(-inset, -inset), ink, ink);
        }
        break;
    case TGdGlyphKind::gkPushButton: Button(*this, r, pressed); break;
    case TGdGlyphKind::gkComboButton:
        Button(*this, r, pressed);
        Arrow(*this, pressed ? r.Offset(1, 1) : r, false, state.Contains(gsDisabled) ? clGrayText : clBtnText);
        break;
    case TGdGlyphKind::gkSpinUp:
    case TGdGlyphKind::gkSpinDown:
        Button(*this, r, pressed);
        Arrow(*this, pressed ? r.Offset(1, 1) : r, kind == TGdGlyphKind::gkSpinUp,
              state.Contains(gsDisabled) ? clGrayText : clBtnText);
        break;
    }
    RestoreState();
}
