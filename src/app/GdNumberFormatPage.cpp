/*
 * Keeps the number page's control state and derives the format text from it. Load classifies an
 * existing format and fills the controls with FUpdating set, so the Choose calls it triggers don't
 * count as changes. Each handler updates one setting, then picks a list entry or calls Rebuild.
 * Most handlers end in Choose, which stores FFormatText and sets FChanged. Date, time, fraction
 * and special each remember their selected entry in FListEntries. The custom list's selection is
 * found again from the format text.
 */
#include "app/GdNumberFormatPage.h"

#include "core/GdFormulaStrings.h"
#include "core/GdNumberText.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>

namespace {

struct TCategoryTexts {
    WideStringView Caption;
    WideStringView Comment;
};

// Indexed by the category's enum value through IndexOf, so this order must match
// TGdFormatCategory's.
constexpr std::array<TCategoryTexts, FormatCategoryCount> CategoryTexts{{
    {u"常规", u"常规单元格格式不包含任何特定的数字格式。"},
    {u"数值", u"数值格式用于一般数字的表示。货币和会计格式则提供货币值计算的专用格式。"},
    {u"货币", u"货币格式用于表示一般货币数值。会计格式可以对一列数值进行小数点对齐。"},
    {u"会计专用", u"会计格式可对一列数值进行货币符号和小数点对齐。"},
    {u"日期", u"日期格式把日期和时间系列数显示为日期值。除了带星号(*)的项目，应用的格式不会按照操作系统来改变日期顺序。"},
    {u"时间", u"时间格式把日期和时间系列数显示为时间值。除了带星号(*)的项目，应用的格式不会按照操作系统来改变日期或时间顺序。"},
    {u"百分比", u"以百分比格式将单元格中数值乘以 100,并以百分数形式显示。"},
    {u"分数", {}},
    {u"科学记数", {}},
    {u"文本", u"在文本单元格格式中，数字作为文本处理。单元格显示的内容与输入的内容完全一致。"},
    {u"特殊", u"特殊格式可用于跟踪数据列表及数据库的值。"},
    {u"自定义", u"以现有格式为基础，生成自定义的数字格式"},
}};

constexpr WideStringView GeneralFormat = u"G/通用格式";

// A decimals text as typed: a whole number, one too large for an int counting as the largest
// offered; anything else is nothing.
std::optional<int> TypedDecimals(WideStringView text)
{
    // A readable integer is clamped: "45" gives 30 and "-5" gives -1.
    if (const auto value = TextToInteger(text)) return std::clamp(*value, -1, MaxFormatDecimals);
    const WideStringView digits = TrimBlanks(text);
    const WideStringView magnitude = digits.starts_with(u'-') || digits.starts_with(u'+') ? digits.substr(1) : digits;
    // Empty text, or any non-digit after the sign such as "2.5" or "abc", gives nothing.
    if (magnitude.empty() || magnitude.find_first_not_of(u"0123456789") != WideStringView::npos) return std::nullopt;
    // Only digit-only text that TextToInteger rejected reaches here: with a leading "-" it counts
    // as -1, otherwise as 30.
    return digits.starts_with(u'-') ? -1 : MaxFormatDecimals;
}

std::size_t IndexOf(TGdFormatCategory category) { return static_cast<std::size_t>(category); }

} // namespace

WideStringView FormatCategoryCaption(TGdFormatCategory category) { return CategoryTexts[IndexOf(category)].Caption; }

WideStringView FormatCategoryComment(TGdFormatCategory category) { return CategoryTexts[IndexOf(category)].Comment; }

std::span<const TGdListedFormat> FormatCategoryList(TGdFormatCategory category)
{
    switch (category) {
    // Positions in NumberPageLists, which holds date, time, fraction, special and custom in that
    // order.
    case TGdFormatCategory::Date: return NumberPageLists[0];
    case TGdFormatCategory::Time: return NumberPageLists[1];
    case TGdFormatCategory::Fraction: return NumberPageLists[2];
    case TGdFormatCategory::Special: return NumberPageLists[3];
    case TGdFormatCategory::Custom: return NumberPageLists[4];
    default: return {};
    }
}

