#pragma once

#include "platform/GdControl.h"

// A page of everything the drawing surface can do, for a person to look at (vela --demo-surface):
// text in the nine alignments, wrapped text, border pens, gradients, the control glyphs in their
// states and the grid's cursors (shown when the mouse rests on their swatches).
class TDemoSurfaceControl final : public TGdControl {
public:
    void Paint(TGdCanvas& canvas, const TRect& updateRect) override;
    void MouseMove(TShiftState shift, int x, int y) override;

    static constexpr int Width = 760;
    static constexpr int Height = 560;

    // The swatch of each grid cursor.
    static TRect CursorSwatch(int index);

private:
    void PaintAlignments(TGdCanvas& canvas) const;
    void PaintWrappedText(TGdCanvas& canvas) const;
    void PaintPens(TGdCanvas& canvas) const;
    void PaintGradients(TGdCanvas& canvas) const;
    void PaintGlyphs(TGdCanvas& canvas) const;
    void PaintCursorSwatches(TGdCanvas& canvas) const;
};
