// Rendering of scientific sections ("0.00E+00", "##0.0E+0").
#include "core/GdDecimal.h"
#include "style/GdFormatRender.h"

#include <array>
#include <cmath>

using K = TGdFormatOpKind;

namespace {

bool IsDigitPlaceholder(K kind) { return kind == K::opDigit || kind == K::opDigitZero || kind == K::opDigitSpace; }

// This rounds toward minus infinity when b is positive. FloorDivide(-1, 3) = -((1 + 2) / 3) = -1,
// whereas plain -1 / 3 would be 0.
int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

// The mantissa fills the integer placeholders: with n of them the exponent leaves n integer
// digits, except that a "#" among several placeholders asks for an exponent that is a multiple of
// their count (engineering notation: 12345 with "##0.0E+0" is 12.3E+3).
void RenderScientific(const TGdFormatSection& section, double value, const TGdLocale& locale, WideString& out)
{
    const int exponentPos = section.ExponentPos;
    // The integer placeholders end at the decimal point when it comes before the exponent mark,
    // and otherwise at the mark itself.
    const int integerEnd = section.DecimalPos >= 0 && section.DecimalPos < exponentPos ? section.DecimalPos : exponentPos;
    int placeholders = 0;
    bool optionalPlaceholder = false;
    for (int i = 0; i < integerEnd; ++i) {
        const K kind = section.Ops[static_cast<std::size_t>(i)].Kind;
        if (!IsDigitPlaceholder(kind)) continue;
        ++placeholders;
        // "?" counts as optional just like "#". Only a run made entirely of "0" takes the plain
        // rule.
        optionalPlaceholder = optionalPlaceholder || kind != K::opDigitZero;
    }

    const TGdDecimal decimal = DecimalOf(std::abs(value));
    TGdDecimal mantissa;
    int exponent = 0;
    if (!decimal.IsZero()) {
        const int magnitude = decimal.Exponent - 1; // value = d.ddd x 10^magnitude
        // Some examples: "0.00E+00" with 12345 has magnitude 4, so the exponent is 4, giving
        // 1.23E+04. "##0.0E+0" with 0.5 has magnitude -1, so FloorDivide(-1, 3) × 3 = -3, giving
        // 500.0E-3. With no integer placeholders the exponent is m + 1, which leaves the mantissa
        // below 1.
        auto exponentFor = [&](int m) {
            if (placeholders == 0) return m + 1;
            if (optionalPlaceholder && placeholders > 1) return FloorDivide(m, placeholders) * placeholders;
            return m - (placeholders - 1);
        };
        exponent = exponentFor(magnitude);
        mantissa = decimal;
        ScaleByPowerOfTen(mantissa, -exponent);
        RoundToDecimals(mantissa, section.Decimals);
        // Rounding up may add an integer digit (9.999 -> 10.00): move to the next exponent.
        if (mantissa.IntegerDigitCount() > placeholders) {
            // The retry rescales the unrounded decimal rather than the rounded mantissa, so
            // rounding happens only once. For example, 9.996 with "0.00E+00" first rounds to
            // 10.00. The retry then uses exponent 1 and gives 1.00E+01.
            exponent = exponentFor(magnitude + 1);
            mantissa = decimal;
            ScaleByPowerOfTen(mantissa, -exponent);
            RoundToDecimals(mantissa, section.Decimals);
        }
    }

    // The fixed buffers hold at most 32 integer characters and 256 fraction characters; anything
    // longer is cut off.
    std::array<char16_t, 32> integerChars;
    std::size_t integerLength = 0;
    for (int i = 0; i < mantissa.IntegerDigitCount() && integerLength < integerChars.size(); ++i)
        integerChars[integerLength++] = static_cast<char16_t>(mantissa.DigitAt(i));
    std::array<char16_t, 256> fractionDigits;
    std::size_t fractionLength = 0;
    // Fraction digits are read from index mantissa.Exponent onward, one for each decimal place.
    for (int i = 0; i < section.Decimals && fractionLength < fractionDigits.size(); ++i)
        fractionDigits[fractionLength++] = static_cast<char16_t>(mantissa.DigitAt(mantissa.Exponent + i));

    // No minus sign is shown when the mantissa is zero, which includes a zero value, where the
    // mantissa stays default-constructed.
    const bool negative = value < 0 && !mantissa.IsZero();
    PlaceIntegerPart(section, 0, integerEnd, section.NumberStart, WideStringView(integerChars.data(), integerLength),
                     negative, out);
    if (integerEnd < exponentPos)
        PlaceFractionPart(section, integerEnd, exponentPos, WideStringView(fractionDigits.data(), fractionLength),
                          locale, out);

    const TGdFormatOp& mark = section.Ops[static_cast<std::size_t>(exponentPos)];
    out.append(section.TextOf(mark));
    // A negative exponent always gets "-". A positive one gets "+" only when mark.Value is 1, and
    // otherwise gets no sign.
    if (exponent < 0) out += u'-';
    else if (mark.Value == 1) out += u'+';

    std::array<char16_t, 8> exponentChars;
    std::size_t exponentLength = 0;
    int magnitude = std::abs(exponent);
    // The do-while loop writes at least one digit, so exponent 0 still shows "0". Digits are
    // collected least significant first, and the swap loop reverses them.
    do {
        exponentChars[exponentLength++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    for (std::size_t i = 0; i < exponentLength / 2; ++i) std::swap(exponentChars[i], exponentChars[exponentLength - 1 - i]);

    const int opCount = static_cast<int>(section.Ops.size());
    // If no placeholder follows the mark, restAt stays at opCount. PlaceIntegerPart then puts
    // every exponent digit before the trailing ops.
    int firstExponentDigit = opCount;
    for (int i = exponentPos + 1; i < opCount; ++i) {
        if (IsDigitPlaceholder(section.Ops[static_cast<std::size_t>(i)].Kind)) {
            firstExponentDigit = i;
            break;
        }
    }
    // Digits the placeholders cannot hold go in front of the first placeholder. For example,
    // exponent 123 with "E+0" shows "123", and exponent 3 with "E+00" shows "03".
    PlaceIntegerPart(section, exponentPos + 1, opCount, firstExponentDigit,
                     WideStringView(exponentChars.data(), exponentLength), false, out);
}
