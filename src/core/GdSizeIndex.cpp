#include "core/GdSizeIndex.h"

#include <algorithm>
#include <limits>

namespace {

int SaturatedInt(std::int64_t Value)
{
    return static_cast<int>(std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void TGdSizeIndex::Clear()
{
    FTop.assign(1, 0);
    FBlocks.clear();
    FTotal = 0;
}

// Doubles the top tree until it covers Blocks blocks. In a Fenwick tree whose size is a power of
// two, the new upper half only needs its last node: the root, which covers everything.
void TGdSizeIndex::GrowTop(std::size_t Blocks)
{
    std::size_t size = FTop.size() - 1;
    if (size == 0) {
        FTop.assign(2, 0);
        size = 1;
    }
    while (size < Blocks) {
        FTop.resize(2 * size + 1, 0);
        FTop[2 * size] = FTotal;
        size *= 2;
    }
    if (FBlocks.size() < size) FBlocks.resize(size);
}

void TGdSizeIndex::Add(int Index, std::int64_t Delta)
{
    if (Index < 0 || Delta == 0) return;
    const auto block = static_cast<std::size_t>(Index) >> BlockShift;
    GrowTop(block + 1);
    TBlockTree& tree = FBlocks[block];
    if (!tree) tree = std::make_unique<std::int64_t[]>(BlockSize + 1);
    for (int node = (Index & (BlockSize - 1)) + 1; node <= BlockSize; node += node & -node) tree[node] += Delta;
    const std::size_t topSize = FTop.size() - 1;
    for (std::size_t node = block + 1; node <= topSize; node += node & (~node + 1)) FTop[node] += Delta;
    FTotal += Delta;
}

std::int64_t TGdSizeIndex::BlockPrefix(std::size_t Block, int Count) const
{
    if (Block >= FBlocks.size() || !FBlocks[Block]) return 0;
    const std::int64_t* tree = FBlocks[Block].get();
    std::int64_t sum = 0;
    for (int node = Count; node > 0; node -= node & -node) sum += tree[node];
    return sum;
}

std::int64_t TGdSizeIndex::TopPrefix(std::size_t Blocks) const
{
    const std::size_t topSize = FTop.size() - 1;
    if (Blocks >= topSize) return FTotal;
    std::int64_t sum = 0;
    for (std::size_t node = Blocks; node > 0; node -= node & (~node + 1)) sum += FTop[node];
    return sum;
}

std::int64_t TGdSizeIndex::Prefix(std::int64_t P, std::int64_t Unit) const
{
    if (P <= 0) return P * Unit;
    const auto block = static_cast<std::size_t>(P >> BlockShift);
    const int inBlock = static_cast<int>(P & (BlockSize - 1));
    return P * Unit + TopPrefix(block) + BlockPrefix(block, inBlock);
}

std::int64_t TGdSizeIndex::LastPrefixAtMost(std::int64_t Target, std::int64_t Unit, std::int64_t Limit) const
{
    if (Target < 0) return -1;
    // Descend the top tree: the last block boundary whose prefix is at most Target.
    const std::size_t topSize = FTop.size() - 1;
    std::size_t blocks = 0;
    std::int64_t prefix = 0;
    for (std::size_t step = topSize; step > 0; step >>= 1) {
        const std::size_t next = blocks + step;
        if (next > topSize) continue;
        const std::int64_t candidate = prefix + FTop[next] + static_cast<std::int64_t>(step) * BlockSize * Unit;
        if (candidate <= Target) {
            blocks = next;
            prefix = candidate;
        }
    }
    const std::int64_t first = static_cast<std::int64_t>(blocks) << BlockShift;
    if (blocks >= topSize) {
        // Past every block that holds a delta: all indexes are at Unit.
        if (Unit == 0) return Limit;
        return std::min(Limit, first + (Target - prefix) / Unit);
    }
    // Inside the block: its total exceeds what is left, so the answer lies within it.
    std::int64_t inBlock = 0;
    if (const std::int64_t* tree = FBlocks[blocks].get()) {
        for (int step = BlockSize / 2; step > 0; step >>= 1) {
            const std::int64_t next = inBlock + step;
            const std::int64_t candidate = prefix + tree[next] + step * Unit;
            if (candidate <= Target) {
                inBlock = next;
                prefix = candidate;
            }
        }
    } else {
        inBlock = std::min<std::int64_t>(BlockSize - 1, (Target - prefix) / Unit);
    }
    return std::min(Limit, first + inBlock);
}

int TGdSizeIndex::SumSizes(int A, int B, std::int64_t Unit) const
{
    const std::int64_t sum = Prefix(std::max(A, B), Unit) - Prefix(std::min(A, B), Unit);
    return SaturatedInt(B < A ? -sum : sum);
}

int TGdSizeIndex::FindIndexAt(int StartIndex, int& Pos, int StartPos, std::int64_t Unit, std::int64_t Limit) const
{
    // Pixel position of the start of index 0, and Pos relative to it.
    const std::int64_t origin = StartPos - Prefix(StartIndex, Unit);
    const std::int64_t target = Pos - origin;
    std::int64_t found;
    if (StartPos <= Pos)
        found = std::max<std::int64_t>(LastPrefixAtMost(target, Unit, std::max<std::int64_t>(Limit, StartIndex)), 0);
    else
        found = std::max<std::int64_t>(LastPrefixAtMost(target - 1, Unit, StartIndex) + 1, 0);
    Pos = SaturatedInt(origin + Prefix(found, Unit));
    return static_cast<int>(found);
}
