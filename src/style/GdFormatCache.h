#pragma once

#include "style/GdFormatMask.h"

// Compiled formats, cached per thread by their text; the cache forgets everything when it grows
// past a few thousand distinct texts. The reference is valid until the thread's next call.
const TGdNumberFormatMask& CompiledFormat(WideStringView formatText);

// The traits of a compiled format (see FormatTraits).
struct TGdFormatTraits;
TGdFormatTraits FormatTraitsOf(const TGdNumberFormatMask& mask);

// The locale's own date and time forms, compiled (valid until the thread's next call).
enum class TGdLocaleForm : std::uint8_t { ShortDate, LongDate, ShortTime, LongTime };
const TGdNumberFormatMask& LocaleFormMask(const TGdLocale& locale, TGdLocaleForm form);

// Translates a locale date/time pattern (yyyy, M, d, H, h, mm, ss, AMPM or tt, 'quoted text')
// into a format text.
void LocalePatternToFormat(WideStringView pattern, WideString& out);
