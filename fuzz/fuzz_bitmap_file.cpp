// Reads arbitrary bytes as a bitmap file; a decoded image must match the sizes it announces.
#include "platform/GdPicture.h"
#include "platform/headless/BitmapFileDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TGdPicture picture = TGdPicture::FromBytes(std::vector<std::uint8_t>(data, data + size), TGdBitmapFileDecoder{});
    if (picture.Bytes().size() != size) std::abort();
    if (picture.IsDecoded() && (picture.Width() <= 0 || picture.Height() <= 0)) std::abort();
    return 0;
}
