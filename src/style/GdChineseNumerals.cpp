#include "style/GdChineseNumerals.h"

#include <array>

namespace {

struct TNumeralSet {
    std::array<char16_t, 10> Digits;
    std::array<char16_t, 4> Units; // ones (unused), tens, hundreds, thousands
};

constexpr TNumeralSet Lower = {{u'〇', u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八', u'九'},
                               {u'\0', u'十', u'百', u'千'}};
constexpr TNumeralSet Upper = {{u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'},
                               {u'\0', u'拾', u'佰', u'仟'}};

const TNumeralSet& SetOf(TGdNumerals numerals) { return numerals == TGdNumerals::ChineseUpper ? Upper : Lower; }

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The unit of a group of four digits counted from the right: none, 万, 亿, 万亿, 亿亿, ...
void AppendGroupUnit(std::size_t group, WideString& out)
{
    if (group % 2 == 1) out += u'万';
    for (std::size_t i = 0; i < group / 2; ++i) out += u'亿';
}

} // namespace

void AppendChineseNumber(std::string_view digits, TGdNumerals numerals, WideString& out)
{
    const TNumeralSet& set = SetOf(numerals);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.empty() || digits == "0") {
        out += set.Digits[0];
        return;
    }
    const std::size_t start = out.size();
    bool zeroPending = false; // zeros since the last digit written, shown as one zero numeral
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t place = digits.size() - 1 - i; // power of ten
        const int digit = digits[i] - '0';
        if (digit == 0) {
            zeroPending = out.size() > start;
        } else {
            if (zeroPending) out += set.Digits[0];
            zeroPending = false;
            out += set.Digits[static_cast<std::size_t>(digit)];
            if (place % 4 != 0) out += set.Units[place % 4];
        }
        if (place % 4 == 0 && place > 0) {
            // End of a group: its unit, unless the whole group was zero.
            const std::size_t groupStart = i >= 3 ? i - 3 : 0;
            bool groupHasDigit = false;
            for (std::size_t j = groupStart; j <= i; ++j) groupHasDigit = groupHasDigit || digits[j] != '0';
            if (groupHasDigit) {
                AppendGroupUnit(place / 4, out);
                zeroPending = false;
                // A group below that starts with zero is read with a zero first (一万〇五).
                zeroPending = digits[i + 1] == '0';
            }
        }
    }
    // Lower case reads a leading 一十 as 十 (十二, 十万).
    if (numerals == TGdNumerals::ChineseLower && out.size() >= start + 2 && out[start] == u'一' && out[start + 1] == u'十')
        out.erase(start, 1);
}

void AppendChineseDigits(std::string_view digits, TGdNumerals numerals, WideString& out)
{
    const TNumeralSet& set = SetOf(numerals);
    for (char c : digits) out += set.Digits[static_cast<std::size_t>(c - '0')];
}

void ConvertToChineseNumerals(WideString& out, std::size_t start, char16_t decimalSeparator, TGdNumerals numerals)
{
    if (numerals == TGdNumerals::Arabic || start >= out.size()) return;
    // Reused buffers: formatting allocates nothing but its result.
    thread_local WideString source;
    thread_local std::string run;
    source.assign(out, start);
    out.resize(start);
    for (std::size_t i = 0; i < source.size();) {
        if (!IsAsciiDigit(source[i])) {
            out += source[i++];
            continue;
        }
        const bool afterDecimalPoint = i > 0 && source[i - 1] == decimalSeparator;
        run.clear();
        while (i < source.size() && IsAsciiDigit(source[i])) run += static_cast<char>(source[i++]);
        if (afterDecimalPoint) AppendChineseDigits(run, numerals, out);
        else AppendChineseNumber(run, numerals, out);
    }
}
