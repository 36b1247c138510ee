// Compiling a format text into sections of instructions.
#include "style/GdFormatMask.h"
#include "style/GdNumberFormat.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

using K = TGdFormatOpKind;
using F = TGdFormatFlag;

// BracketTag compares the upper-cased tag with every name, so English names match in any case and
// Chinese names as written.
struct TColorName {
    WideStringView Name;
    TColor Color;
};

// Colour tags, compared after upper-casing the ASCII letters. Cyan and magenta keep the values
// that stored documents were written with.
constexpr std::array<TColorName, 16> ColorNames = {{
    {u"BLACK", 0x000000}, {u"黑色", 0x000000},
    {u"CYAN", 0xFF00FF}, {u"青色", 0xFF00FF},
    {u"MAGENTA", 0x800080}, {u"紫红色", 0x800080},
    {u"WHITE", 0xFFFFFF}, {u"白色", 0xFFFFFF},
    {u"BLUE", 0xFF0000}, {u"蓝色", 0xFF0000},
    {u"GREEN", 0x008000}, {u"绿色", 0x008000},
    {u"RED", 0x0000FF}, {u"红色", 0x0000FF},
    {u"YELLOW", 0x00FFFF}, {u"黄色", 0x00FFFF},
}};

// Recognised both as a whole format by IsGeneralFormat and at any position in a section by Step.
constexpr WideStringView ChineseGeneral = u"G/通用格式";
// Marks the next hour as 12-hour, while AM/PM changes the hour before it.
constexpr WideStringView ChineseAmPm = u"上午/下午";

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool StartsWithIgnoringAsciiCase(WideStringView text, WideStringView prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiUpper(text[i]) != AsciiUpper(prefix[i])) return false;
    return true;
}

bool IsDigitPlaceholder(K kind) { return kind == K::opDigit || kind == K::opDigitZero || kind == K::opDigitSpace; }
// Includes elapsed hours, so "[h]:mm" reads mm as minutes.
bool IsHourOp(K kind)
{
    return kind == K::opHour || kind == K::opHour2 || kind == K::opHour12 || kind == K::opHour12_2 ||
           kind == K::opElapsedHours;
}
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Compiles the text of one section.
class TSectionCompiler {
public:
    // Each section gets its own compiler, run once; it appends ops and texts to the section it
    // holds by reference.
    TSectionCompiler(TGdFormatSection& section, WideStringView text) : S(section), T(text) {}

    void Run()
    {
        // Step returns false on an unclosed quote or bracket; the rest of the text is dropped, but
        // Finish still runs on the ops added so far.
        while (P < T.size()) {
            if (!Step()) break;
        }
        Finish();
    }

private:
    TGdFormatSection& S;
    WideStringView T;
    std::size_t P = 0;
    // Turning m into minutes before an s looks past literals in between, as in "mm:ss"; a fraction
    // of a second needs the seconds as the very last op.
    int LastLetterOp = -1;         // the op added by the latest run of date/time letters
    bool TwelveHourPending = false; // "上午/下午" turns the next hour op into the 12-hour form
    // Set by E+ or E-; afterwards placeholders add no decimals, commas stop counting for scaling,
    // and a further E or "." is literal.
    bool InExponent = false;

    void Add(K kind, std::uint32_t value = 0) { S.Ops.push_back({kind, 0, 0, value}); }

    void AddText(K kind, WideStringView text)
    {
        const std::size_t offset = S.Texts.size();
        S.Texts.append(text);
        // Ops refer to their text by a 16-bit offset and length into the section's shared Texts
        // buffer.
        S.Ops.push_back({kind, static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(text.size()), 0});
    }

    // AddText copies the character into Texts before returning, so the view of the parameter is
    // not kept.
    void AddLiteral(char16_t c) { AddText(K::opLiteral, WideStringView(&c, 1)); }

    int LastIndex() const { return static_cast<int>(S.Ops.size()) - 1; }

