#pragma once

#include "core/GdValue.h"
#include "platform/GdClock.h"
#include "platform/GdLocale.h"
#include "style/GdNumberFormat.h"

#include <functional>

// The two texts a cell shows for its value: the display text (drawn and printed) and the edit
// text (loaded into the editor and copied as the cell's raw content).

struct TGdDisplayOptions {
    WideStringView NumberFormat;            // the cell's effective number format; empty: general
    const TGdLocale* Locale = &TGdLocale::ChineseSimplified();
    bool DontShowZero = false;              // numbers equal to 0 show nothing
    bool AutoCalculate = true;              // formulas show their results (else nothing)
    // Asked first for every number shown; returns true when it supplied the text.
    std::function<bool(WideString& Text)> OnFormatNumber;
};

// The display text, and the colour the number format asks for.
TGdFormattedValue ValueDisplayText(const TGdValue& Value, const TGdDisplayOptions& Options);

// The edit text: numbers under a date-time format as DateTimeEditText, other numbers in general
// text with 15 significant digits, formulas as "=" and their text.
WideString ValueEditText(const TGdValue& Value, WideStringView NumberFormat, const TGdLocale& Locale);

// A date-time as text that typed input reads back as the same value: "2024-5-3", "2024-5-3 9:30:00",
// a time of day alone as "9:30:15" (milliseconds as a fourth part when there are any). Values
// beyond the calendar give the general text.
WideString DateTimeEditText(TDateTime Value, const TGdLocale& Locale);
