#pragma once

// What kind of value a number format shows (see FormatTraits): typed input reads it to decide
// whether a cell needs a format of its own.
struct TGdFormatTraits {
    bool DateTime = false;    // date or time codes decide the display
    bool HasDatePart = false; // with a year, month or day code
    bool Percent = false;
    bool Scientific = false;
    bool Thousands = false;
    bool Text = false; // the "@" format
};
