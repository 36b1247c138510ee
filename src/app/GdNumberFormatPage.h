#pragma once

// The number page of the format cells dialog, free of any toolkit: its controls' state, the
// format they build and the sample. The view shows this state and forwards the user's actions;
// the state changes only through these handlers.
#include "app/GdClassifyFormat.h"
#include "app/GdNumberFormatBuild.h"
#include "app/GdNumberFormatLists.h"
#include "platform/WideString.h"
#include "style/GdNumberFormat.h"

#include <array>
#include <optional>
#include <span>

WideStringView FormatCategoryCaption(TGdFormatCategory category);
// The explanation shown under the category's controls.
WideStringView FormatCategoryComment(TGdFormatCategory category);

// The list a category chooses from (date, time, fraction, special, custom); empty for the others.
std::span<const TGdListedFormat> FormatCategoryList(TGdFormatCategory category);

class TGdNumberFormatPage {
public:
    // Shows the format of the selection (empty when the cells differ); not a change.
    void Load(WideStringView format);

    void SelectCategory(TGdFormatCategory category);
    // The decimals edit's text as typed: not a whole number gives "0"; limited to 0-30.
    void SetDecimalsText(WideStringView text);
    // The spin buttons: +1 or -1 within 0-30.
    void StepDecimals(int delta);
    void SetThousandsSeparator(bool on);
    void SetCurrencySymbol(TGdCurrencySymbol symbol);
    void SelectNegativeStyle(int entry);
    // An entry of the list of the current category (date, time, fraction, special or custom).
    void SelectListEntry(int entry);
    void SetCustomText(WideStringView text);

    TGdFormatCategory Category() const { return FCategory; }
    const WideString& DecimalsText() const { return FDecimalsText; }
    bool ThousandsSeparator() const { return FThousandsSeparator; }
    TGdCurrencySymbol CurrencySymbol() const { return FSymbol; }
    int NegativeStyle() const { return FNegativeStyle.value_or(DefaultNegativeStyle); }
    // The negative list's texts for the current category (数值 and 货币).
    std::array<WideString, NegativeStyleCount> NegativeSampleTexts() const;
    // The selected entry of the current category's list, if any.
    std::optional<int> ListEntry() const;
    const WideString& CustomText() const { return FCustomText; }

    const WideString& FormatText() const { return FFormatText; }
    bool Changed() const { return FChanged; }
    // The format OK writes: nothing when the page was not changed; the general format as "".
    // Raises EGdError when the format is too long to store.
    std::optional<WideString> FormatToApply() const;

    // The sample for the current cell: its number formatted, or its text unchanged. A format
    // that cannot be used shows why.
    TGdFormattedValue Sample(const std::optional<double>& number, WideStringView cellText) const;

private:
    static constexpr int DefaultNegativeStyle = 3;
    static constexpr int ListCount = 4; // date, time, fraction, special

    static bool UsesDecimals(TGdFormatCategory category);
    // The index of the remembered entry of the date, time, fraction or special list.
    static std::optional<std::size_t> ListSlot(TGdFormatCategory category);
    int Decimals() const;
    void WriteDecimals(int decimals);
    void Rebuild();
    void Choose(WideString format);
    void FindCustomEntry();

    TGdFormatCategory FCategory = TGdFormatCategory::General;
    WideString FDecimalsText = u"2";
    bool FThousandsSeparator = false;
    TGdCurrencySymbol FSymbol = TGdCurrencySymbol::Yuan;
    std::optional<int> FNegativeStyle;
    std::array<int, ListCount> FListEntries{};
    WideString FCustomText;
    std::optional<int> FCustomEntry;
    WideString FFormatText;
    bool FChanged = false;
    bool FUpdating = false;
};
