// Reads arbitrary text (UTF-8 bytes) as typed cell input, as names and as numbers; a recognised
// date's edit text must read back as a date.
#include "core/GdCellNames.h"
#include "core/GdNumberText.h"
#include "core/GdTypedText.h"
#include "grid/model/GdValueText.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const WideString text = Utf8ToWide(bytes);
    const TGdLocale& locale = TGdLocale::ChineseSimplified();
    const TGdTypedValue typed = RecogniseTypedText(text, {locale, 45000, {}});
    if (typed.DateTime && !RecogniseTypedText(DateTimeEditText(typed.Number, locale), {locale, 45000, {}}).DateTime)
        std::abort();
    (void)TextToFloat(text, locale.DecimalSeparator);
    (void)TextToInteger(text);
    (void)ParseRangeName(text);
    (void)ParseColumnName(bytes);
    return 0;
}
