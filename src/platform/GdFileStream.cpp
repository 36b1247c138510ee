/*
 * Implements the buffered stream on POSIX descriptors. Writes collect in FPending and reads draw
 * on FAhead. Both are never filled at once, because a read first flushes and a write first drops
 * the read-ahead, seeking back. FPosition is the caller's position; the descriptor's offset
 * differs from it by whatever is buffered.
 */
#include "platform/GdFileStream.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t BufferSize = 256 * 1024;

[[noreturn]] void Fail(const char* What)
{
    throw EGdStreamError(Utf8ToWide(std::string(What) + ": " + std::strerror(errno)));
}

int OpenFile(const std::string& Path, TGdFileStream::TMode Mode, unsigned Permissions)
{
    // Write mode truncates an existing file; the permissions apply only when the file is created.
    const int flags = Mode == TGdFileStream::fmOpenRead ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    const int fd = ::open(Path.c_str(), flags | O_CLOEXEC, Permissions);
    if (fd < 0) Fail("open");
    return fd;
}

} // namespace

TGdFileStream::TGdFileStream(const std::string& Path, TMode Mode, unsigned Permissions)
    : FDescriptor(OpenFile(Path, Mode, Permissions)), FOwnsDescriptor(true), FReadOnly(Mode == fmOpenRead)
{
    // Only a file opened for reading records its size, once, since no write through this stream
    // can change it.
    if (!FReadOnly) return;
    struct stat info {};
    if (::fstat(FDescriptor, &info) != 0) {
        ::close(FDescriptor);
        Fail("fstat");
    }
    FSize = static_cast<std::uint64_t>(info.st_size);
}

TGdFileStream::TGdFileStream(int Descriptor) : FDescriptor(Descriptor), FOwnsDescriptor(false)
{
    // A descriptor already moved on starts at its current offset; when lseek fails, as on a pipe,
    // the position stays 0.
    const off_t position = ::lseek(FDescriptor, 0, SEEK_CUR);
    if (position > 0) FPosition = static_cast<std::uint64_t>(position);
}

// Unflushed bytes are dropped: a writer that wants them calls Flush, which reports failures.
TGdFileStream::~TGdFileStream()
{
    if (FOwnsDescriptor) ::close(FDescriptor);
}

std::size_t TGdFileStream::Read(void* Buffer, std::size_t Count)
{
    Flush();
    auto* out = static_cast<std::uint8_t*>(Buffer);
    std::size_t done = 0;
    while (done < Count) {
        // Refills only when the buffer is used up. A read of 0 bytes at end of file ends the loop
        // with what was gathered, so the count returned may be short.
        if (FAheadStart == FAhead.size()) {
            FAhead.resize(BufferSize);
            FAheadStart = 0;
            ssize_t n;
            do {
                n = ::read(FDescriptor, FAhead.data(), FAhead.size());
            } while (n < 0 && errno == EINTR);
            // The buffer is cut to what arrived before any failure is raised, so it never holds
            // stale bytes.
            FAhead.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            if (n < 0) Fail("read");
            if (n == 0) break;
        }
        const std::size_t take = std::min(Count - done, FAhead.size() - FAheadStart);
        std::memcpy(out + done, FAhead.data() + FAheadStart, take);
        FAheadStart += take;
        done += take;
    }
    FPosition += done;
    return done;
}

void TGdFileStream::DropReadAhead()
{
    if (FAheadStart == FAhead.size()) return;
    FAhead.clear();
    FAheadStart = 0;
    if (::lseek(FDescriptor, static_cast<off_t>(FPosition), SEEK_SET) < 0) Fail("lseek");
}

void TGdFileStream::Seek(std::uint64_t Position)
{
    Flush();
    FAhead.clear();
    FAheadStart = 0;
    if (::lseek(FDescriptor, static_cast<off_t>(Position), SEEK_SET) < 0) Fail("lseek");
    FPosition = Position;
}

void TGdFileStream::Write(const void* Buffer, std::size_t Count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(Buffer);
    DropReadAhead();
    // Example: with 200 KiB pending, a 100 KiB write first flushes the 200 KiB and is then kept.
    if (FPending.size() + Count > BufferSize) Flush();
    // A write of a whole buffer or more goes out at once instead of accumulating.
    if (Count >= BufferSize) {
        FPending.assign(bytes, bytes + Count);
        FPosition += Count;
        Flush();
        return;
    }
    FPending.insert(FPending.end(), bytes, bytes + Count);
    FPosition += Count;
}

void TGdFileStream::Flush()
{
    std::size_t done = 0;
    while (done < FPending.size()) {
        const ssize_t n = ::write(FDescriptor, FPending.data() + done, FPending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Cleared before raising, so a later Flush does not rewrite bytes that already went
            // out.
            FPending.clear();
            Fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    FPending.clear();
}

void TGdFileStream::Sync()
{
    Flush();
    if (::fsync(FDescriptor) != 0) Fail("fsync");
}

std::uint64_t TGdFileStream::GetSize() const
{
    if (FReadOnly) return FSize;
    struct stat info {};
    if (::fstat(FDescriptor, &info) != 0) Fail("fstat");
    // Buffered bytes may reach past the size on disk, so the logical position counts as well.
    return std::max(static_cast<std::uint64_t>(info.st_size), FPosition);
}
