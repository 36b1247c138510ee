/*
 * Compiles format texts into masks and keeps them per thread, keyed by text. CompiledFormat first
 * checks the text it was last asked for, then the map. FindOrCompile compiles on a miss and
 * empties the map once it holds MaxCachedFormats entries, which leaves every earlier reference
 * dangling. LocaleFormMask translates a locale pattern and compiles it in a map of its own.
 */
#include "style/GdFormatCache.h"

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// is_transparent, together with std::equal_to<>, lets find take a WideStringView without building
// a WideString key.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(WideStringView text) const noexcept { return std::hash<WideStringView>{}(text); }
};

// Distinct format texts are few (a workbook uses dozens); the bound only guards against a
// caller that formats with endless generated texts.
constexpr std::size_t MaxCachedFormats = 4096;

using TFormatMap = std::unordered_map<WideString, std::unique_ptr<const TGdNumberFormatMask>, TTextHash, std::equal_to<>>;

TFormatMap::value_type& FindOrCompile(TFormatMap& cache, WideStringView formatText, TGdNumberFormatMask::TOrigin origin)
{
    if (const auto found = cache.find(formatText); found != cache.end()) return *found;
    // The mask is compiled before the clear, so a text the constructor rejects throws with the
    // cache untouched.
    auto mask = std::make_unique<const TGdNumberFormatMask>(formatText, origin);
    if (cache.size() >= MaxCachedFormats) cache.clear();
    return *cache.emplace(WideString(formatText), std::move(mask)).first;
}

} // namespace

const TGdNumberFormatMask& CompiledFormat(WideStringView formatText)
{
    thread_local TFormatMap cache;
    // Neighbouring cells mostly share their format: the last one answers without hashing. Its
    // key is a copy, since the map forgets its keys when it is emptied.
    thread_local WideString lastText;
    thread_local const TGdNumberFormatMask* lastMask = nullptr;
    // The length is compared first, then the bytes; an empty text matches on length alone, without
    // calling memcmp.
    if (lastMask != nullptr && lastText.size() == formatText.size() &&
        (formatText.empty() || std::memcmp(lastText.data(), formatText.data(), formatText.size() * sizeof(char16_t)) == 0))
        return *lastMask;
    // If the text is then found rather than compiled, lastMask is set again below anyway.
    if (cache.size() >= MaxCachedFormats) lastMask = nullptr; // the next compilation empties the cache
    const TFormatMap::value_type& entry = FindOrCompile(cache, formatText, TGdNumberFormatMask::TOrigin::FormatText);
    lastText = entry.first; // reuses the capacity of the previous key
    lastMask = entry.second.get();
    return *lastMask;
}

const TGdNumberFormatMask& LocaleFormMask(const TGdLocale& locale, TGdLocaleForm form)
{
    thread_local TFormatMap cache;
    thread_local WideString text;
    text.clear();
    switch (form) {
    case TGdLocaleForm::ShortDate: LocalePatternToFormat(locale.ShortDateFormat, text); break;
    case TGdLocaleForm::LongDate: LocalePatternToFormat(locale.LongDateFormat, text); break;
    case TGdLocaleForm::ShortTime: LocalePatternToFormat(locale.ShortTimeFormat, text); break;
    case TGdLocaleForm::LongTime: LocalePatternToFormat(locale.LongTimeFormat, text); break;
    }
    // The map is keyed by the translated text only, so locales with the same pattern share one
    // mask; with LocalePattern the compiler never picks the short date, short time or byte-size
    // kinds.
    return *FindOrCompile(cache, text, TGdNumberFormatMask::TOrigin::LocalePattern).second;
}

void LocalePatternToFormat(WideStringView pattern, WideString& out)
{
    for (std::size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        // Quoted text becomes double-quoted text; an unclosed quote takes the rest of the pattern.
        if (c == u'\'') {
            const std::size_t close = pattern.find(u'\'', i + 1);
            const std::size_t end = close == WideStringView::npos ? pattern.size() : close;
            out += u'"';
            out.append(pattern.substr(i + 1, end - i - 1));
            out += u'"';
            i = end + 1;
        } else if (pattern.substr(i).starts_with(u"AMPM")) {
            out += u"AM/PM";
            i += 4;
        } else if (pattern.substr(i).starts_with(u"tt")) {
            out += u"AM/PM";
            i += 2;
        } else if (c == u'M' || c == u'H') {
            out += c == u'M' ? u'm' : u'h';
            ++i;
        } else if (c == u'y' || c == u'd' || c == u'h' || c == u'm' || c == u's' || c == u'/' || c == u':' ||
                   c == u' ' || c == u',') {
            out += c;
            ++i;
        } else {
            // The backslash keeps any other character literal: "yyyy-M-d" becomes "yyyy\-m\-d".
            out += u'\\';
            out += c;
            ++i;
        }
    }
}
