#include "core/GdLineShift.h"

#include <algorithm>
#include <cstdint>

namespace {

// Where a line left of, inside or right of the deleted block [Index, Index + Count) lands; lines
// inside the block land on Index.
int AfterDeletion(int Line, int Index, std::int64_t Count)
{
    if (Line <= Index) return Line;
    return static_cast<int>(std::max<std::int64_t>(Index, Line - Count));
}

} // namespace

TGdLineSpan ShiftLineSpan(TGdLineSpan Span, int Index, int Delta)
{
    if (Delta > 0) {
        if (Span.Start >= Index) return {Span.Start + Delta, Span.End + Delta};
        if (Index < Span.End) return {Span.Start, Span.End + Delta};
        return Span;
    }
    if (Delta < 0) {
        const std::int64_t count = -static_cast<std::int64_t>(Delta);
        return {AfterDeletion(Span.Start, Index, count), AfterDeletion(Span.End, Index, count)};
    }
    return Span;
}

int MovedLineIndex(int Line, int From, int To)
{
    if (Line == From) return To;
    if (From < To && Line > From && Line <= To) return Line - 1;
    if (To < From && Line >= To && Line < From) return Line + 1;
    return Line;
}
