/*
 * Builds typed reads and writes on the virtual Read and Write. A short read becomes an error, and
 * 32-bit integers travel as four little-endian bytes whatever the host order.
 */
#include "platform/GdStream.h"

#include "platform/GdError.h"

#include <algorithm>
#include <cstring>

void TGdStream::ReadBuffer(void* Buffer, std::size_t Count)
{
    if (Read(Buffer, Count) != Count) throw EGdStreamError(u"读取数据流失败: 数据不完整");
}

std::uint8_t TGdStream::ReadByte()
{
    std::uint8_t value = 0;
    ReadBuffer(&value, 1);
    return value;
}

std::int32_t TGdStream::ReadInt32()
{
    std::uint8_t bytes[4];
    ReadBuffer(bytes, sizeof bytes);
    // For example, the bytes 0x78 0x56 0x34 0x12 give 0x12345678.
    const std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(value);
}

void TGdStream::WriteByte(std::uint8_t Value) { Write(&Value, 1); }

void TGdStream::WriteInt32(std::int32_t Value)
{
    const auto bits = static_cast<std::uint32_t>(Value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    Write(bytes, sizeof bytes);
}

std::size_t TGdMemoryStream::Read(void* Buffer, std::size_t Count)
{
    // Reads only what lies after the position and returns a short count at the end instead of
    // failing.
    const std::size_t available = std::min(Count, FBytes.size() - FPosition);
    if (available > 0) std::memcpy(Buffer, FBytes.data() + FPosition, available);
    FPosition += available;
    return available;
}

void TGdMemoryStream::Write(const void* Buffer, std::size_t Count)
{
    if (Count == 0) return;
    // Writing past the end grows the vector; writing inside it overwrites in place.
    if (FPosition + Count > FBytes.size()) FBytes.resize(FPosition + Count);
    std::memcpy(FBytes.data() + FPosition, Buffer, Count);
    FPosition += Count;
}

// The position is clamped to the size, so a seek past the end lands at the end.
void TGdMemoryStream::SetPosition(std::size_t Position) { FPosition = std::min(Position, FBytes.size()); }
