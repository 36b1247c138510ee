#pragma once

#include "platform/GdError.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Reading the bytes of a file that comes from outside. The size of a regular file comes from
// the file system and a file over the limit is refused before anything is read; anything else
// (a pipe, a terminal, a device) is read as a stream up to the limit. The first HeadSize bytes
// go to CheckHead before the rest is read, so a file that is not what the reader expects costs
// no more than its signature. Errors are EGdError with the reason; the caller names the file.
struct TGdInputFileRules {
    static constexpr std::uint64_t DefaultMaxSize = std::uint64_t(2) << 30; // 2 GiB

    std::uint64_t MaxSize = DefaultMaxSize;
    std::size_t HeadSize = 0;
    // Gets the first HeadSize bytes (fewer when the file is shorter); raises to refuse the file.
    std::function<void(std::span<const std::uint8_t> head)> CheckHead;
};

std::vector<std::uint8_t> ReadInputFile(const std::string& path, const TGdInputFileRules& rules = {});
// The same for a descriptor already open (standard input).
std::vector<std::uint8_t> ReadInputDescriptor(int fd, const TGdInputFileRules& rules = {});
