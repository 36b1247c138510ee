// Rendering of plain number sections and of sections without digit placeholders.
#include "style/GdChineseNumerals.h"
#include "core/GdDecimal.h"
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
        // opGeneral shows 10 significant digits, as the General kind does.
        if (op.Kind == K::opGeneral) AppendGeneralText(value, 10, locale.DecimalSeparator, out);
        else AppendLiteralOp(section, op, out);
    }
}

// A section of the plain layout: the same text as the general walk below, written in one pass.
void RenderPlainLayout(const TGdFormatSection& section, const TGdDecimal& decimal, bool negative,
                       const TGdLocale& locale, WideString& out)
{
    const TGdPlainLayout& layout = section.Plain;
    const int digits = decimal.IntegerDigitCount();
    const bool grouped = section.Has(F::fmThousands) && section.Numerals == TGdNumerals::Arabic;
    // integerLength counts digits plus separators: 1234567 grouped is 7 + 2 = 9 characters.
    const std::size_t integerLength = static_cast<std::size_t>(digits + (grouped && digits > 0 ? (digits - 1) / 3 : 0));

    // Room for the longest integer part, up to 256 decimals and the sign.
    std::array<char16_t, MaxIntegerChars + 256 + 4> buffer;
    std::size_t length = 0;
    if (negative) buffer[length++] = u'-';
    // Placeholders beyond the digits pad from the left: "0" with a zero, "?" with a blank.
    for (std::size_t i = layout.IntegerPlaceholders.size(); i > integerLength; --i) {
        const TGdFormatOpKind kind = layout.IntegerPlaceholders[i - 1];
        if (kind == TGdFormatOpKind::opDigitZero) buffer[length++] = u'0';
        else if (kind == TGdFormatOpKind::opDigitSpace) buffer[length++] = u' ';
    }
    for (int i = 0; i < digits; ++i) {
        // A separator goes before each digit that leaves a multiple of three digits to its right:
        // 1234567 gives 1,234,567.
        if (grouped && i > 0 && (digits - i) % 3 == 0) buffer[length++] = locale.ThousandSeparator;
        buffer[length++] = static_cast<char16_t>(decimal.DigitAt(i));
    }
    if (section.Decimals > 0) {
        buffer[length++] = locale.DecimalSeparator;
        for (int i = 0; i < section.Decimals && i < 256; ++i)
            buffer[length++] = static_cast<char16_t>(decimal.DigitAt(decimal.Exponent + i));
    }
    // The sign and the padding sit inside the prefix and suffix, the sign first: -5 with "000"
    // gives "-005".
    out.append(layout.Prefix);
    out.append(buffer.data(), length);
    out.append(layout.Suffix);
}

void RenderPlain(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    if (section.Plain.Usable) {
        TGdDecimal decimal = DecimalOf(std::abs(value));
        // Each scale comma divides by 1000 and a percent multiplies by 100: "0.0%," moves the
        // point 2 - 3 = -1 places.
        ScaleByPowerOfTen(decimal, -3 * section.ScaleCommas + (section.Has(F::fmPercent) ? 2 : 0));
        RoundToDecimals(decimal, section.Decimals);
        // A value that rounds to zero shows without a minus sign: -0.004 with "0.00" gives 0.00.
        RenderPlainLayout(section, decimal, value < 0 && !decimal.IsZero(), locale, out);
        return;
    }

    std::array<char16_t, MaxIntegerChars> integerChars;
    std::size_t integerLength = 0;
    std::array<char16_t, 256> fractionDigits;
    std::size_t fractionLength = 0;
    bool negative = value < 0;

    // With fmZeroSection no digits are produced, so PlaceIntegerPart gets no characters and no
    // sign.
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
        // Decimals beyond the 256-place buffer are dropped.
        for (int i = 0; i < section.Decimals && fractionLength < fractionDigits.size(); ++i)
            fractionDigits[fractionLength++] = static_cast<char16_t>(decimal.DigitAt(decimal.Exponent + i));
    }

    const int opCount = static_cast<int>(section.Ops.size());
    // The integer ops run up to the decimal point, or through the whole section without one.
    const int integerEnd = section.DecimalPos >= 0 ? section.DecimalPos : opCount;
    PlaceIntegerPart(section, 0, integerEnd, section.NumberStart, WideStringView(integerChars.data(), integerLength),
                     negative, out);
    // The ops from the decimal point on are placed only when there are fraction digits, so a zero
    // section skips them too.
    if (section.DecimalPos >= 0 && fractionLength > 0)
        PlaceFractionPart(section, section.DecimalPos, opCount, WideStringView(fractionDigits.data(), fractionLength),
                          locale, out);
}

} // namespace

void RenderNumberSection(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    // start marks where this section's text begins, so only that text is converted to Chinese
    // numerals afterwards.
    const std::size_t start = out.size();
    // Checked in order: no digit placeholder at all, then scientific, then fraction, then the
    // plain number.
    if (section.NumberStart < 0) RenderLiterals(section, value, locale, out);
    else if (section.Has(F::fmScientific)) RenderScientific(section, value, locale, out);
    else if (section.Has(F::fmFraction)) RenderFraction(section, value, locale, out);
    else RenderPlain(section, value, locale, out);
    if (section.Numerals != TGdNumerals::Arabic) ConvertToChineseNumerals(out, start, locale.DecimalSeparator, section.Numerals);
}
