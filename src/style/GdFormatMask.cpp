// Choosing the section of a compiled format and rendering a value with it.
#include "style/GdDecimal.h"
#include "style/GdFormatCache.h"
#include "style/GdFormatRender.h"

#include <cmath>

using F = TGdFormatFlag;

namespace {

// Text sections ("@") show texts, never numbers.
bool ShowsNumbers(const TGdFormatSection& section) { return section.Present && !section.Has(F::fmText); }

} // namespace

int TGdNumberFormatMask::SectionFor(double value) const
{
    if (FKind != TKind::Sections) return -1;
    if (value < 0 && ShowsNumbers(FSections[1])) return 1;
    if (value == 0 && ShowsNumbers(FSections[2])) return 2;
    if (ShowsNumbers(FSections[0])) return 0;
    return -1;
}

int TGdNumberFormatMask::TextSection() const
{
    if (FKind != TKind::Sections) return -1;
    if (FSections[3].Present) return 3;
    for (int i = 0; i < 3; ++i)
        if (FSections[static_cast<std::size_t>(i)].Has(F::fmText)) return i;
    return -1;
}

void TGdNumberFormatMask::FormatNumber(double value, const TGdLocale& locale, WideString& out) const
{
    if (!std::isfinite(value)) {
        out += NumErrorText;
        return;
    }
    switch (FKind) {
    case TKind::General: AppendGeneralText(value, 10, locale.DecimalSeparator, out); return;
    case TKind::ShortDate: LocaleFormMask(locale, TGdLocaleForm::ShortDate).FormatNumber(value, locale, out); return;
    case TKind::ShortTime: LocaleFormMask(locale, TGdLocaleForm::ShortTime).FormatNumber(value, locale, out); return;
    case TKind::ByteSize: AppendByteSize(value, locale, out); return;
    case TKind::Sections: break;
    }
    const int index = SectionFor(value);
    // No section for numbers, or one of nothing but tags or a broken quote: the general text.
    const TGdFormatSection* section = index < 0 ? nullptr : &FSections[static_cast<std::size_t>(index)];
    if (section == nullptr || (section->Ops.empty() && section->SystemForm == TGdSystemForm::None)) {
        AppendGeneralText(value, SignificantDigits, locale.DecimalSeparator, out);
        return;
    }
    const double shown = index == 1 ? -value : value;
    if (section->SystemForm == TGdSystemForm::LongDate)
        LocaleFormMask(locale, TGdLocaleForm::LongDate).FormatNumber(shown, locale, out);
    else if (section->SystemForm == TGdSystemForm::LongTime)
        LocaleFormMask(locale, TGdLocaleForm::LongTime).FormatNumber(shown, locale, out);
    else if (section->Has(F::fmDateTime)) RenderDateSection(*section, shown, locale, out);
    else RenderNumberSection(*section, shown, locale, out);
}

void TGdNumberFormatMask::FormatText(WideStringView text, const TGdLocale& locale, WideString& out) const
{
    (void)locale;
    const int index = TextSection();
    if (index < 0) {
        out.append(text);
        return;
    }
    const TGdFormatSection& section = FSections[static_cast<std::size_t>(index)];
    for (const TGdFormatOp& op : section.Ops) {
        if (op.Kind == TGdFormatOpKind::opTextValue) out.append(text);
        else AppendLiteralOp(section, op, out);
    }
}

std::optional<TColor> TGdNumberFormatMask::SectionColor(double value) const
{
    if (!std::isfinite(value)) return std::nullopt;
    const int index = SectionFor(value);
    return index < 0 ? std::nullopt : FSections[static_cast<std::size_t>(index)].Color;
}

std::optional<TColor> TGdNumberFormatMask::TextColor() const
{
    const int index = TextSection();
    return index < 0 ? std::nullopt : FSections[static_cast<std::size_t>(index)].Color;
}
