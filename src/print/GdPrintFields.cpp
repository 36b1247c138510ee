/*
 * Builds the values that header, footer and report-title captions show, and substitutes them for
 * the &[...] codes found in a caption. PrintFieldValuesAt fills only the date and time texts. The
 * caller adds the page, page count and report name before ExpandFields runs on each caption.
 */
#include "print/GdPrintFields.h"

#include "platform/GdClock.h"
#include "platform/GdLocale.h"
#include "style/GdFormatCache.h"

#include <array>
#include <string>

namespace {

enum class TField { fPage, fPages, fShortDate, fLongDate, fTime, fReportName };

struct TFieldCode {
    WideStringView Code;
    TField Field;
};

// Tried in this order against the text at an '&'. "&[Date]" is a second spelling of the short
// date.
constexpr std::array<TFieldCode, 7> Codes = {{
    {u"&[Page]", TField::fPage},
    {u"&[Pages]", TField::fPages},
    {u"&[ShortDate]", TField::fShortDate},
    {u"&[Date]", TField::fShortDate},
    {u"&[LongDate]", TField::fLongDate},
    {u"&[Time]", TField::fTime},
    {u"&[ReportName]", TField::fReportName},
}};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithNoCase(WideStringView Text, WideStringView Prefix)
{
    // Only ASCII letters fold, so matching ignores case just for A..Z.
    if (Text.size() < Prefix.size()) return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i)
        if (Lower(Text[i]) != Lower(Prefix[i])) return false;
    return true;
}

const TFieldCode* CodeAt(WideStringView Text)
{
    for (const TFieldCode& code : Codes)
        if (StartsWithNoCase(Text, code.Code)) return &code;
    return nullptr;
}

WideString NumberText(int Value)
{
    const std::string digits = std::to_string(Value);
    return WideString(digits.begin(), digits.end());
}

WideString ValueOf(TField Field, const TGdPrintFieldValues& Values)
{
    switch (Field) {
    case TField::fPage: return NumberText(Values.Page);
    case TField::fPages: return NumberText(Values.Pages);
    case TField::fShortDate: return Values.ShortDate;
    case TField::fLongDate: return Values.LongDate;
    case TField::fTime: return Values.Time;
    case TField::fReportName: return Values.ReportName;
    }
    return {};
}

WideString Formatted(const TGdLocale& Locale, TGdLocaleForm Form, double Value)
{
    WideString text;
    LocaleFormMask(Locale, Form).FormatNumber(Value, Locale, text);
    return text;
}

} // namespace

TGdPrintFieldValues PrintFieldValuesAt(const IGdClock& Clock, const TGdLocale& Locale)
{
    const TDateTime now = Clock.Now();
    TGdPrintFieldValues values;
    values.ShortDate = Formatted(Locale, TGdLocaleForm::ShortDate, now);
    values.LongDate = Formatted(Locale, TGdLocaleForm::LongDate, now);
    values.Time = Formatted(Locale, TGdLocaleForm::LongTime, now);
    return values;
}

WideString ExpandFields(WideStringView Caption, const TGdPrintFieldValues& Values)
{
    WideString out;
    out.reserve(Caption.size());
    for (std::size_t i = 0; i < Caption.size();) {
        if (Caption[i] != u'&') {
            out += Caption[i++];
            continue;
        }
        // An '&' followed by a full code is copied with that code untouched: "&&[Page]" stays
        // "&&[Page]". The scan then resumes after it, so the code is not expanded on the next
        // step.
        if (const TFieldCode* escaped = CodeAt(Caption.substr(i + 1))) {
            const std::size_t length = 1 + escaped->Code.size();
            out.append(Caption.substr(i, length));
            i += length;
        } else if (const TFieldCode* code = CodeAt(Caption.substr(i))) {
            out += ValueOf(code->Field, Values);
            i += code->Code.size();
        } else {
            // An '&' that starts no known code is copied as plain text.
            out += Caption[i++];
        }
    }
    return out;
}
