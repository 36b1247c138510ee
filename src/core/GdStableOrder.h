#pragma once

#include "platform/GdProgress.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Items sorted in runs of this many by insertion before the merge passes.
inline constexpr std::size_t StableSortRun = 16;

// The units of work StableSort reports for Count items: each item is placed once by the runs'
// insertion and once by every merge pass.
inline std::int64_t StableSortSteps(std::size_t Count)
{
    std::int64_t passes = 1;
    for (std::size_t width = StableSortRun; width < Count; width *= 2) ++passes;
    return static_cast<std::int64_t>(Count) * passes;
}

// Sorts Items stably by a comparison given as Before (Later, Earlier): whether item Later (which
// stands after Earlier) must come before it.
//
// A bottom-up merge sort: O(n log n) calls of Before. The items themselves move through the merge
// (small items carrying what they are compared by stay in cache); whatever they stand for is not
// touched. Any answers are tolerated, even inconsistent ones or a comparison that is not
// transitive: every loop is bounded by the run lengths, so the sort always ends, reads no index
// out of range and keeps every item exactly once. When Before is a strict order, the result is
// the order in which repeated exchanges of neighbours, taking only the strict answers, would
// leave the items.
//
// With a Progress, the items placed (StableSortSteps in all) are reported once per stride of the
// progress, between comparisons, so the comparisons themselves carry no counting. An exception
// thrown by Before or by the progress leaves Items valid but in no useful order.
template <typename T, typename TBefore>
void StableSort(std::vector<T>& Items, TBefore&& Before, TGdProgressScope* Progress = nullptr)
{
    const std::size_t n = Items.size();
    const std::size_t chunk = Progress ? static_cast<std::size_t>(Progress->Stride()) : std::max<std::size_t>(n, 1);
    std::size_t pending = 0;
    const auto placed = [&](std::size_t Count) {
        pending += Count;
        if (Progress && pending >= chunk) {
            Progress->Step(static_cast<std::int64_t>(pending));
            pending = 0;
        }
    };
    // Short runs by insertion: each step looks only at the run's own earlier items.
    for (std::size_t start = 0; start < n; start += StableSortRun) {
        const std::size_t end = std::min(start + StableSortRun, n);
        for (std::size_t i = start + 1; i < end; ++i) {
            T item = std::move(Items[i]);
            std::size_t j = i;
            while (j > start && Before(item, Items[j - 1])) {
                Items[j] = std::move(Items[j - 1]);
                --j;
            }
            Items[j] = std::move(item);
        }
        placed(end - start);
    }
    std::vector<T> merged(n);
    for (std::size_t width = StableSortRun; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t a = left;
            std::size_t b = middle;
            std::size_t out = left;
            // Each step takes one item from either run, so neither runs out within the shorter
            // run's remaining length: the inner loop needs no other bound.
            while (a < middle && b < right) {
                const std::size_t steps = std::min({chunk, middle - a, right - b});
                // The right run's item goes first only when it must: equal items keep their order.
                for (std::size_t k = 0; k < steps; ++k)
                    merged[out++] = Before(Items[b], Items[a]) ? std::move(Items[b++]) : std::move(Items[a++]);
                placed(steps);
            }
            placed(middle - a + right - b);
            while (a < middle) merged[out++] = std::move(Items[a++]);
            while (b < right) merged[out++] = std::move(Items[b++]);
        }
        Items.swap(merged);
    }
    if (Progress && pending > 0) Progress->Step(static_cast<std::int64_t>(pending));
}

// The inverse of a permutation: Inverse[Order[i]] = i.
inline std::vector<int> InvertOrder(const std::vector<int>& Order)
{
    std::vector<int> inverse(Order.size());
    for (std::size_t i = 0; i < Order.size(); ++i) inverse[static_cast<std::size_t>(Order[i])] = static_cast<int>(i);
    return inverse;
}
