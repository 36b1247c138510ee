// Placing digits into the placeholders of a section, and the general text.
#include "core/GdDecimal.h"
#include "style/GdFormatRender.h"

#include <array>
#include <cstdlib>

using K = TGdFormatOpKind;

// PlaceFractionPart's default branch relies on this: any op kind it does not place itself, such as
// a digit placeholder past the last digit, comes here and adds nothing unless it shows literal
// text.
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
    // Built from the right end of a buffer that holds the longest integer part (under 420
    // characters) plus every literal a format text of 255 bytes can hold (under 520 UTF-16 units).
    std::array<char16_t, 2048> buffer;
    // start counts down from the end of the buffer. put writes each character one slot further
    // left, so [start, end) reads left to right once the ops have been walked backwards.
    std::size_t start = buffer.size();
    auto put = [&](char16_t c) { buffer[--start] = c; };
    std::size_t left = chars.size();
    // takeRest pours the characters not yet taken, from right to left, and then the minus sign.
    // Clearing negative makes sure the sign is written only once.
    auto takeRest = [&] {
        while (left > 0) put(chars[--left]);
        if (negative) put(u'-');
        negative = false;
    };
    if (restAt >= last) takeRest();
    // For example, with ops "#0", restAt 0 and chars "123": op 1 takes '3', op 0 takes '2', then
    // takeRest adds '1' and, if negative, '-'. The result is "-123".
    for (int i = last - 1; i >= first; --i) {
        const TGdFormatOp& op = section.Ops[static_cast<std::size_t>(i)];
        switch (op.Kind) {
        case K::opLiteral:
        case K::opText: {
            const WideStringView text = section.TextOf(op);
            for (auto c = text.rbegin(); c != text.rend(); ++c) put(*c);
            break;
        }
        case K::opPercent: put(u'%'); break;
        case K::opDigit:
            // A "#" with no character left writes nothing, so surplus leading "#" positions
            // vanish.
            if (left > 0) put(chars[--left]);
            break;
        case K::opDigitSpace: put(left > 0 ? chars[--left] : u' '); break;
        case K::opDigitZero: put(left > 0 ? chars[--left] : u'0'); break;
        default: break;
        }
        if (i == restAt) takeRest();
    }
    out.append(buffer.data() + start, buffer.size() - start);
}

void PlaceFractionPart(const TGdFormatSection& section, int first, int last, WideStringView digits,
                       const TGdLocale& locale, WideString& out)
{
    // next walks the digits from the left. Digits beyond the last placeholder are never shown. For
    // example, digits "5" with ".00" give ".50".
    std::size_t next = 0;
    for (int i = first; i < last; ++i) {
        const TGdFormatOp& op = section.Ops[static_cast<std::size_t>(i)];
        switch (op.Kind) {
        // The separator comes from the locale, not from the format text.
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