void TGdNumberFormatPage::Load(WideStringView format)
{
    const TGdFormatClassification found = ClassifyFormat(format);
    // Suppresses FChanged for the Choose that SelectCategory makes below.
    FUpdating = true;
    FFormatText = WideString(format);
    // Categories without decimals leave the previous decimals text, so loading a date keeps what
    // the edit showed.
    if (UsesDecimals(found.Category)) WriteDecimals(found.Decimals);
    // Only a number format carries the separator flag; currency is always built with "#,##0".
    if (found.Category == TGdFormatCategory::Number) FThousandsSeparator = found.ThousandsSeparator;
    if (found.Category == TGdFormatCategory::Number || found.Category == TGdFormatCategory::Currency)
        FNegativeStyle = found.NegativeStyle;
    if (found.Symbol) FSymbol = *found.Symbol;
    // Stores the matched entry so that SelectCategory below chooses it rather than the old one.
    if (const auto slot = ListSlot(found.Category)) FListEntries[*slot] = found.ListEntry;
    SelectCategory(found.Category);
    FUpdating = false;
}

void TGdNumberFormatPage::SelectCategory(TGdFormatCategory category)
{
    FCategory = category;
    switch (category) {
    case TGdFormatCategory::General: Choose(WideString(GeneralFormat)); break;
    case TGdFormatCategory::Text: Choose(u"@"); break;
    case TGdFormatCategory::Custom:
        // The custom edit starts from the current format text, whichever category produced it.
        FCustomText = FFormatText;
        FindCustomEntry();
        Choose(FFormatText);
        break;
    default:
        if (const auto slot = ListSlot(category)) {
            const auto list = FormatCategoryList(category);
            int& entry = FListEntries[*slot];
            // A negative remembered entry, cast to size_t, is also past the end, so any invalid
            // entry falls back to the first.
            if (static_cast<std::size_t>(entry) >= list.size()) entry = 0;
            Choose(WideString(list[static_cast<std::size_t>(entry)].Format));
        } else {
            // Number, currency, accounting, percent and scientific have no list; their format is
            // built from the settings.
            Rebuild();
        }
    }
}

void TGdNumberFormatPage::SetDecimalsText(WideStringView text)
{
    // Whatever was typed, the edit ends up showing the decimals the format is built with.
    WriteDecimals(TypedDecimals(text).value_or(0));
    Rebuild();
}

void TGdNumberFormatPage::StepDecimals(int delta)
{
    // Unreadable text counts as -1, so "" stepped by +1 gives 0. "30" stepped by +1 gives 31,
    // which WriteDecimals clamps to 30.
    WriteDecimals(TypedDecimals(FDecimalsText).value_or(-1) + delta);
    Rebuild();
}

void TGdNumberFormatPage::SetThousandsSeparator(bool on)
{
    FThousandsSeparator = on;
    Rebuild();
}

void TGdNumberFormatPage::SetCurrencySymbol(TGdCurrencySymbol symbol)
{
    FSymbol = symbol;
    Rebuild();
}

void TGdNumberFormatPage::SelectNegativeStyle(int entry)
{
    // An out-of-range entry is ignored and the style stays as it was.
    if (entry < 0 || entry >= NegativeStyleCount) return;
    FNegativeStyle = entry;
    Rebuild();
}

void TGdNumberFormatPage::SelectListEntry(int entry)
{
    const auto list = FormatCategoryList(FCategory);
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return;
    const WideString format(list[static_cast<std::size_t>(entry)].Format);
    if (FCategory == TGdFormatCategory::Custom) {
        FCustomText = format;
        FCustomEntry = entry;
    } else {
        // Here the category has a non-empty list and is not custom, so it is date, time, fraction
        // or special and ListSlot has a value.
        FListEntries[*ListSlot(FCategory)] = entry;
    }
    Choose(format);
}

void TGdNumberFormatPage::SetCustomText(WideStringView text)
{
    FCustomText = WideString(text);
    // Marks the page changed directly, not through Choose. The format is the trimmed text, while
    // FCustomText keeps it as typed.
    FChanged = true;
    FFormatText = WideString(TrimBlanks(text));
    FindCustomEntry();
}

std::array<WideString, NegativeStyleCount> TGdNumberFormatPage::NegativeSampleTexts() const
{
    // Currency samples always use "#,##0". Number samples follow the separator box and show no
    // symbol.
    if (FCategory == TGdFormatCategory::Currency)
        return NegativeSamples(CurrencySymbolText(FSymbol), u"#,##0", Decimals());
    return NegativeSamples({}, FThousandsSeparator ? u"#,##0" : u"0", Decimals());
}