    // Handles the character at P; false when the rest of the section is dropped.
    bool Step()
    {
        const char16_t c = T[P];
        const WideStringView rest = T.substr(P);
        // Checked before the switch, which would otherwise read its letters and slash one by one.
        if (rest.starts_with(ChineseGeneral)) return AddGeneral(ChineseGeneral.size());
        if (c == u'G' || c == u'g') {
            if (StartsWithIgnoringAsciiCase(rest, u"General")) return AddGeneral(7);
        }
        if (rest.starts_with(ChineseAmPm)) {
            Add(K::opAmPmChinese);
            TwelveHourPending = true;
            P += ChineseAmPm.size();
            return true;
        }
        switch (c) {
        case u'"': return QuotedText();
        case u'#': return Placeholder(K::opDigit);
        case u'0': return Placeholder(K::opDigitZero);
        case u'?': return Placeholder(K::opDigitSpace);
        case u'%':
            S.Flags.Include(F::fmPercent);
            Add(K::opPercent);
            break;
        case u',':
            S.Flags.Include(F::fmThousands);
            Add(K::opThousands);
            // Placeholder resets the count, so only commas after the last placeholder stay
            // counted: "#,##0,," ends with 2. The count stops at 4.
            if (!InExponent && S.ScaleCommas < 4) ++S.ScaleCommas;
            break;
        case u'.':
            if (SecondFraction()) return true;
            // Only the first "." before any exponent or fraction bar is the decimal point; a
            // second one in "0.0.0" is a literal.
            if (S.DecimalPos < 0 && !InExponent && S.FractionBarPos < 0) {
                S.Flags.Include(F::fmDecimal);
                Add(K::opDecimalPoint);
                S.DecimalPos = LastIndex();
            } else {
                AddLiteral(c);
            }
            break;
        // Only the asterisk is dropped; the next character is read on the next step like any
        // other, so "* " leaves a literal space.
        case u'*': break;
        case u'@':
            Add(K::opTextValue);
            // Assigns rather than includes, so number flags set earlier in the section are
            // dropped.
            S.Flags = {F::fmText};
            break;
        case u'E':
        case u'e': return Exponent(c);
        case u'\\':
        case u'_':
            // Underscore adds one space in place of the next character, as in "_b". Both skip two
            // characters even at the end of the text, which ends the loop.
            if (P + 1 < T.size()) AddLiteral(c == u'_' ? u' ' : T[P + 1]);
            P += 2;
            return true;
        case u'[': return BracketTag();
        case u'/': return Slash();
        case u'd':
        case u'h':
        case u'm':
        case u's':
        case u'y': return DateLetters(c);
        case u'a':
        case u'A': return AmPmOrWeekday();
        default: AddLiteral(c);
        }
        ++P;
        return true;
    }

    bool AddGeneral(std::size_t length)
    {
        Add(K::opGeneral);
        P += length;
        return true;
    }

    bool QuotedText()
    {
        const std::size_t close = T.find(u'"', P + 1);
        // An unclosed quote drops the rest of the section.
        if (close == WideStringView::npos) return false;
        AddText(K::opText, T.substr(P + 1, close - P - 1));
        P = close + 1;
        return true;
    }

    bool Placeholder(K kind)
    {
        Add(kind);
        // Placeholders after the decimal point count as decimals ("0.00" gives 2); those in the
        // exponent or after a fraction bar neither count nor reset the commas.
        if (!InExponent && S.FractionBarPos < 0) {
            if (S.Flags.Contains(F::fmDecimal)) ++S.Decimals;
            S.ScaleCommas = 0;
        }
        ++P;
        return true;
    }

