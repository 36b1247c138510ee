#pragma once

#include "platform/GdStream.h"

#include <string>
#include <vector>

// A stream over an open file descriptor. Reads and writes are buffered: writes go out on Flush,
// on a read, on Seek or when the buffer fills; reads fetch a buffer ahead. Reads and writes share
// one position. The stream does not own the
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
    // Moves the position (reading again from an earlier point).
    void Seek(std::uint64_t Position);
    // Flushes and asks the system to put the bytes on the disk.
    void Sync();
    int Descriptor() const { return FDescriptor; }

private:
    int FDescriptor;
    bool FOwnsDescriptor;
    bool FReadOnly = false;
    std::uint64_t FSize = 0;       // of a file opened for reading, which nothing changes through this stream
    std::uint64_t FPosition = 0;
    std::vector<std::uint8_t> FPending; // written but not yet flushed, ending at FPosition
    std::vector<std::uint8_t> FAhead;   // read ahead of FPosition, from FAheadStart on
    std::size_t FAheadStart = 0;

    void DropReadAhead();
};
