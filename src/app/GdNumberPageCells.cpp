#include "app/GdNumberPageCells.h"

#include "app/GdNumberFormatPage.h"
#include "app/GdSelectionAttribute.h"

WideString SelectionFormatText(TGdCustomGrid& Sheet, TGridHelper& Helper)
{
    const std::function<WideString(const TGdCell*)> read = [](const TGdCell* cell) {
        return (cell ? cell->EffectiveStyle(TGdStyleGroup::sgNumberFormat) : DefaultStyle()).GetFormatString();
    };
    return UniformAttribute(Sheet, Helper, read).value_or(WideString());
}

void ApplyNumberPage(const TGdNumberFormatPage& Page, TGdCustomGrid& Sheet)
{
    if (const std::optional<WideString> format = Page.FormatToApply()) Sheet.GetSelection().SetFormatString(*format);
}