    bool Exponent(char16_t letter)
    {
        const bool signFollows = P + 1 < T.size() && (T[P + 1] == u'+' || T[P + 1] == u'-');
        // An E without a sign after it, a second E, or one in a fraction is a literal letter.
        if (!signFollows || InExponent || S.FractionBarPos >= 0) {
            AddLiteral(letter);
            ++P;
            return true;
        }
        AddText(K::opExponent, T.substr(P, 1));
        // Value records the sign written after the E: 1 for "+", 0 for "-".
        S.Ops.back().Value = T[P + 1] == u'+' ? 1 : 0;
        S.ExponentPos = LastIndex();
        S.Flags.Include(F::fmScientific);
        InExponent = true;
        P += 2;
        return true;
    }

    // A "/" right after a digit placeholder makes the section a fraction; digits after it that do
    // not start with 0 are a fixed denominator.
    bool Slash()
    {
        const bool afterPlaceholder = !S.Ops.empty() && IsDigitPlaceholder(S.Ops.back().Kind);
        // Dates keep their slashes, since "m/d" sets fmDateTime first, and "0.0/4" keeps a literal
        // slash because a decimal point came first.
        if (!afterPlaceholder || InExponent || S.FractionBarPos >= 0 || S.Flags.Contains(F::fmDateTime) ||
            S.DecimalPos >= 0) {
            AddLiteral(u'/');
            ++P;
            return true;
        }
        Add(K::opFractionBar);
        S.FractionBarPos = LastIndex();
        S.Flags.Include(F::fmFraction);
        ++P;
        if (P < T.size() && T[P] >= u'1' && T[P] <= u'9') {
            std::uint32_t denominator = 0;
            while (P < T.size() && IsAsciiDigit(T[P]) && denominator < 100000000) {
                denominator = denominator * 10 + static_cast<std::uint32_t>(T[P] - u'0');
                ++P;
            }
            Add(K::opDenominator, denominator);
        }
        return true;
    }

    bool BracketTag()
    {
        const std::size_t close = T.find(u']', P + 1);
        // An unclosed bracket drops the rest of the section.
        if (close == WideStringView::npos) return false;
        const WideStringView raw = T.substr(P + 1, close - P - 1);
        P = close + 1;
        WideString tag(raw);
        // Compared upper-cased, so [h], [Red] and [dbnum1] match; the $ tag reads raw text so the
        // symbol keeps its case.
        for (char16_t& ch : tag) ch = AsciiUpper(ch);

        if (tag == u"H" || tag == u"HH") Add(K::opElapsedHours);
        else if (tag == u"M" || tag == u"MM") Add(K::opElapsedMinutes);
        else if (tag == u"S" || tag == u"SS") Add(K::opElapsedSeconds);
        else if (tag == u"DBNUM1") S.Numerals = TGdNumerals::ChineseLower;
        else if (tag == u"DBNUM2") S.Numerals = TGdNumerals::ChineseUpper;
        else if (!tag.empty() && tag[0] == u'$') LocaleTag(WideStringView(raw).substr(1));
        else {
            // Tags that name no colour are ignored.
            for (const TColorName& name : ColorNames)
                if (tag == name.Name) S.Color = name.Color;
        }
        // An elapsed tag just added counts as the latest date/time letters, so "[h]:mm" reads mm
        // as minutes and "[ss].00" gets a fraction op of 2.
        if (!S.Ops.empty()) {
            const K last = S.Ops.back().Kind;
            if (last == K::opElapsedHours || last == K::opElapsedMinutes || last == K::opElapsedSeconds) {
                S.Flags.Include(F::fmDateTime);
                LastLetterOp = LastIndex();
            }
        }
        return true;
    }

