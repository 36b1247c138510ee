// Rendering of plain number sections and of sections without digit placeholders.
#include "style/GdChineseNumerals.h"
#include "style/GdDecimal.h"
#include "style/GdFormatRender.h"

#include <array>
#include <cmath>

using K = TGdFormatOpKind;
using F = TGdFormatFlag;

namespace {

// Longest integer part: 309 digits of the largest double (plus two for a percentage), a
// separator every three digits.
constexpr std::size_t MaxIntegerChars = 420;

// Sections without digit placeholders show their literals; "General" shows the general text.
void RenderLiterals(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    for (const TGdFormatOp& op : section.Ops) {
        if (op.Kind == K::opGeneral) AppendGeneralText(value, 10, locale.DecimalSeparator, out);
        else AppendLiteralOp(section, op, out);
    }
}

void RenderPlain(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    std::array<char16_t, MaxIntegerChars> integerChars;
    std::size_t integerLength = 0;
    std::array<char16_t, 256> fractionDigits;
    std::size_t fractionLength = 0;
    bool negative = value < 0;

    if (section.Has(F::fmZeroSection)) {
        negative = false;
    } else {
        TGdDecimal decimal = DecimalOf(std::abs(value));
        ScaleByPowerOfTen(decimal, -3 * section.ScaleCommas + (section.Has(F::fmPercent) ? 2 : 0));
        RoundToDecimals(decimal, section.Decimals);
        negative = negative && !decimal.IsZero();
        const int digits = decimal.IntegerDigitCount();
        const bool grouped = section.Has(F::fmThousands) && section.Numerals == TGdNumerals::Arabic;
        for (int i = 0; i < digits; ++i) {
            if (grouped && i > 0 && (digits - i) % 3 == 0) integerChars[integerLength++] = locale.ThousandSeparator;
            integerChars[integerLength++] = static_cast<char16_t>(decimal.DigitAt(i));
        }
        for (int i = 0; i < section.Decimals && fractionLength < fractionDigits.size(); ++i)
            fractionDigits[fractionLength++] = static_cast<char16_t>(decimal.DigitAt(decimal.Exponent + i));
    }

    const int opCount = static_cast<int>(section.Ops.size());
    const int integerEnd = section.DecimalPos >= 0 ? section.DecimalPos : opCount;
    PlaceIntegerPart(section, 0, integerEnd, section.NumberStart, WideStringView(integerChars.data(), integerLength),
                     negative, out);
    if (section.DecimalPos >= 0 && fractionLength > 0)
        PlaceFractionPart(section, section.DecimalPos, opCount, WideStringView(fractionDigits.data(), fractionLength),
                          locale, out);
}

} // namespace

void RenderNumberSection(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    const std::size_t start = out.size();
    if (section.NumberStart < 0) RenderLiterals(section, value, locale, out);
    else if (section.Has(F::fmScientific)) RenderScientific(section, value, locale, out);
    else if (section.Has(F::fmFraction)) RenderFraction(section, value, locale, out);
    else RenderPlain(section, value, locale, out);
    ConvertToChineseNumerals(out, start, locale.DecimalSeparator, section.Numerals);
}
