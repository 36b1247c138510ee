/*
 * Implements the field helpers of the page setup dialog: the tab captions, the page each field
 * sits on, the keys each field accepts, and the conversion between millimetre text and numbers.
 * PageOfField and KeysOfField depend on the declaration order of TPageSetupField, because they
 * group fields by ranges of it. ReadMillimetres turns typed text into a double for the OK check,
 * and FormatMillimetres turns a double back into the text a field shows.
 */
#include "app/PageSetupFields.h"

#include "platform/TextCodec.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

WideStringView PageSetupPageCaption(TPageSetupPage Page)
{
    // Indexed by TPageSetupPage in tab order; at() throws for a value outside the five pages
    // instead of reading past the array.
    static constexpr std::array<const char16_t*, PageSetupPageCount> captions = {
        u" 页面 ", u" 页边距 ", u" 页眉/页脚 ", u" 报表标题 ", u" 打印机 "};
    return captions.at(static_cast<std::size_t>(Page));
}

TPageSetupPage PageOfField(TPageSetupField Field)
{
    // Relies on the enum order: every field up to pfStartPage is on the page tab, the margins and
    // per-page counts are on the margins tab, and the paper sides are on the printer tab. No field
    // maps to the header/footer or report title pages.
    if (Field <= pfStartPage) return TPageSetupPage::ppPage;
    if (Field <= pfPageColCount) return TPageSetupPage::ppMargins;
    return TPageSetupPage::ppPrinter;
}

TPageSetupKeys KeysOfField(TPageSetupField Field)
{
    if (Field == pfPrintRowCount || Field == pfPrintColCount) return TPageSetupKeys::pkSigned;
    if ((Field >= pfTopMargin && Field <= pfFooterMargin) || Field == pfPaperWidth || Field == pfPaperHeight)
        return TPageSetupKeys::pkDecimal;
    return TPageSetupKeys::pkDigits;
}

bool AcceptsPageSetupKey(TPageSetupKeys Keys, char16_t Key)
{
    // Digits and backspace pass for every kind; each kind then adds at most its one extra
    // character.
    if ((Key >= u'0' && Key <= u'9') || Key == u'\b') return true;
    switch (Keys) {
    case TPageSetupKeys::pkDecimal: return Key == u'.';
    case TPageSetupKeys::pkSigned: return Key == u'-';
    case TPageSetupKeys::pkDigits: return false;
    }
    return false;
}

WideString FormatMillimetres(double MM)
{
    char text[64];
    // Rounds to hundredths before printing, and the zeros are stripped afterwards: 12.704 prints
    // as "12.70" and shows as "12.7", while 100 prints as "100.00" and shows as "100".
    std::snprintf(text, sizeof text, "%.2f", std::round(MM * 100) / 100);
    std::string shown = text;
    if (shown.find('.') != std::string::npos) {
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') shown.pop_back();
    }
    // A small negative value such as -0.001 rounds to -0, and stripping would leave "-0".
    if (shown == "-0") shown = "0";
    return Utf8ToWide(shown);
}

std::optional<double> ReadMillimetres(WideStringView Text)
{
    std::string digits;
    bool point = false;
    bool anyDigit = false;
    // A sign is taken only at position 0. A second point or any other character rejects the whole
    // text, so "1.2.3" and "12mm" both give none.
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char16_t c = Text[i];
        if (i == 0 && (c == u'-' || c == u'+')) {
            digits += static_cast<char>(c);
        } else if (c == u'.' && !point) {
            point = true;
            digits += '.';
        } else if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            digits += static_cast<char>(c);
        } else {
            return std::nullopt;
        }
    }
    // A text of only a sign and/or a point has no digit and gives none. A digit string too long
    // for a double overflows to infinity in strtod and is refused by the next check.
    if (!anyDigit) return std::nullopt;
    const double value = std::strtod(digits.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}
