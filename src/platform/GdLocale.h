#pragma once

#include "platform/WideString.h"

#include <array>

// The locale values the engine formats and parses with. Passed in by the host, never read from
// the process environment, so results do not depend on the machine.
// Format strings use the platform's date-format letters (yyyy, M, d, H, mm, ss) with quoted literals.
struct TGdLocale {
    char16_t DecimalSeparator = u'.';
    char16_t ThousandSeparator = u',';
    char16_t DateSeparator = u'/';
    char16_t TimeSeparator = u':';
    WideString ShortDateFormat;
    WideString LongDateFormat;
    WideString ShortTimeFormat;
    WideString LongTimeFormat;
    WideString TimeAMString;
    WideString TimePMString;
    WideString CurrencyString;
    std::array<WideString, 12> ShortMonthNames;
    std::array<WideString, 12> LongMonthNames;
    std::array<WideString, 7> ShortDayNames; // Sunday first
    std::array<WideString, 7> LongDayNames;  // Sunday first

    // Simplified Chinese (PRC), the system's own locale.
    static const TGdLocale& ChineseSimplified();
    // English (United States), for the [$-409] format tag.
    static const TGdLocale& EnglishUS();
};
