#pragma once

#include "platform/GdStream.h"

#include <string>
#include <vector>

// A stream over an open file descriptor. Writes are buffered and go out on Flush, on a read or
// when the buffer fills; reads and writes share one position. The stream does not own the
// descriptor unless it opened the file itself. Failures raise EGdStreamError with the system's
// reason; callers name the file in their own message.
class TGdFileStream final : public TGdStream {
public:
    enum TMode { fmOpenRead, fmCreate };

    // Opens Path for reading, or creates (truncates) it for writing with the given permissions.
    TGdFileStream(const std::string& Path, TMode Mode, unsigned Permissions = 0666);
    // Works on a descriptor the caller keeps open and closes.
    explicit TGdFileStream(int Descriptor);
    ~TGdFileStream() override;
    TGdFileStream(const TGdFileStream&) = delete;
    TGdFileStream& operator=(const TGdFileStream&) = delete;

    std::size_t Read(void* Buffer, std::size_t Count) override;
    void Write(const void* Buffer, std::size_t Count) override;
    std::uint64_t GetPosition() const override { return FPosition; }
    std::uint64_t GetSize() const override;

    // Writes out what is buffered.
    void Flush();
    // Flushes and asks the system to put the bytes on the disk.
    void Sync();
    int Descriptor() const { return FDescriptor; }

private:
    int FDescriptor;
    bool FOwnsDescriptor;
    std::uint64_t FPosition = 0;
    std::vector<std::uint8_t> FPending; // written but not yet flushed, ending at FPosition
};
