#pragma once

#include "platform/WideString.h"

class IGdClock;
struct TGdLocale;

// The values of a header's or footer's field codes. The date, time and page count are taken once
// when a job starts; the page number changes per page.
struct TGdPrintFieldValues {
    int Page = 1;
    int Pages = 0;
    WideString ShortDate;
    WideString LongDate;
    WideString Time;
    WideString ReportName;
};

// The date and time fields from the clock, in the locale's short and long date and long time forms.
TGdPrintFieldValues PrintFieldValuesAt(const IGdClock& Clock, const TGdLocale& Locale);

// Replaces every field code of a caption, ignoring letter case: "&[Page]", "&[Pages]",
// "&[Date]" and "&[ShortDate]", "&[LongDate]", "&[Time]", "&[ReportName]". A code directly after
// another "&" stays as it is, with that "&".
WideString ExpandFields(WideStringView Caption, const TGdPrintFieldValues& Values);