    // "[$text-LCID]": the text is shown as it stands (a currency symbol); the locale id chooses
    // the names of months and days, or stands for the locale's long date or long time.
    void LocaleTag(WideStringView body)
    {
        // The last dash splits, so a symbol may contain dashes; "[$-804]" has no symbol and id
        // 0x804.
        const std::size_t dash = body.rfind(u'-');
        const WideStringView symbol = body.substr(0, dash == WideStringView::npos ? body.size() : dash);
        if (!symbol.empty()) AddText(K::opText, symbol);
        if (dash == WideStringView::npos) return;
        std::uint32_t id = 0;
        for (char16_t ch : body.substr(dash + 1)) {
            const char16_t up = AsciiUpper(ch);
            int digit;
            if (up >= u'0' && up <= u'9') digit = up - u'0';
            else if (up >= u'A' && up <= u'F') digit = up - u'A' + 10;
            else return;
            // Keeping 24 bits stops long ids from overflowing, and only the low 16 bits choose
            // below. A non-hex character ends the tag with its symbol added but no locale chosen.
            id = (id << 4 | static_cast<std::uint32_t>(digit)) & 0xFFFFFFu;
        }
        switch (id & 0xFFFF) {
        case 0x0409: S.Locale = TGdSectionLocale::EnglishUS; break;
        case 0x0804: S.Locale = TGdSectionLocale::ChineseSimplified; break;
        case 0xF800: S.SystemForm = TGdSystemForm::LongDate; S.Flags.Include(F::fmDateTime); break;
        case 0xF400: S.SystemForm = TGdSystemForm::LongTime; S.Flags.Include(F::fmDateTime); break;
        default: break;
        }
    }

    // ".0" to ".000" right after seconds shows fractions of a second; further zeros are dropped.
    bool SecondFraction()
    {
        // Only seconds that are the very last op qualify: "ss.00" has a fraction, "ss .00" a
        // decimal point.
        if (LastLetterOp < 0 || LastLetterOp != LastIndex()) return false;
        const K seconds = S.Ops.back().Kind;
        if (seconds != K::opSecond && seconds != K::opSecond2 && seconds != K::opElapsedSeconds) return false;
        std::size_t zeros = 0;
        while (P + 1 + zeros < T.size() && T[P + 1 + zeros] == u'0') ++zeros;
        if (zeros == 0) return false;
        // At most three digits are kept, but every zero is consumed: "ss.0000" gives 3.
        Add(K::opSecondFraction, static_cast<std::uint32_t>(std::min<std::size_t>(zeros, 3)));
        P += 1 + zeros;
        return true;
    }

    void AddHour(bool twoDigits)
    {
        if (TwelveHourPending) {
            Add(twoDigits ? K::opHour12_2 : K::opHour12);
            TwelveHourPending = false;
        } else {
            Add(twoDigits ? K::opHour2 : K::opHour);
        }
    }

    bool DateLetters(char16_t letter)
    {
        std::size_t run = 1;
        while (P + run < T.size() && T[P + run] == letter) ++run;
        P += run;
        S.Flags.Include(F::fmDateTime);
        const K previous = LastLetterOp >= 0 ? S.Ops[static_cast<std::size_t>(LastLetterOp)].Kind : K::opLiteral;
        switch (letter) {
        case u'y': Add(run <= 2 ? K::opYear2 : K::opYear4); break;
        case u'd': Add(run == 1 ? K::opDay : run == 2 ? K::opDay2 : run == 3 ? K::opDayShort : K::opDayLong); break;
        case u'h': AddHour(run >= 2); break;
        case u's':
            // An s turns the latest month op into minutes, even across literals: "mm:ss" gives
            // minutes, then seconds.
            if (previous == K::opMonth) S.Ops[static_cast<std::size_t>(LastLetterOp)].Kind = K::opMinute;
            if (previous == K::opMonth2) S.Ops[static_cast<std::size_t>(LastLetterOp)].Kind = K::opMinute2;
            Add(run == 1 ? K::opSecond : K::opSecond2);
            break;
        default: // 'm'
            // After an hour, m is minutes; otherwise m to mmmm are month forms, and five or more
            // letters give the initial.
            if (IsHourOp(previous)) Add(run == 1 ? K::opMinute : K::opMinute2);
            else Add(run == 1 ? K::opMonth : run == 2 ? K::opMonth2 : run == 3 ? K::opMonthShort
                     : run == 4 ? K::opMonthLong : K::opMonthInitial);
        }
        LastLetterOp = LastIndex();
        return true;
    }

