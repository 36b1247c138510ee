// Choosing the section of a compiled format and rendering a value with it.
#include "core/GdDecimal.h"
#include "style/GdFormatCache.h"
#include "style/GdFormatRender.h"

#include <cmath>

using F = TGdFormatFlag;

namespace {

// Text sections ("@") show texts, never numbers.
bool ShowsNumbers(const TGdFormatSection& section) { return section.Present && !section.Has(F::fmText); }

} // namespace

// Negative values go to the second section and zeros to the third only when that section shows
// numbers; anything else, including a negative value whose second section is missing or a text
// section, falls back to the first section.
int TGdNumberFormatMask::SectionFor(double value) const
{
    if (FKind != TKind::Sections) return -1;
    if (value < 0 && ShowsNumbers(FSections[1])) return 1;
    if (value == 0 && ShowsNumbers(FSections[2])) return 2;
    if (ShowsNumbers(FSections[0])) return 0;
    return -1;
}

// A present fourth section takes texts; otherwise the first of the first three sections that holds
// "@".
int TGdNumberFormatMask::TextSection() const
{
    if (FKind != TKind::Sections) return -1;
    if (FSections[3].Present) return 3;
    for (int i = 0; i < 3; ++i)
        if (FSections[static_cast<std::size_t>(i)].Has(F::fmText)) return i;
    return -1;
}

std::optional<TColor> TGdNumberFormatMask::FormatNumber(double value, const TGdLocale& locale, WideString& out) const
{
    // NaN and infinities show the error text with no colour, before the kind is looked at.
    if (!std::isfinite(value)) {
        out += NumErrorText;
        return std::nullopt;
    }
    switch (FKind) {
    case TKind::General: AppendGeneralText(value, 10, locale.DecimalSeparator, out); return std::nullopt;
    // Short date and time follow the locale's own pattern, compiled by LocaleFormMask and rendered
    // with the same locale.
    case TKind::ShortDate: return LocaleFormMask(locale, TGdLocaleForm::ShortDate).FormatNumber(value, locale, out);
    case TKind::ShortTime: return LocaleFormMask(locale, TGdLocaleForm::ShortTime).FormatNumber(value, locale, out);
    case TKind::ByteSize: AppendByteSize(value, locale, out); return std::nullopt;
    case TKind::Sections: break;
    }
    const int index = SectionFor(value);
    // No section for numbers, or one of nothing but tags or a broken quote: the general text.
    const TGdFormatSection* section = index < 0 ? nullptr : &FSections[static_cast<std::size_t>(index)];
    // A section with no ops and no system form shows the general text but still gives its colour.
    if (section == nullptr || (section->Ops.empty() && section->SystemForm == TGdSystemForm::None)) {
        AppendGeneralText(value, SignificantDigits, locale.DecimalSeparator, out);
        return section == nullptr ? std::nullopt : section->Color;
    }
    // The negative section renders the magnitude, so a minus sign appears only where the section
    // writes one.
    const double shown = index == 1 ? -value : value;
    if (section->SystemForm == TGdSystemForm::LongDate)
        LocaleFormMask(locale, TGdLocaleForm::LongDate).FormatNumber(shown, locale, out);
    else if (section->SystemForm == TGdSystemForm::LongTime)
        LocaleFormMask(locale, TGdLocaleForm::LongTime).FormatNumber(shown, locale, out);
    else if (section->Has(F::fmDateTime)) RenderDateSection(*section, shown, locale, out);
    else RenderNumberSection(*section, shown, locale, out);
    return section->Color;
}

std::optional<TColor> TGdNumberFormatMask::FormatText(WideStringView text, WideString& out) const
{
    const int index = TextSection();
    if (index < 0) {
        out.append(text);
        return std::nullopt;
    }
    const TGdFormatSection& section = FSections[static_cast<std::size_t>(index)];
    for (const TGdFormatOp& op : section.Ops) {
        // Each "@" inserts the whole text; every other op goes through AppendLiteralOp in order.
        if (op.Kind == TGdFormatOpKind::opTextValue) out.append(text);
        else AppendLiteralOp(section, op, out);
    }
    return section.Color;
}
