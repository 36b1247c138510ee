#pragma once

#include <cstddef>
#include <map>
#include <memory>

// Memory for records placed one after another in blocks of 64 KB. A block is given back as soon as
// every record placed in it is released, so records released in about the order they were placed
// (the cells of a file written row by row, built into a sheet row by row) free their memory as
// they go instead of all at the end.
class TXlsRecordBlocks {
public:
    TXlsRecordBlocks() = default;
    TXlsRecordBlocks(const TXlsRecordBlocks&) = delete;
    TXlsRecordBlocks& operator=(const TXlsRecordBlocks&) = delete;

    void* Allocate(std::size_t size, std::size_t align);
    // The memory of an allocation whose object is destroyed is no longer used.
    void Release(const void* allocation);
    // Blocks holding memory (for tests).
    std::size_t BlockCount() const { return FBlocks.size(); }

private:
    struct TBlock {
        std::unique_ptr<std::byte[]> Memory;
        std::size_t Size = 0;
        std::size_t Used = 0;
        std::size_t Live = 0; // allocations not released
    };
    std::map<const std::byte*, TBlock> FBlocks; // by start address
    TBlock* FCurrent = nullptr;
};
