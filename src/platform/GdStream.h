#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A sequence of bytes read and written from a current position. Multi-byte numbers are
// little-endian. Readers check lengths against Remaining() before they trust a count.
class TGdStream {
public:
    virtual ~TGdStream() = default;

    // Copies up to Count bytes into Buffer and advances; returns the number of bytes copied.
    virtual std::size_t Read(void* Buffer, std::size_t Count) = 0;
    virtual void Write(const void* Buffer, std::size_t Count) = 0;
    virtual std::uint64_t GetPosition() const = 0;
    virtual std::uint64_t GetSize() const = 0;

    std::uint64_t Remaining() const { return GetSize() - GetPosition(); }

    // Reads exactly Count bytes or raises EGdStreamError ("读取数据流失败: 数据不完整").
    void ReadBuffer(void* Buffer, std::size_t Count);

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    void WriteByte(std::uint8_t Value);
    void WriteInt32(std::int32_t Value);
};

// A stream over bytes held in memory.
class TGdMemoryStream final : public TGdStream {
public:
    TGdMemoryStream() = default;
    explicit TGdMemoryStream(std::vector<std::uint8_t> Bytes) : FBytes(std::move(Bytes)) {}

    std::size_t Read(void* Buffer, std::size_t Count) override;
    void Write(const void* Buffer, std::size_t Count) override;
    std::uint64_t GetPosition() const override { return FPosition; }
    std::uint64_t GetSize() const override { return FBytes.size(); }

    void SetPosition(std::size_t Position);
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
    std::size_t FPosition = 0;
};
