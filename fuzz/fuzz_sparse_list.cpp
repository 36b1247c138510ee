// Loads arbitrary bytes as a stored sparse list (plain and pixel sizes); a load either succeeds
// and saves again, or raises the stream error.
#include "core/GdSizes.h"
#include "platform/GdError.h"
#include "platform/GdStream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TSizes sizes;
    sizes.SetDefaultSize(73);
    TGdMemoryStream input(std::vector<std::uint8_t>(data, data + size));
    try {
        sizes.LoadFromStream(input);
    } catch (const EGdStreamError&) {
        return 0;
    }
    int pos = 5000;
    (void)sizes.FindIndexAt(0, pos, 0);
    (void)sizes.SumSizes(0, sizes.HighIndex() + 1);
    TGdMemoryStream output;
    sizes.SaveToStream(output);
    return 0;
}
