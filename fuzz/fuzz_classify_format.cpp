// Classifies arbitrary format texts (they come from files) and opens the number page on each:
// nothing may crash, loading is never a change, and what the page shows classifies as it did.
#include "app/GdClassifyFormat.h"
#include "app/GdNumberFormatPage.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const WideString format = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const TGdFormatClassification found = ClassifyFormat(format);
    TGdNumberFormatPage page;
    page.Load(format);
    if (page.Changed() || page.Category() != found.Category) std::abort();
    if (ClassifyFormat(page.FormatText()).Category != found.Category) std::abort();
    (void)page.Sample(1234.5678, {});
    return 0;
}
