// Text layout of TGdCanvas::DrawText, shared by every back end so that all surfaces place and
// wrap text alike.
#include "platform/GdCanvas.h"
#include "platform/GdLineBreaker.h"

#include <algorithm>
#include <limits>

namespace {

// "&x" marks x as a mnemonic and is shown as x; "&&" is shown as "&".
WideString StripPrefixes(WideStringView text)
{
    WideString shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // A lone "&" at the very end is dropped.
            if (i + 1 == text.size()) break;
            // The ampersand is skipped and the next unit kept as is: "&&" gives "&", "a&b" gives
            // "ab".
            ++i;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

// One line's pieces between tabs, each with its x offset from the line's start.
struct TTextPiece {
    int X;
    WideStringView Text;
};

class TTabLayout {
public:
    // Eight average character widths per tab stop, at least 1 so the stop arithmetic never divides
    // by zero.
    TTabLayout(const TGdCanvas& canvas, bool expandTabs)
        : FCanvas(canvas), FExpand(expandTabs), FTabWidth(std::max(1, 8 * canvas.GetFontMetrics().AveCharWidth))
    {
    }

    std::vector<TTextPiece> Pieces(WideStringView line) const
    {
        // Without expansion the whole line is one piece at offset 0, tabs included.
        if (!FExpand) return {{0, line}};
        std::vector<TTextPiece> pieces;
        int x = 0;
        while (true) {
            const std::size_t tab = line.find(u'\t');
            const WideStringView piece = line.substr(0, tab);
            pieces.push_back({x, piece});
            if (tab == WideStringView::npos) break;
            // The piece's end is rounded down to a stop and moved one stop on: with stops of 64,
            // an end at 70 or at 64 both go to 128.
            x = (x + FCanvas.TextWidth(piece)) / FTabWidth * FTabWidth + FTabWidth;
            line.remove_prefix(tab + 1);
        }
        return pieces;
    }

    int Width(WideStringView line) const
    {
        const std::vector<TTextPiece> pieces = Pieces(line);
        // Pieces always returns at least one piece, so back() is valid.
        return pieces.back().X + FCanvas.TextWidth(pieces.back().Text);
    }

private:
    const TGdCanvas& FCanvas;
    bool FExpand;
    int FTabWidth;
};

} // namespace

int TGdCanvas::DrawText(WideStringView text, TRect& rect, unsigned flags)
{
    const WideString shown = (flags & DT_NOPREFIX) != 0 ? WideString(text) : StripPrefixes(text);
    // Without DT_WORDBREAK the width is unlimited, so no line is wrapped for width.
    const int wrapWidth = (flags & DT_WORDBREAK) != 0 ? rect.Width() : std::numeric_limits<int>::max();
    const std::vector<WideString> lines =
        (flags & DT_SINGLELINE) != 0 ? std::vector<WideString>{shown} : BreakTextLines(TextMetrics(), GetFont(), shown, wrapWidth);
    const TTabLayout tabs(*this, (flags & DT_EXPANDTABS) != 0);
    const int pitch = GetFontMetrics().Height;
    // For example, 3 lines at a pitch of 16 give 48.
    const int height = pitch * static_cast<int>(lines.size());

    // Only measures: the width is the widest line after tab expansion; nothing is drawn and the
    // clip is untouched.
    if ((flags & DT_CALCRECT) != 0) {
        int widest = 0;
        for (const WideString& line : lines) widest = std::max(widest, tabs.Width(line));
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + height;
        return height;
    }

    int top = rect.Top;
    if ((flags & DT_SINGLELINE) != 0) {
        // Only single-line text is placed vertically; a rectangle 40 high with pitch 16 puts the
        // top 12 below.
        if ((flags & DT_VCENTER) != 0)
            top = rect.Top + (rect.Height() - pitch) / 2;
        else if ((flags & DT_BOTTOM) != 0)
            top = rect.Bottom - pitch;
    }
    const bool clip = (flags & DT_NOCLIP) == 0;
    if (clip) {
        // The clip is narrowed inside a saved state, so the caller's clip returns after drawing.
        SaveState();
        IntersectClipRect(rect);
    }
    for (const WideString& line : lines) {
        int left = rect.Left;
        if ((flags & DT_CENTER) != 0)
            left = rect.Left + (rect.Width() - tabs.Width(line)) / 2;
        else if ((flags & DT_RIGHT) != 0)
            left = rect.Right - tabs.Width(line);
        for (const TTextPiece& piece : tabs.Pieces(line))
            if (!piece.Text.empty()) TextOut(left + piece.X, top, piece.Text);
        top += pitch;
    }
    if (clip) RestoreState();
    // The full height is returned even where lines fall outside the clip.
    return height;
}
