/*
 * Connects the number page to the grid. The page opens on the selection's common format text, or
 * an empty one when formats differ. OK writes to the whole selection only when FormatToApply
 * returns a format.
 */
#include "app/GdNumberPageCells.h"

#include "app/GdNumberFormatPage.h"
#include "app/GdSelectionAttribute.h"

WideString SelectionFormatText(TGdCustomGrid& Sheet, TGridHelper& Helper)
{
    return UniformStyleAttribute<WideString>(Sheet, Helper, TGdStyleGroup::sgNumberFormat,
                                             [](const TGdGridStyle& style) { return style.GetFormatString(); })
        .value_or(WideString());
}

void ApplyNumberPage(const TGdNumberFormatPage& Page, TGdCustomGrid& Sheet)
{
    if (const std::optional<WideString> format = Page.FormatToApply()) Sheet.GetSelection().SetFormatString(*format);
}
