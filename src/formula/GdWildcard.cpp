/*
 * Splits a pattern into segments at each unescaped "*", each segment a list of elements that are
 * either one literal character or any one character, then matches a text by placing the first
 * segment (at the start for Matches, at its leftmost place for Find) and each later segment
 * leftmost after the one before. Matches also pins the last segment to the text's end. When case
 * is ignored, two characters match if they are equal or their LowerChar forms are equal.
 */
#include "formula/GdWildcard.h"

#include "formula/GdTextCase.h"

// FSegments starts with one empty segment, so a pattern with no star has exactly one; each star
// opens a new one, so "a*b*" gives three segments, the last empty.
TGdWildcard::TGdWildcard(WideStringView pattern, bool ignoreCase) : FSegments(1), FIgnoreCase(ignoreCase)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        // A "~" escapes only when a character follows; a trailing "~" falls to the last branch and
        // is kept as a literal.
        if (c == u'~' && i + 1 < pattern.size()) {
            FSegments.back().push_back({pattern[++i], false});
        } else if (c == u'*') {
            FHasWildcards = true;
            FSegments.emplace_back();
        } else if (c == u'?') {
            FHasWildcards = true;
            FSegments.back().push_back({0, true});
        } else {
            FSegments.back().push_back({c, false});
        }
    }
}

bool TGdWildcard::SameChar(char16_t a, char16_t b) const
{
    return a == b || (FIgnoreCase && LowerChar(a) == LowerChar(b));
}

bool TGdWildcard::SegmentAt(const TSegment& segment, WideStringView text, std::size_t at) const
{
    // With too few characters left after at, the segment cannot fit, and this test also keeps the
    // loop from reading past the text.
    if (segment.size() > text.size() - at) return false;
    for (std::size_t i = 0; i < segment.size(); ++i)
        if (!segment[i].AnyChar && !SameChar(segment[i].Char, text[at + i])) return false;
    return true;
}

std::optional<std::size_t> TGdWildcard::FindSegment(const TSegment& segment, WideStringView text, std::size_t from,
                                                    std::size_t last) const
{
    for (std::size_t at = from; at <= last; ++at)
        if (SegmentAt(segment, text, at)) return at;
    return std::nullopt;
}

// Finding each segment as far left as it goes leaves the most room for the ones after it, so a
// fit exists exactly when this finds one.
bool TGdWildcard::RestFits(WideStringView text, std::size_t from, bool anchoredEnd) const
{
    const std::size_t count = FSegments.size();
    const TSegment& last = FSegments.back();
    // When anchored, the last segment is tested separately against the text's end, so the loop
    // covers only the middle segments; unanchored, the last is placed leftmost like the others.
    const std::size_t middleEnd = anchoredEnd ? count - 1 : count;
    std::size_t at = from;
    for (std::size_t i = 1; i < middleEnd; ++i) {
        const TSegment& segment = FSegments[i];
        // Tested first so that text.size() - segment.size(), the last start passed to FindSegment,
        // cannot wrap below zero.
        if (segment.size() > text.size() - at) return false;
        const std::optional<std::size_t> found = FindSegment(segment, text, at, text.size() - segment.size());
        if (!found) return false;
        at = *found + segment.size();
    }
    if (!anchoredEnd || count == 1) return true;
    // The last segment must end exactly at the text's end and start no earlier than at. For
    // example, "a*b" on "ab" places "a" at 0, so at is 1, and "b" fits at 1; on "a", at is 1 and
    // "b" needs one character, but none is left.
    return last.size() <= text.size() - at && SegmentAt(last, text, text.size() - last.size());
}

bool TGdWildcard::Matches(WideStringView text) const
{
    const TSegment& first = FSegments.front();
    // Without a star, the text must have the segment's exact length and match element by element.
    if (FSegments.size() == 1) return first.size() == text.size() && SegmentAt(first, text, 0);
    return SegmentAt(first, text, 0) && RestFits(text, first.size(), true);
}

// The earliest start of the first segment is the answer if any start is: a later start leaves
// the other segments less room.
std::optional<std::size_t> TGdWildcard::Find(WideStringView text, std::size_t from) const
{
    if (from > text.size()) return std::nullopt;
    const TSegment& first = FSegments.front();
    // An empty first segment (a pattern that starts with "*", or an empty pattern) fits at from
    // itself.
    if (first.size() > text.size() - from) return std::nullopt;
    const std::optional<std::size_t> start = FindSegment(first, text, from, text.size() - first.size());
    if (!start || !RestFits(text, *start + first.size(), false)) return std::nullopt;
    return start;
}
