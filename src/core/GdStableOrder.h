#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Sorts Items stably by a comparison given as Before (Later, Earlier): whether item Later (which
// stands after Earlier) must come before it.
//
// A bottom-up merge sort: O(n log n) calls of Before. The items themselves move through the merge
// (small items carrying what they are compared by stay in cache); whatever they stand for is not
// touched. Any answers are tolerated, even inconsistent ones or a comparison that is not
// transitive: every loop is bounded by the run lengths, so the sort always ends, reads no index
// out of range and keeps every item exactly once. When Before is a strict order, the result is
// the order in which repeated exchanges of neighbours, taking only the strict answers, would
// leave the items. An exception thrown by Before leaves Items valid but in no useful order.
template <typename T, typename TBefore>
void StableSort(std::vector<T>& Items, TBefore&& Before)
{
    const std::size_t n = Items.size();
    // Short runs by insertion: each step looks only at the run's own earlier items.
    constexpr std::size_t Run = 16;
    for (std::size_t start = 0; start < n; start += Run) {
        const std::size_t end = std::min(start + Run, n);
        for (std::size_t i = start + 1; i < end; ++i) {
            T item = std::move(Items[i]);
            std::size_t j = i;
            while (j > start && Before(item, Items[j - 1])) {
                Items[j] = std::move(Items[j - 1]);
                --j;
            }
            Items[j] = std::move(item);
        }
    }
    std::vector<T> merged(n);
    for (std::size_t width = Run; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t a = left;
            std::size_t b = middle;
            std::size_t out = left;
            // The right run's item goes first only when it must: equal items keep their order.
            while (a < middle && b < right) merged[out++] = Before(Items[b], Items[a]) ? std::move(Items[b++]) : std::move(Items[a++]);
            while (a < middle) merged[out++] = std::move(Items[a++]);
            while (b < right) merged[out++] = std::move(Items[b++]);
        }
        Items.swap(merged);
    }
}

// The inverse of a permutation: Inverse[Order[i]] = i.
inline std::vector<int> InvertOrder(const std::vector<int>& Order)
{
    std::vector<int> inverse(Order.size());
    for (std::size_t i = 0; i < Order.size(); ++i) inverse[static_cast<std::size_t>(Order[i])] = static_cast<int>(i);
    return inverse;
}
