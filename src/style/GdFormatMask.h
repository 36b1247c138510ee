#pragma once

#include "platform/Color.h"
#include "platform/GdLocale.h"
#include "platform/GdSet.h"
#include "platform/WideString.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One instruction of a compiled format section.
enum class TGdFormatOpKind : std::uint8_t {
    opLiteral,      // one character of the section text ("x", "\x", "_x" as a blank)
    opText,         // a quoted text, a currency text of a [$...] tag
    opDigit,        // "#": a digit if there is one
    opDigitSpace,   // "?": a digit or a blank
    opDigitZero,    // "0": a digit or "0"
    opDecimalPoint, // the locale's decimal separator
    opPercent,
    opThousands,    // ",": groups thousands or scales a number; a comma in dates
    opExponent,     // "E+", "E-": the exponent mark of a scientific section
    opFractionBar,  // "/" between the numerator and denominator of a fraction
    opDenominator,  // a fixed denominator ("# ?/8"); Value holds it
    opTextValue,    // "@": the text being formatted
    opGeneral,      // "General", "G/通用格式": the general text of the number
    opYear2, opYear4,
    opMonth, opMonth2, opMonthShort, opMonthLong, opMonthInitial,
    opDay, opDay2, opDayShort, opDayLong,
    opWeekdayChinese, opWeekdayChineseShort, // "aaaa", "aaa"
    opHour, opHour2, opHour12, opHour12_2,
    opMinute, opMinute2, opSecond, opSecond2,
    opSecondFraction, // ".0", ".00", ".000" after seconds: tenths to thousandths; Value holds the digits
    opElapsedHours, opElapsedMinutes, opElapsedSeconds,
    opAmPm, opAmPmLower, opAP, opAmPmChinese,
};

struct TGdFormatOp {
    TGdFormatOpKind Kind = TGdFormatOpKind::opLiteral;
    // opLiteral, opText, opExponent: the text is Texts.substr(Offset, Length) of the section.
    // opExponent: the letter as written is its text; Value 1 for "E+" (sign always shown), 0 for
    // "E-". opDenominator: Value is the denominator.
    std::uint16_t Offset = 0;
    std::uint16_t Length = 0;
    std::uint32_t Value = 0;
};

enum class TGdFormatFlag : std::uint8_t {
    fmText, fmThousands, fmDecimal, fmPercent, fmScientific, fmDateTime, fmZeroSection, fmFraction,
};
using TGdFormatFlags = TGdSet<TGdFormatFlag>;

enum class TGdNumerals : std::uint8_t { Arabic, ChineseLower, ChineseUpper };

// Which locale a [$-...] tag asks for, and the locale's own forms a tag can stand for.
enum class TGdSectionLocale : std::uint8_t { Caller, EnglishUS, ChineseSimplified };
enum class TGdSystemForm : std::uint8_t { None, LongDate, LongTime };

// The common shape of a number section, rendered without walking the ops: literal text, integer
// placeholders (commas anywhere), optionally a decimal point with digit placeholders, literal text.
struct TGdPlainLayout {
    bool Usable = false;
    WideString Prefix;
    WideString Suffix;
    std::vector<TGdFormatOpKind> IntegerPlaceholders; // from the rightmost to the leftmost
};

struct TGdFormatSection {
    std::vector<TGdFormatOp> Ops;
    WideString Texts;
    std::optional<TColor> Color;
    TGdFormatFlags Flags;
    int DecimalPos = -1;   // index of the decimal-point op, -1 without one
    int NumberStart = -1;  // index of the first digit placeholder or decimal point: the integer
                           // characters that no placeholder takes come out in front of it
    int ExponentPos = -1;  // index of the exponent op of a scientific section
    int FractionBarPos = -1;
    int Decimals = 0;      // digit placeholders after the decimal point
    int ScaleCommas = 0;   // commas after the last digit placeholder (each divides by 1000), at most 4
    TGdNumerals Numerals = TGdNumerals::Arabic;
    TGdSectionLocale Locale = TGdSectionLocale::Caller;
    TGdSystemForm SystemForm = TGdSystemForm::None;
    bool Present = false;  // the section text was not empty
    TGdPlainLayout Plain;

    bool Has(TGdFormatFlag flag) const { return Flags.Contains(flag); }
    WideStringView TextOf(const TGdFormatOp& op) const { return WideStringView(Texts).substr(op.Offset, op.Length); }
    bool HasDatePart() const;
};

// A compiled format text. Formats in the built-in table that the locale renders in its own way
// (the short date and short time) and the byte-size format have their own kinds.
class TGdNumberFormatMask {
public:
    enum class TKind : std::uint8_t { General, Sections, ShortDate, ShortTime, ByteSize };

    // A format text may name a form of the locale ("m/d/yy" is the short date); the translation of
    // a locale pattern is taken as it stands.
    enum class TOrigin : std::uint8_t { FormatText, LocalePattern };

    // Compiles the text. Raises EGdError with FormatTooLongMessage for a text over 255 bytes.
    explicit TGdNumberFormatMask(WideStringView formatText, TOrigin origin = TOrigin::FormatText);

    TKind Kind() const { return FKind; }
    const TGdFormatSection& Section(int index) const { return FSections[static_cast<std::size_t>(index)]; }

    // The section that shows a number (-1 when none does: the general text is shown), and the
    // value it renders (negative numbers in a negative section lose their sign).
    int SectionFor(double value) const;
    // The section that shows a text, or -1 when the text is shown unchanged.
    int TextSection() const;

    // Append the display text of a number / a text to out, and return the colour of the section
    // that shows it (empty when it has no colour tag).
    std::optional<TColor> FormatNumber(double value, const TGdLocale& locale, WideString& out) const;
    std::optional<TColor> FormatText(WideStringView text, WideString& out) const;

private:
    TKind FKind = TKind::General;
    std::array<TGdFormatSection, 4> FSections;
};
