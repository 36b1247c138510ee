/*
 * Wraps text into display lines. BreakTextLines cuts the text into paragraphs at CR, LF or CR LF
 * and hands each one to a TParagraphBreaker, which appends its lines to the shared result vector.
 * Within a paragraph, FittingEnd extends a line over the break opportunities found by NextBreak
 * for as long as Fits accepts the measured width. When not even the first piece fits, it falls
 * back to CharacterBreak.
 */
#include "platform/GdLineBreaker.h"

#include "platform/GdCharClass.h"

namespace {

// Only space and tab count; any other whitespace is treated as an ordinary character.
bool IsBreakSpace(char32_t c) { return c == u' ' || c == u'\t'; }

WideStringView TrimTrailingSpaces(WideStringView text)
{
    while (!text.empty() && IsBreakSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Breaks one line of text (no line-break characters) for the width.
class TParagraphBreaker {
public:
    TParagraphBreaker(const IGdTextMetrics& metrics, const TGdFont& font, WideStringView text, int width)
        : FMetrics(metrics), FFont(font), FText(text), FWidth(width)
    {
    }

    void AppendLines(std::vector<WideString>& lines) const
    {
        // An empty paragraph still yields one empty line, which is how blank lines and a trailing
        // line break show up.
        if (FText.empty()) {
            lines.emplace_back();
            return;
        }
        std::size_t start = 0;
        while (start < FText.size()) {
            const std::size_t end = FittingEnd(start);
            WideStringView line = FText.substr(start, end - start);
            // Only lines that end at a break lose their trailing spaces; the paragraph's last
            // piece keeps them as typed.
            if (end < FText.size()) line = TrimTrailingSpaces(line);
            lines.emplace_back(line);
            start = end;
        }
    }

private:
    bool Fits(std::size_t start, std::size_t end) const
    {
        // Trailing spaces are trimmed before measuring, so spaces left hanging at a break never
        // push a piece over the width.
        return FMetrics.TextWidth(FFont, TrimTrailingSpaces(FText.substr(start, end - start))) <= FWidth;
    }

    // The end of the line that starts at start.
    std::size_t FittingEnd(std::size_t start) const
    {
        std::size_t fitting = start;
        std::size_t next = NextBreak(start);
        while (Fits(start, next)) {
            fitting = next;
            if (next == FText.size()) break;
            next = NextBreak(next);
        }
        // Fitting stays at start only when even the first piece is too wide, because NextBreak
        // always moves past at least one code point; that first word is then cut by character.
        return fitting > start ? fitting : CharacterBreak(start, next);
    }

    // The first break opportunity after position (the text's end is always one).
    std::size_t NextBreak(std::size_t position) const
    {
        std::size_t i = position;
        while (i < FText.size()) {
            const TCodePoint current = CodePointAt(FText, i);
            i += current.Units;
            if (i < FText.size() && IsBreakAfter(i, current.Value)) return i;
        }
        return FText.size();
    }

    bool IsBreakAfter(std::size_t i, char32_t previous) const
    {
        const char32_t next = CodePointAt(FText, i).Value;
        // Refusing a break before a space keeps a run of spaces attached to the word it follows.
        if (IsBreakSpace(next)) return false;
        if (IsBreakSpace(previous)) return true;
        if (IsWideCharacter(previous) || IsWideCharacter(next)) return true;
        if (previous == u'-') {
            // The hyphen is taken to be the single unit just before i. A hyphen at the paragraph's
            // start or after a space gives no break, so "a-b" breaks after the hyphen but " -b"
            // does not.
            const std::size_t hyphen = i - 1;
            return hyphen > 0 && !IsBreakSpace(FText[hyphen - 1]);
        }
        return false;
    }

    // The longest run of whole characters from start that fits, at least one character;
    // limit is the end of the word being broken.
    std::size_t CharacterBreak(std::size_t start, std::size_t limit) const
    {
        std::vector<std::size_t> ends;
        for (std::size_t i = start; i < limit;) {
            i += CodePointAt(FText, i).Units;
            ends.push_back(i);
        }
        // ends is never empty because start < limit, and the search assumes that width grows with
        // length. For five characters it first measures up to ends[2], then moves low or high
        // until they meet.
        std::size_t low = 0; // ends[low] always counts as fitting: one character per line at least
        std::size_t high = ends.size() - 1;
        while (low < high) {
            const std::size_t middle = (low + high + 1) / 2;
            if (FMetrics.TextWidth(FFont, FText.substr(start, ends[middle] - start)) <= FWidth)
                low = middle;
            else
                high = middle - 1;
        }
        return ends[low];
    }

    const IGdTextMetrics& FMetrics;
    const TGdFont& FFont;
    WideStringView FText;
    int FWidth;
};

} // namespace

std::vector<WideString> BreakTextLines(const IGdTextMetrics& metrics, const TGdFont& font, WideStringView text,
                                       int width)
{
    std::vector<WideString> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        TParagraphBreaker(metrics, font, text.substr(start, end - start), width).AppendLines(lines);
        if (end == text.size()) break;
        // A CR directly followed by LF is skipped as one break. Text that ends in a break leaves
        // start at its end, so the next pass meets an empty paragraph and adds the empty last
        // line.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}
