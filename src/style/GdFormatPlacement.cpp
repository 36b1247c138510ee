// Placing digits into the placeholders of a section, and the general text.
#include "style/GdDecimal.h"
#include "style/GdFormatRender.h"

#include <cstdlib>

using K = TGdFormatOpKind;

void AppendLiteralOp(const TGdFormatSection& section, const TGdFormatOp& op, WideString& out)
{
    switch (op.Kind) {
    case K::opLiteral:
    case K::opText: out.append(section.TextOf(op)); break;
    case K::opPercent: out += u'%'; break;
    default: break;
    }
}

void PlaceIntegerPart(const TGdFormatSection& section, int first, int last, int restAt, WideStringView chars,
                      bool negative, WideString& out)
{
    // Built from the right into a reused buffer, then appended reversed.
    thread_local WideString reversed;
    reversed.clear();
    std::size_t left = chars.size();
    auto takeRest = [&] {
        while (left > 0) reversed += chars[--left];
        if (negative) reversed += u'-';
        negative = false;
    };
    if (restAt >= last) takeRest();
    for (int i = last - 1; i >= first; --i) {
        const TGdFormatOp& op = section.Ops[static_cast<std::size_t>(i)];
        switch (op.Kind) {
        case K::opLiteral:
        case K::opText: {
            const WideStringView text = section.TextOf(op);
            reversed.append(text.rbegin(), text.rend());
            break;
        }
        case K::opPercent: reversed += u'%'; break;
        case K::opDigit:
            if (left > 0) reversed += chars[--left];
            break;
        case K::opDigitSpace: reversed += left > 0 ? chars[--left] : u' '; break;
        case K::opDigitZero: reversed += left > 0 ? chars[--left] : u'0'; break;
        default: break;
        }
        if (i == restAt) takeRest();
    }
    out.append(reversed.rbegin(), reversed.rend());
}

void PlaceFractionPart(const TGdFormatSection& section, int first, int last, WideStringView digits,
                       const TGdLocale& locale, WideString& out)
{
    std::size_t next = 0;
    for (int i = first; i < last; ++i) {
        const TGdFormatOp& op = section.Ops[static_cast<std::size_t>(i)];
        switch (op.Kind) {
        case K::opDecimalPoint: out += locale.DecimalSeparator; break;
        case K::opDigit:
            if (next < digits.size()) out += digits[next++];
            break;
        case K::opDigitSpace: out += next < digits.size() ? digits[next++] : u' '; break;
        case K::opDigitZero: out += next < digits.size() ? digits[next++] : u'0'; break;
        default: AppendLiteralOp(section, op, out);
        }
    }
}

void AppendGeneralText(double value, int significantDigits, char16_t decimalSeparator, WideString& out)
{
    TGdDecimal decimal = DecimalOf(std::abs(value));
    RoundToSignificant(decimal, significantDigits);
    if (decimal.IsZero()) {
        out += u'0';
        return;
    }
    if (value < 0) out += u'-';
    const int exponent = decimal.Exponent - 1; // value = d.ddd x 10^exponent
    if (exponent < significantDigits && exponent >= -5) {
        if (decimal.Exponent <= 0) out += u'0';
        for (int i = 0; i < decimal.Exponent; ++i) out += static_cast<char16_t>(decimal.DigitAt(i));
        if (decimal.Count > decimal.Exponent) {
            out += decimalSeparator;
            for (int i = decimal.Exponent < 0 ? decimal.Exponent : 0; i < 0; ++i) out += u'0';
            for (int i = decimal.Exponent > 0 ? decimal.Exponent : 0; i < decimal.Count; ++i)
                out += static_cast<char16_t>(decimal.DigitAt(i));
        }
        return;
    }
    out += static_cast<char16_t>(decimal.DigitAt(0));
    if (decimal.Count > 1) {
        out += decimalSeparator;
        for (int i = 1; i < decimal.Count; ++i) out += static_cast<char16_t>(decimal.DigitAt(i));
    }
    out += u'E';
    out += exponent < 0 ? u'-' : u'+';
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100) out += static_cast<char16_t>(u'0' + magnitude / 100);
    out += static_cast<char16_t>(u'0' + magnitude / 10 % 10);
    out += static_cast<char16_t>(u'0' + magnitude % 10);
}