    bool AmPmOrWeekday()
    {
        const WideStringView rest = T.substr(P);
        K kind;
        std::size_t length;
        // Case matters: "A/P" or a lone "a" is a literal, and "aaaa" is tried before "aaa".
        if (rest.starts_with(u"a/p")) { kind = K::opAP; length = 3; }
        else if (rest.starts_with(u"am/pm")) { kind = K::opAmPmLower; length = 5; }
        else if (rest.starts_with(u"AM/PM")) { kind = K::opAmPm; length = 5; }
        else if (rest.starts_with(u"aaaa")) return Weekday(K::opWeekdayChinese, rest);
        else if (rest.starts_with(u"aaa")) return Weekday(K::opWeekdayChineseShort, rest);
        else {
            AddLiteral(T[P]);
            ++P;
            return true;
        }
        Add(kind);
        P += length;
        // The nearest hour before the AM/PM code counts on the 12-hour clock.
        for (auto it = S.Ops.rbegin() + 1; it != S.Ops.rend(); ++it) {
            if (it->Kind == K::opHour) { it->Kind = K::opHour12; break; }
            if (it->Kind == K::opHour2) { it->Kind = K::opHour12_2; break; }
        }
        return true;
    }

    bool Weekday(K kind, WideStringView rest)
    {
        std::size_t run = 0;
        while (run < rest.size() && rest[run] == u'a') ++run;
        Add(kind);
        S.Flags.Include(F::fmDateTime);
        P += run;
        return true;
    }

    void Finish()
    {
        // The first placeholder or decimal point marks where the number starts; a placeholder
        // there makes "0 d" a number despite its date letter, unless a $ tag chose a system form.
        for (std::size_t i = 0; i < S.Ops.size(); ++i) {
            const K kind = S.Ops[i].Kind;
            if (IsDigitPlaceholder(kind) || kind == K::opDecimalPoint) {
                S.NumberStart = static_cast<int>(i);
                // Digits before any decimal point make it a number, whatever letters it holds.
                if (kind != K::opDecimalPoint && S.SystemForm == TGdSystemForm::None) S.Flags.Exclude(F::fmDateTime);
                break;
            }
        }
        if (S.Flags.Contains(F::fmDateTime) || S.Flags.Contains(F::fmText)) {
            S.Flags.Exclude(F::fmScientific);
            S.Flags.Exclude(F::fmFraction);
        }
        FindPlainLayout();
    }

    void FindPlainLayout()
    {
        TGdPlainLayout& layout = S.Plain;
        // A plain layout needs a number without date, text, fraction, exponent or zero-section
        // flags, and any decimal point needs at least one decimal, so "0." has none.
        if (S.NumberStart < 0 || S.Flags.Contains(F::fmZeroSection) || S.Flags.Contains(F::fmScientific) ||
            S.Flags.Contains(F::fmFraction) || S.Flags.Contains(F::fmDateTime) || S.Flags.Contains(F::fmText) ||
            (S.DecimalPos >= 0 && S.Decimals == 0))
            return;
        enum { Prefix, Integer, Decimals, Suffix } part = Prefix;
        for (const TGdFormatOp& op : S.Ops) {
            // A percent sign counts as a literal "%"; thousands ops leave no trace in the layout.
            const bool literal = op.Kind == K::opLiteral || op.Kind == K::opText || op.Kind == K::opPercent;
            const WideStringView text = op.Kind == K::opPercent ? WideStringView(u"%") : S.TextOf(op);
            if (op.Kind == K::opThousands) continue;
            if (literal) {
                // A literal before any digit joins the prefix; any later literal switches to the
                // suffix.
                if (part == Prefix) layout.Prefix.append(text);
                else {
                    part = Suffix;
                    layout.Suffix.append(text);
                }
            } else if (IsDigitPlaceholder(op.Kind) && (part == Prefix || part == Integer)) {
                part = Integer;
                // Inserting at the front stores placeholders from the units digit leftwards:
                // "#,#0" stores 0, #, #.
                layout.IntegerPlaceholders.insert(layout.IntegerPlaceholders.begin(), op.Kind);
            } else if (op.Kind == K::opDecimalPoint && (part == Prefix || part == Integer)) {
                part = Decimals;
            } else if (!(IsDigitPlaceholder(op.Kind) && part == Decimals)) {
                layout = {};
                return;
            }
        }
        layout.Usable = true;
    }
};

