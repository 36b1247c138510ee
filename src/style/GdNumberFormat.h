#pragma once

#include "core/GdFormatTraits.h"
#include "platform/Color.h"
#include "platform/GdLocale.h"
#include "platform/WideString.h"

#include <optional>

// Number formats: turning a cell's number (or text) into the text the cell shows, plus the colour
// the format asks for. Format texts use the cell-format language of spreadsheet files: up to four
// sections separated by ";" (positive, negative, zero, text), digit placeholders, colour tags,
// date and time codes, Chinese numerals and the Chinese morning/afternoon words.
//
// Compiled formats are cached per thread, so formatting a value allocates nothing beyond the
// returned text once its format has been seen.

struct TGdFormattedValue {
    WideString Text;
    // The colour of the section's colour tag ([Red], [红色], ...); empty when it names none.
    std::optional<TColor> Color;
};

// Formats a number. NaN and infinities give "#NUM!". Raises EGdError with FormatTooLongMessage
// for a format text longer than MaxFormatBytes in the system code page.
TGdFormattedValue FormatNumberValue(double value, WideStringView formatText,
                                    const TGdLocale& locale = TGdLocale::ChineseSimplified());

// Formats a text: the format's text section (the fourth, or a section holding "@"), with "@"
// standing for the text; any other format shows the text unchanged. Nothing in it depends on the
// locale.
TGdFormattedValue FormatTextValue(WideStringView text, WideStringView formatText);

// What kind of value a format shows, judged by its first section. All false for the general
// format and for an empty first section.
TGdFormatTraits FormatTraits(WideStringView formatText);

// True for the general format: the empty text, "General" in any case, or "G/通用格式".
bool IsGeneralFormat(WideStringView formatText);

// Format texts are limited to this many bytes in the system code page.
constexpr std::size_t MaxFormatBytes = 255;
inline constexpr char16_t FormatTooLongMessage[] = u"format string is too long(255)";

// Raises EGdError with FormatTooLongMessage when the text is longer than MaxFormatBytes.
void CheckFormatLength(WideStringView formatText);
