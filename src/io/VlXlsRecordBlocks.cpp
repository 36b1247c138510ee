#include "io/VlXlsRecordBlocks.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

} // namespace

// Blocks come from new[], aligned for any fundamental type, so aligning the offset in a block
// aligns the address.
void* TXlsRecordBlocks::Allocate(std::size_t size, std::size_t align)
{
    assert(align <= alignof(std::max_align_t));
    const auto startIn = [&](const TBlock& block) { return (block.Used + align - 1) / align * align; };
    if (FCurrent == nullptr || startIn(*FCurrent) + size > FCurrent->Size) {
        TBlock block;
        block.Size = std::max(BlockSize, size);
        block.Memory = std::make_unique_for_overwrite<std::byte[]>(block.Size);
        const std::byte* start = block.Memory.get();
        FCurrent = &FBlocks.emplace(start, std::move(block)).first->second;
    }
    const std::size_t start = startIn(*FCurrent);
    FCurrent->Used = start + size;
    ++FCurrent->Live;
    return FCurrent->Memory.get() + start;
}

void TXlsRecordBlocks::Release(const void* allocation)
{
    const auto* address = static_cast<const std::byte*>(allocation);
    auto found = FBlocks.upper_bound(address);
    assert(found != FBlocks.begin());
    TBlock& block = (--found)->second;
    if (--block.Live > 0) return;
    if (&block == FCurrent) {
        block.Used = 0; // nothing lives here any more: placing starts again at its beginning
        return;
    }
    FBlocks.erase(found);
}
