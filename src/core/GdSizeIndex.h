#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Prefix sums over a row of sizes in which most indexes have one common size (the unit) and a
// few differ from it by a stored delta. Answers "total size of indexes [0, p)" and "last p whose
// prefix is at most a position" in logarithmic time: a Fenwick tree over blocks of 256 indexes,
// and one Fenwick tree inside each block that holds a delta. Indexes never written cost nothing.
class TGdSizeIndex {
public:
    void Clear();
    // Adds Delta to the delta of Index (Index >= 0).
    void Add(int Index, std::int64_t Delta);

    // Sum of Unit + delta(i) for i in [0, P); for P < 0 the indexes are all at Unit: P x Unit.
    std::int64_t Prefix(std::int64_t P, std::int64_t Unit) const;
    // The largest P >= 0 with Prefix(P) <= Target, bounded by Limit; -1 when Target < 0.
    // Requires every size Unit + delta(i) to be >= 0, so that Prefix never decreases.
    std::int64_t LastPrefixAtMost(std::int64_t Target, std::int64_t Unit, std::int64_t Limit) const;

    // The pixel operations of a size list built on the index, with Unit the common size:
    // the sum of the sizes from min(A, B) up to, not including, max(A, B), negated when B < A and
    // saturated at the range of int;
    int SumSizes(int A, int B, std::int64_t Unit) const;
    // the index at pixel position Pos, StartPos being the start of StartIndex. Forward
    // (StartPos <= Pos): the index whose span contains Pos, at most Limit; backward: the first
    // index whose start is at or after Pos. Pos receives the start of the index found.
    int FindIndexAt(int StartIndex, int& Pos, int StartPos, std::int64_t Unit, std::int64_t Limit) const;

private:
    static constexpr int BlockShift = 8;
    static constexpr int BlockSize = 1 << BlockShift;
    using TBlockTree = std::unique_ptr<std::int64_t[]>; // 1-based Fenwick tree of BlockSize nodes

    void GrowTop(std::size_t Blocks);
    std::int64_t BlockPrefix(std::size_t Block, int Count) const;
    std::int64_t TopPrefix(std::size_t Blocks) const;

    std::vector<std::int64_t> FTop{0};   // 1-based Fenwick tree of block deltas; size - 1 is a power of two
    std::vector<TBlockTree> FBlocks;      // per block, nil while no delta was ever added
    std::int64_t FTotal = 0;
};
