#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The stable order of Count items under a comparison given as Before (Later, Earlier): whether
// item Later (which stands after Earlier) must come before it. Returns the order as a permutation:
// position i takes item Order[i].
//
// A bottom-up merge sort: O(n log n) calls of Before, each item compared where it stands (items
// never move while they are compared). Any answers are tolerated, even inconsistent ones or a
// comparison that is not transitive: every loop is bounded by the run lengths, so the sort always
// ends, reads no index out of range and returns a permutation. When Before is a strict order, the
// result is the order in which repeated exchanges of neighbours, taking only the strict answers,
// would leave the items. An exception thrown by Before leaves the caller's data untouched.
template <typename TBefore>
std::vector<int> StableOrder(int Count, TBefore&& Before)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(Count, 0)));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    const std::size_t n = order.size();
    // Short runs by insertion: each step looks only at the run's own earlier items.
    constexpr std::size_t Run = 16;
    for (std::size_t start = 0; start < n; start += Run) {
        const std::size_t end = std::min(start + Run, n);
        for (std::size_t i = start + 1; i < end; ++i) {
            const int item = order[i];
            std::size_t j = i;
            while (j > start && Before(item, order[j - 1])) {
                order[j] = order[j - 1];
                --j;
            }
            order[j] = item;
        }
    }
    std::vector<int> merged(n);
    for (std::size_t width = Run; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t a = left;
            std::size_t b = middle;
            std::size_t out = left;
            // The right run's item goes first only when it must: equal items keep their order.
            while (a < middle && b < right) merged[out++] = Before(order[b], order[a]) ? order[b++] : order[a++];
            while (a < middle) merged[out++] = order[a++];
            while (b < right) merged[out++] = order[b++];
        }
        order.swap(merged);
    }
    return order;
}

// The inverse of a permutation: Inverse[Order[i]] = i.
inline std::vector<int> InvertOrder(const std::vector<int>& Order)
{
    std::vector<int> inverse(Order.size());
    for (std::size_t i = 0; i < Order.size(); ++i) inverse[static_cast<std::size_t>(Order[i])] = static_cast<int>(i);
    return inverse;
}
