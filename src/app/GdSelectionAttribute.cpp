/*
 * Counts the positions covered by a set of inclusive rectangles, each position once, by cutting
 * the plane at every rectangle edge. UniformAttribute compares this count with the number of
 * stored cells it met, to learn whether some selected position has no cell.
 */
#include "app/GdSelectionAttribute.h"

#include <algorithm>

// Example: (0,0)-(1,1) and (1,1)-(2,2) give edges 0,1,2,3 on both axes, so nine 1×1 pieces; the
// first covers four, the second four, one is shared, result 7. An empty list gives 0.
std::uint64_t CoveredPositions(const std::vector<TRect>& Rects)
{
    // Cut the plane at every rectangle edge; each cell of the cut grid is inside a rectangle or not.
    std::vector<long long> xs;
    std::vector<long long> ys;
    for (const TRect& rect : Rects) {
        // The edge after Right is widened to long long so that a Right of INT_MAX does not
        // overflow.
        xs.insert(xs.end(), {rect.Left, static_cast<long long>(rect.Right) + 1});
        ys.insert(ys.end(), {rect.Top, static_cast<long long>(rect.Bottom) + 1});
    }
    for (std::vector<long long>* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    std::uint64_t covered = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool inside = std::any_of(Rects.begin(), Rects.end(), [&](const TRect& rect) {
                return rect.Left <= xs[i] && xs[i] <= rect.Right && rect.Top <= ys[j] && ys[j] <= rect.Bottom;
            });
            // Breakpoints include every Right+1, so a piece is either wholly inside a rectangle or
            // wholly outside it. Testing its first corner is therefore enough.
            if (inside) covered += static_cast<std::uint64_t>((xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]));
        }
    return covered;
}
