/*
 * Paints a fixed demonstration page of the canvas features and changes the cursor as the mouse
 * moves over the cursor swatches. Paint clears the 760 x 560 area, sets a window-text font and
 * calls six painters in turn, each drawing a captioned section at fixed coordinates. The swatch
 * rectangles come from CursorSwatch alone, so the painter and MouseMove agree on where each
 * cursor's box lies.
 */
#include "app/qt/DemoSurface.h"

#include <array>

namespace {

// Each caption gets a 300 x 20 box at (x, y) and a clear brush, so only the text is drawn.
void Caption(TGdCanvas& canvas, int x, int y, WideStringView text)
{
    TRect rect{x, y, x + 300, y + 20};
    canvas.SetBrush(TGdBrush::Clear());
    canvas.DrawText(text, rect, DT_SINGLELINE | DT_NOPREFIX);
}

// The frame colour goes in through the brush, which FrameRect draws with.
void OutlineBox(TGdCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.SetBrush(TGdBrush::Solid(color));
    canvas.FrameRect(rect);
}

} // namespace

void TDemoSurfaceControl::Paint(TGdCanvas& canvas, const TRect&)
{
    // The whole surface is cleared first because each section paints only its own rectangles.
    canvas.SetBrush(TGdBrush::Solid(clWindow));
    canvas.FillRect({0, 0, Width, Height});
    TGdFont font;
    font.SetColor(clWindowText);
    canvas.SetFont(font);
    PaintAlignments(canvas);
    PaintWrappedText(canvas);
    PaintPens(canvas);
    PaintGradients(canvas);
    PaintGlyphs(canvas);
    PaintCursorSwatches(canvas);
}

void TDemoSurfaceControl::PaintAlignments(TGdCanvas& canvas) const
{
    canvas.SetBrush(TGdBrush::Clear());
    Caption(canvas, 10, 8, u"文字对齐");
    // The column picks the horizontal flag and the row the vertical one, so row 2, column 1 gets
    // DT_CENTER | DT_BOTTOM.
    constexpr std::array<unsigned, 3> horizontal = {DT_LEFT, DT_CENTER, DT_RIGHT};
    constexpr std::array<unsigned, 3> vertical = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    const std::array<WideString, 9> names = {u"左上", u"中上", u"右上", u"左中", u"居中", u"右中", u"左下", u"中下", u"右下"};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t col = 0; col < 3; ++col) {
            // Cells are 96 x 40 on a 100 x 44 pitch, leaving a 4-pixel gap; the third column
            // starts at x 210 and the third row at y 118.
            const TRect cell = Bounds(10 + static_cast<int>(col) * 100, 30 + static_cast<int>(row) * 44, 96, 40);
            OutlineBox(canvas, cell, clBtnShadow);
            canvas.SetBrush(TGdBrush::Clear());
            // The text is inset 2 pixels so it does not touch the outline.
            TRect text = cell.Inflate(-2, -2);
            canvas.DrawText(names[row * 3 + col], text, horizontal[col] | vertical[row] | DT_SINGLELINE | DT_NOPREFIX);
        }
}

void TDemoSurfaceControl::PaintWrappedText(TGdCanvas& canvas) const
{
    Caption(canvas, 330, 8, u"自动换行");
    const TRect box{330, 30, 560, 160};
    OutlineBox(canvas, box, clBtnShadow);
    canvas.SetBrush(TGdBrush::Clear());
    TRect text = box.Inflate(-2, -2);
    // The sample mixes Chinese, spaced English, hyphens, one unbroken long word and an explicit
    // newline, so DT_WORDBREAK shows each kind of break.
    canvas.DrawText(u"电子表格的单元格可以自动换行。A well-known line breaks at spaces, after hyphens "
                    u"and between Chinese characters; a verylongwordwithoutanyspaces breaks anywhere.\n新的一行。",
                    text, DT_WORDBREAK | DT_NOPREFIX);
}

void TDemoSurfaceControl::PaintPens(TGdCanvas& canvas) const
{
    Caption(canvas, 10, 172, u"边框线");
    constexpr std::array<TPenStyle, 5> styles = {TPenStyle::psSolid, TPenStyle::psDash, TPenStyle::psDot,
                                                 TPenStyle::psDashDot, TPenStyle::psDashDotDot};
    for (std::size_t s = 0; s < styles.size(); ++s)
        for (int width = 1; width <= 3; ++width) {
            // Width 1 to 3 picks the column (x 10, 120, 230) and the style index picks the row on
            // a 16-pixel pitch, so the fifth style sits at y 264.
            const int x = 10 + (width - 1) * 110;
            const int y = 200 + static_cast<int>(s) * 16;
            canvas.SetPen({clBlack, width, styles[s]});
            canvas.PolyPolyline({{{x, y}, {x + 100, y}}});
        }
    canvas.SetPen({clRed, 2, TPenStyle::psSolid});
    // Two strokes in one call draw a red cross in the 100 x 40 box below the pen rows.
    canvas.PolyPolyline({{{10, 290}, {110, 330}}, {{110, 290}, {10, 330}}});
    // The pen goes back to 1-pixel solid black for the sections painted after this one.
    canvas.SetPen({clBlack, 1, TPenStyle::psSolid});
}

