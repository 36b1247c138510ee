// Reads arbitrary bytes as a compound file; what reads must write and read back the same.
#include "platform/GdCompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const TGdCompoundFile file = TGdCompoundFile::LoadFromBytes(std::span(data, size));
        const TGdCompoundFile again = TGdCompoundFile::LoadFromBytes(file.SaveToBytes());
        if (again.Streams().size() != file.Streams().size()) std::abort();
        for (const TGdCompoundFile::TStream& stream : file.Streams())
            if (again.FindStream(stream.Name) == nullptr || again.FindStream(stream.Name)->Data != stream.Data) std::abort();
    } catch (const EGdCompoundFile&) {
    }
    return 0;
}
