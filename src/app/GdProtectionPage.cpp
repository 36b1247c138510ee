/*
 * Loads the selection's locked and hidden flags into the page's two check boxes, each as one value
 * shared across the selection. Apply writes back only the boxes the user changed.
 */
#include "app/GdProtectionPage.h"

#include "app/GdSelectionAttribute.h"

void TGdProtectionPage::Load(TGdCustomGrid& Sheet, TGridHelper& Helper)
{
    Locked.Load(UniformStyleAttribute<bool>(Sheet, Helper, TGdStyleGroup::sgProtection,
                                            [](const TGdGridStyle& style) { return style.Locked(); }));
    // The hidden flag is one of the style's options, not of its protection group.
    Hidden.Load(UniformStyleAttribute<bool>(Sheet, Helper, TGdStyleGroup::sgOptions,
                                            [](const TGdGridStyle& style) { return style.Hidden(); }));
}

void TGdProtectionPage::Apply(TGdCustomGrid& Sheet) const
{
    TGdGridSelection& selection = Sheet.GetSelection();
    // An untouched box writes nothing, so cells whose flags differ keep their own.
    if (Locked.Changed) selection.SetLocked(Locked.IsChecked());
    if (Hidden.Changed) selection.SetHidden(Hidden.IsChecked());
}
