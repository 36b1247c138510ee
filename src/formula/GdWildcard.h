#pragma once

#include "platform/WideString.h"

#include <cstddef>
#include <optional>
#include <vector>

// A text pattern of the formula language: "*" stands for any run of characters (none too), "?"
// for any one character, and "~" makes the character after it stand for itself ("~*", "~?",
// "~~"; a "~" at the end is itself). Characters are UTF-16 units, as the engine counts them.
// Matching takes time proportional to the text's length times the pattern's, whatever the
// pattern: the runs between stars are found leftmost, one after the other, with no backtracking.
class TGdWildcard {
public:
    explicit TGdWildcard(WideStringView pattern, bool ignoreCase = true);

    // Whether the whole text matches.
    bool Matches(WideStringView text) const;
    // Where the first match inside the text starts, looking from the 0-based position from on
    // (an empty pattern matches there); nothing when there is none or from is past the end.
    std::optional<std::size_t> Find(WideStringView text, std::size_t from = 0) const;
    // Whether the pattern has a "*" or "?" that is not escaped.
    bool HasWildcards() const { return FHasWildcards; }

private:
    // A character to match, or any one character.
    struct TElement {
        char16_t Char;
        bool AnyChar;
    };
    // The elements between two stars.
    using TSegment = std::vector<TElement>;

    bool SameChar(char16_t a, char16_t b) const;
    bool SegmentAt(const TSegment& segment, WideStringView text, std::size_t at) const;
    // The first position in [from, last] where the segment matches.
    std::optional<std::size_t> FindSegment(const TSegment& segment, WideStringView text, std::size_t from,
                                           std::size_t last) const;
    // Whether the segments from the second on are found in order between from and the end, the
    // last one ending at end when anchored.
    bool RestFits(WideStringView text, std::size_t from, bool anchoredEnd) const;

    std::vector<TSegment> FSegments; // one more than the stars
    bool FIgnoreCase;
    bool FHasWildcards = false;
};
