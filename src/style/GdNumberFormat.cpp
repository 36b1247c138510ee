// The formatting entry points: compiled formats from the cache, rendered into a reused buffer.
#include "style/GdNumberFormat.h"

#include "style/GdFormatCache.h"

using F = TGdFormatFlag;
using TKind = TGdNumberFormatMask::TKind;

namespace {

// Rendering appends to one buffer per thread, so the result string is the only allocation.
WideString& RenderBuffer()
{
    // The buffer is cleared on each call. Callers copy the result out before the next call on the
    // same thread reuses it.
    thread_local WideString buffer;
    buffer.clear();
    return buffer;
}

} // namespace

TGdFormattedValue FormatNumberValue(double value, WideStringView formatText, const TGdLocale& locale)
{
    const TGdNumberFormatMask& mask = CompiledFormat(formatText);
    WideString& buffer = RenderBuffer();
    const std::optional<TColor> color = mask.FormatNumber(value, locale, buffer);
    // The copy is made here, before any later formatting on this thread clears the buffer.
    return {WideString(buffer), color};
}

TGdFormattedValue FormatTextValue(WideStringView text, WideStringView formatText)
{
    const TGdNumberFormatMask& mask = CompiledFormat(formatText);
    WideString& buffer = RenderBuffer();
    const std::optional<TColor> color = mask.FormatText(text, buffer);
    return {WideString(buffer), color};
}

TGdFormatTraits FormatTraits(WideStringView formatText) { return FormatTraitsOf(CompiledFormat(formatText)); }

TGdFormatTraits FormatTraitsOf(const TGdNumberFormatMask& mask)
{
    TGdFormatTraits traits;
    // The fixed kinds answer without looking at any section. ByteSize reports only Thousands.
    switch (mask.Kind()) {
    case TKind::General: return traits;
    case TKind::ShortDate:
        traits.DateTime = traits.HasDatePart = true;
        return traits;
    case TKind::ShortTime:
        traits.DateTime = true;
        return traits;
    case TKind::ByteSize:
        traits.Thousands = true;
        return traits;
    case TKind::Sections: break;
    }
    const TGdFormatSection& first = mask.Section(0);
    // A first section that is not present leaves every trait false.
    if (!first.Present) return traits;
    traits.DateTime = first.Has(F::fmDateTime);
    // HasDatePart can only be true when DateTime is also true, whatever the section's date codes
    // say.
    traits.HasDatePart = traits.DateTime && first.HasDatePart();
    traits.Percent = first.Has(F::fmPercent);
    traits.Scientific = first.Has(F::fmScientific);
    traits.Thousands = first.Has(F::fmThousands);
    traits.Text = first.Has(F::fmText);
    return traits;
}
