/*
 * Keeps a compound file's streams as an in-memory list of names and byte vectors, found by the
 * format's name comparison. LoadFromBytes fills the list and SaveToBytes writes it out.
 */
#include "platform/GdCompoundFile.h"

#include "platform/GdCompoundFileFormat.h"

#include <algorithm>
#include <utility>

using namespace CompoundFileFormat;

std::span<const std::uint8_t> TGdCompoundFile::Signature() { return CompoundFileFormat::Signature; }

bool TGdCompoundFile::IsCompoundFile(std::span<const std::uint8_t> bytes)
{
    // Bytes that start with the signature but are shorter than a header are refused.
    return bytes.size() >= HeaderSize && HasSignature(bytes);
}

const TGdCompoundFile::TStream* TGdCompoundFile::FindStream(WideStringView name) const
{
    const auto found = std::find_if(FStreams.begin(), FStreams.end(),
                                    [name](const TStream& stream) { return CompareNames(stream.Name, name) == 0; });
    // The pointer points into FStreams, so a later SetStream that appends a stream can invalidate
    // it.
    return found == FStreams.end() ? nullptr : &*found;
}

void TGdCompoundFile::SetStream(WideStringView name, std::vector<std::uint8_t> data)
{
    if (!IsValidStreamName(name)) throw EGdCompoundFile(u"复合文档的流名称无效");
    for (TStream& stream : FStreams) {
        if (CompareNames(stream.Name, name) == 0) {
            stream.Data = std::move(data);
            return;
        }
    }
    // New names go to the end, so Streams() keeps the order in which they were added.
    FStreams.push_back({WideString(name), std::move(data)});
}

std::vector<std::uint8_t> TGdCompoundFile::TakeStream(WideStringView name)
{
    for (TStream& stream : FStreams)
        if (CompareNames(stream.Name, name) == 0) return std::exchange(stream.Data, {});
    return {};
}
