#pragma once

#include "platform/GdError.h"
#include "platform/WideString.h"

#include <cstdint>
#include <span>
#include <vector>

// A compound file (structured storage) that is not what it claims to be: bad signature, broken
// sector chains, sizes beyond the bytes present.
class EGdCompoundFile : public EGdError {
public:
    using EGdError::EGdError;
};

class TGdStream;

// The compound file container: a root storage holding named streams, read from and written to
// bytes. Reading takes the streams of the root storage (nested storages are not used by the
// system and are skipped); writing produces a version 3 (512-byte sectors) or version 4
// (4096-byte sectors) file with its FAT, DIFAT, directory, MiniFAT and mini stream.
class TGdCompoundFile {
public:
    enum TSectorSize { css512, css4096 };

    struct TStream {
        WideString Name;
        std::vector<std::uint8_t> Data;
    };

    // The 8 bytes every compound file starts with.
    static std::span<const std::uint8_t> Signature();
    // True when the bytes start with the compound file signature.
    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // True when the bytes start with the signature and hold a whole header.
    static bool IsCompoundFile(std::span<const std::uint8_t> bytes);

    // Reads the root storage's streams, or only those named in only when it is not empty. Raises
    // EGdCompoundFile when the bytes are not a sound compound file; every sector number, chain and
    // size is checked against the bytes present, and the streams read together may not hold more
    // than twice the file's bytes.
    static TGdCompoundFile LoadFromBytes(std::span<const std::uint8_t> bytes, std::span<const WideStringView> only = {});

    std::vector<std::uint8_t> SaveToBytes(TSectorSize sectorSize = css512) const;
    // Writes a compound file holding one stream whose bytes come in consecutive pieces, without
    // gathering them into one block.
    static void WriteStream(TGdStream& out, WideStringView name, std::span<const std::span<const std::uint8_t>> pieces,
                            TSectorSize sectorSize = css512);

    const std::vector<TStream>& Streams() const { return FStreams; }
    // The stream of that name, compared without regard to case as the format does; nullptr when absent.
    const TStream* FindStream(WideStringView name) const;
    // Adds a stream or replaces the data of the one with that name. A name must have 1 to 31
    // characters and none of '/', '\\', ':' and '!'.
    void SetStream(WideStringView name, std::vector<std::uint8_t> data);
    // Moves the data of a stream out of the file (empty when there is no such stream).
    std::vector<std::uint8_t> TakeStream(WideStringView name);

private:
    std::vector<TStream> FStreams;
};
