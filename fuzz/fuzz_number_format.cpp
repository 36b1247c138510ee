// Compiles arbitrary format texts (they come from files) and formats a number and a text with
// each: nothing may crash or read out of bounds; an over-long text is refused with EGdError.
#include "platform/GdError.h"
#include "platform/TextCodec.h"
#include "style/GdNumberFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const WideString format = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        (void)FormatNumberValue(value, format);
        (void)FormatNumberValue(-value, format);
        (void)FormatNumberValue(value / 86400, format);
        (void)FormatTextValue(u"文本", format);
        (void)FormatTraits(format);
    } catch (const EGdError&) {
    }
    return 0;
}