std::optional<int> TGdNumberFormatPage::ListEntry() const
{
    if (FCategory == TGdFormatCategory::Custom) return FCustomEntry;
    if (const auto slot = ListSlot(FCategory)) return FListEntries[*slot];
    return std::nullopt;
}

std::optional<WideString> TGdNumberFormatPage::FormatToApply() const
{
    // Load never sets FChanged, so OK on an untouched page writes nothing and differing cell
    // formats stay as they are.
    if (!FChanged) return std::nullopt;
    // The general format is matched ignoring ASCII case, e.g. "g/通用格式", and is written as an empty
    // string.
    if (EqualsIgnoringAsciiCase(FFormatText, GeneralFormat)) return WideString();
    // Throws before returning, so a caller writes nothing for a format that is too long.
    CheckFormatLength(FFormatText);
    return FFormatText;
}

TGdFormattedValue TGdNumberFormatPage::Sample(const std::optional<double>& number, WideStringView cellText) const
{
    if (!number) return {WideString(cellText), std::nullopt};
    try {
        // A format error becomes the sample text instead of propagating.
        return FormatNumberValue(*number, FFormatText);
    } catch (const EGdError& error) {
        return {error.Message(), std::nullopt};
    }
}

bool TGdNumberFormatPage::UsesDecimals(TGdFormatCategory category)
{
    switch (category) {
    case TGdFormatCategory::Number:
    case TGdFormatCategory::Currency:
    case TGdFormatCategory::Accounting:
    case TGdFormatCategory::Percent:
    case TGdFormatCategory::Scientific: return true;
    default: return false;
    }
}

std::optional<std::size_t> TGdNumberFormatPage::ListSlot(TGdFormatCategory category)
{
    switch (category) {
    case TGdFormatCategory::Date: return 0;
    case TGdFormatCategory::Time: return 1;
    case TGdFormatCategory::Fraction: return 2;
    case TGdFormatCategory::Special: return 3;
    default: return std::nullopt;
    }
}

int TGdNumberFormatPage::Decimals() const
{
    // Reads the edit back: unreadable text counts as 0, and -1 becomes 0.
    return std::clamp(TypedDecimals(FDecimalsText).value_or(0), 0, MaxFormatDecimals);
}

void TGdNumberFormatPage::WriteDecimals(int decimals)
{
    // Clamped so the edit always shows the count the format is built with; e.g. -1 writes "0" and
    // 31 writes "30".
    FDecimalsText = (Utf8ToWide(std::to_string(std::clamp(decimals, 0, MaxFormatDecimals))));
}

// Builds the format of the categories made from the decimals, separator, symbol and negative style.
void TGdNumberFormatPage::Rebuild()
{
    const int decimals = Decimals();
    const WideStringView symbol = CurrencySymbolText(FSymbol);
    switch (FCategory) {
    case TGdFormatCategory::Number:
        // Uses the loaded or selected negative style, or 3 before either. E.g. separator off, 2
        // decimals and style 3 give "0.00_ ".
        Choose(NumberVariants(FThousandsSeparator ? u"#,##0" : u"0", decimals)[static_cast<std::size_t>(NegativeStyle())]);
        break;
    case TGdFormatCategory::Currency:
        Choose(CurrencyVariants(symbol, decimals)[static_cast<std::size_t>(NegativeStyle())]);
        break;
    case TGdFormatCategory::Accounting: Choose(AccountingFormat(symbol, decimals)); break;
    case TGdFormatCategory::Percent: Choose(PercentFormat(decimals)); break;
    case TGdFormatCategory::Scientific: Choose(ScientificFormat(decimals)); break;
    default: break;
    }
}

void TGdNumberFormatPage::Choose(WideString format)
{
    // Choices made while Load fills the controls are not changes.
    if (!FUpdating) FChanged = true;
    FFormatText = std::move(format);
}

// FCustomEntry is empty when the text matches no listed custom format.
void TGdNumberFormatPage::FindCustomEntry() { FCustomEntry = FindListedFormat(CustomFormatList, FFormatText, true); }