bool IsByteSizeFormat(WideStringView text) { return text == u"##,_b_y_t_e_s"; }

} // namespace

bool TGdFormatSection::HasDatePart() const
{
    // Relies on every date kind lying between opYear2 and opWeekdayChineseShort in
    // TGdFormatOpKind.
    if (SystemForm == TGdSystemForm::LongDate) return true;
    return std::any_of(Ops.begin(), Ops.end(), [](const TGdFormatOp& op) {
        return op.Kind >= K::opYear2 && op.Kind <= K::opWeekdayChineseShort;
    });
}

TGdNumberFormatMask::TGdNumberFormatMask(WideStringView formatText, TOrigin origin)
{
    // Runs before anything is built, so a text that is too long throws and FindOrCompile leaves
    // its cache as it was.
    CheckFormatLength(formatText);
    // A general text returns before FKind is set and gets no sections.
    if (IsGeneralFormat(formatText)) return;
    FKind = TKind::Sections;
    // Special kinds come only from format texts as written; a locale pattern that translates to
    // "h:mm" compiles as sections.
    if (origin == TOrigin::FormatText) {
        if (formatText == u"m/d/yy") FKind = TKind::ShortDate;
        else if (formatText == u"h:mm") FKind = TKind::ShortTime;
        else if (IsByteSizeFormat(formatText)) FKind = TKind::ByteSize;
    }
    if (FKind != TKind::Sections) return;

    // Split at semicolons outside quotes; a fifth section and everything after it is ignored.
    bool inQuotes = false;
    std::size_t start = 0;
    int index = 0;
    // i reaches formatText.size(), so the last section ends at the end of the text; compiling
    // stops after four sections.
    for (std::size_t i = 0; i <= formatText.size() && index < 4; ++i) {
        if (i < formatText.size()) {
            if (formatText[i] == u'"') inQuotes = !inQuotes;
            if (inQuotes || formatText[i] != u';') continue;
        }
        const WideStringView text = formatText.substr(start, i - start);
        TGdFormatSection& section = FSections[static_cast<std::size_t>(index)];
        // An empty section, like the middle one of "0;;0", stays not Present but still takes its
        // index.
        if (!text.empty()) {
            section.Present = true;
            // The third section is the zero section, flagged before compiling so that
            // FindPlainLayout skips it.
            if (index == 2) section.Flags.Include(F::fmZeroSection);
            TSectionCompiler(section, text).Run();
            if (index == 2 && section.Flags.Contains(F::fmText)) section.Flags.Exclude(F::fmZeroSection);
        }
        ++index;
        start = i + 1;
    }
}

bool IsGeneralFormat(WideStringView formatText)
{
    return formatText.empty() || formatText == ChineseGeneral ||
           (formatText.size() == 7 && StartsWithIgnoringAsciiCase(formatText, u"General"));
}

void CheckFormatLength(WideStringView formatText)
{
    // Only texts that may exceed the limit need the byte count of the system code page.
    if (formatText.size() * 2 <= MaxFormatBytes) return;
    if (WideToAnsi(formatText).size() > MaxFormatBytes) throw EGdError(WideString(FormatTooLongMessage));
}