void TDemoSurfaceControl::PaintGradients(TGdCanvas& canvas) const
{
    Caption(canvas, 340, 172, u"渐变");
    // One vertical and one horizontal two-colour gradient stand side by side on the same 40-pixel
    // band.
    canvas.GradientFill({340, 200, 460, 240}, RGB(0xF9, 0xFC, 0xFD), RGB(0xD3, 0xDC, 0xE9), TGdGradientDirection::gdVertical);
    canvas.GradientFill({480, 200, 600, 240}, clWhite, clHighlight, TGdGradientDirection::gdHorizontal);
    canvas.SetBrush(TGdBrush::Patterned({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, clBlack, clWhite));
    // PatternInvert uses the patterned brush just set, over a strip 3 pixels high.
    canvas.PatternInvert({340, 260, 600, 263});
    // InvertRect flips the colours of a 40 x 40 square over whatever is already drawn there.
    canvas.InvertRect({620, 200, 660, 240});
}

void TDemoSurfaceControl::PaintGlyphs(TGdCanvas& canvas) const
{
    Caption(canvas, 10, 350, u"控件外观（普通、热点、按下、选中、禁用）");
    constexpr std::array<TGdGlyphKind, 6> kinds = {TGdGlyphKind::gkCheckBox,    TGdGlyphKind::gkRadioButton,
                                                   TGdGlyphKind::gkPushButton,  TGdGlyphKind::gkComboButton,
                                                   TGdGlyphKind::gkSpinUp,      TGdGlyphKind::gkSpinDown};
    const std::array<TGdGlyphState, 5> states = {TGdGlyphState{}, TGdGlyphState{gsHot}, TGdGlyphState{gsPressed},
                                                 TGdGlyphState{gsChecked}, TGdGlyphState{gsDisabled}};
    for (std::size_t k = 0; k < kinds.size(); ++k)
        for (std::size_t s = 0; s < states.size(); ++s) {
            // Push buttons are drawn 24 wide and the other glyphs 16, all 16 high; states run
            // across on a 40-pixel pitch and kinds run down on a 28-pixel pitch.
            const int size = kinds[k] == TGdGlyphKind::gkPushButton ? 24 : 16;
            canvas.DrawGlyph(Bounds(10 + static_cast<int>(s) * 40, 376 + static_cast<int>(k) * 28, size, 16), kinds[k],
                             states[s]);
        }
}

// Three swatches per row, each 136 x 40 on a 142 x 50 pitch; index 4 lands in column 1, row 1, at
// x 472, y 426.
TRect TDemoSurfaceControl::CursorSwatch(int index) { return Bounds(330 + (index % 3) * 142, 376 + (index / 3) * 50, 136, 40); }

void TDemoSurfaceControl::PaintCursorSwatches(TGdCanvas& canvas) const
{
    Caption(canvas, 340, 350, u"表格光标（鼠标停在方块上）");
    // The loop steps through the grid cursors as consecutive values, and the offset from
    // crGridWhiteCross is the swatch index.
    for (TGdCursor cursor = crGridWhiteCross; cursor <= crGridRowSelect; ++cursor) {
        const TRect swatch = CursorSwatch(cursor - crGridWhiteCross);
        canvas.SetBrush(TGdBrush::Solid(clBtnFace));
        canvas.FillRect(swatch);
        canvas.SetBrush(TGdBrush::Clear());
        const std::string_view name = GridCursorName(cursor);
        TRect text = swatch;
        // Each byte of the name becomes one wide character.
        canvas.DrawText(WideString(name.begin(), name.end()), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

void TDemoSurfaceControl::MouseMove(TShiftState, int x, int y)
{
    // Without a host there is nothing to set the cursor on.
    if (Host() == nullptr) return;
    TGdCursor cursor = crDefault;
    // Outside every swatch the cursor stays crDefault; the loop covers the same index range the
    // painter draws.
    for (int index = 0; index <= crGridRowSelect - crGridWhiteCross; ++index)
        if (CursorSwatch(index).Contains({x, y})) cursor = crGridWhiteCross + index;
    Host()->SetCursor(cursor);
}
