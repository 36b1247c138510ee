// Decodes arbitrary bytes as GBK and UTF-8 and checks that the result encodes again.
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const WideString fromAnsi = AnsiToWide(bytes);
    const WideString fromUtf8 = Utf8ToWide(bytes);
    (void)WideToAnsi(fromAnsi);
    (void)WideToUtf8(fromUtf8);
    return 0;
}
