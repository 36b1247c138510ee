/*
 * Case folding and blank trimming for formula text. Only a to z are folded, so any other letter
 * compares exactly as written.
 */
#include "core/GdFormulaStrings.h"

char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

WideString AsciiUpperCase(WideStringView text)
{
    WideString upper(text);
    for (char16_t& c : upper) c = AsciiUpper(c);
    return upper;
}

bool EqualsIgnoringAsciiCase(WideStringView a, WideStringView b)
{
    // The lengths are compared first, so the loop never indexes past the shorter text.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

WideStringView TrimBlanks(WideStringView text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}
