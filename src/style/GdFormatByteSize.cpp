// The byte-size format "##,_b_y_t_e_s".
#include "core/GdDecimal.h"
#include "style/GdFormatRender.h"

#include <cmath>

namespace {

// The value with two decimals, rounded half away from zero.
void AppendTwoDecimals(double value, char16_t decimalSeparator, WideString& out)
{
    // Callers pass a value of at least 1 after dividing by 1024 or its powers. Exponent counts
    // integer digits: 1536/1024 = 1.5 gives digits "15" and Exponent 1.
    TGdDecimal decimal = DecimalOf(value);
    RoundToDecimals(decimal, 2);
    if (decimal.IntegerDigitCount() == 0) out += u'0';
    for (int i = 0; i < decimal.IntegerDigitCount(); ++i) out += static_cast<char16_t>(decimal.DigitAt(i));
    out += decimalSeparator;
    // The two fraction digits sit at Exponent and Exponent + 1, so 1.5 prints as 1.50.
    for (int i = 0; i < 2; ++i) out += static_cast<char16_t>(decimal.DigitAt(decimal.Exponent + i));
}

} // namespace

void AppendByteSize(double value, const TGdLocale& locale, WideString& out)
{
    constexpr double Kilo = 1024, Mega = 1048576, Giga = 1073741824;
    // Negative values also take this branch as whole bytes; -0.4 rounds to zero and prints "0
    // bytes" with no minus sign.
    if (value < Kilo) {
        TGdDecimal decimal = DecimalOf(std::abs(value));
        RoundToDecimals(decimal, 0);
        if (value < 0 && !decimal.IsZero()) out += u'-';
        if (decimal.IsZero()) out += u'0';
        for (int i = 0; i < decimal.IntegerDigitCount(); ++i) out += static_cast<char16_t>(decimal.DigitAt(i));
        out += u" bytes";
    } else if (value < Mega) {
        AppendTwoDecimals(value / Kilo, locale.DecimalSeparator, out);
        out += u" kb";
    } else if (value < Giga) {
        AppendTwoDecimals(value / Mega, locale.DecimalSeparator, out);
        out += u" Mb";
    } else {
        AppendTwoDecimals(value / Giga, locale.DecimalSeparator, out);
        out += u" Gb";
    }
}
