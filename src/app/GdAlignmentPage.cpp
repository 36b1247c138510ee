/*
 * Loads the alignment page from the selected cells and writes back only what the user changed.
 * Each combo keeps its item with a changed flag, each check box a TGdCheckSetting. Load reads
 * uniform style attributes of the selection, the Select methods record choices, and Apply writes
 * them with merging last.
 */
#include "app/GdAlignmentPage.h"

#include "app/GdSelectionAttribute.h"

namespace {

std::optional<int> ItemOf(std::optional<int> value, std::size_t items)
{
    // Null, negative and too large values all give none, so an alignment value without a caption
    // shows as no item.
    if (!value || *value < 0 || static_cast<std::size_t>(*value) >= items) return std::nullopt;
    return value;
}

} // namespace

void TGdAlignmentPage::Load(TGdCustomGrid& Sheet, TGridHelper& Helper)
{
    const auto horizontal = UniformStyleAttribute<int>(Sheet, Helper, TGdStyleGroup::sgAlignment, [](const TGdGridStyle& style) {
        return static_cast<int>(style.GetHorzAlign());
    });
    FHorizontal = ItemOf(horizontal, HorizontalAlignCaptions.size());
    const auto vertical = UniformStyleAttribute<int>(Sheet, Helper, TGdStyleGroup::sgAlignment, [](const TGdGridStyle& style) {
        return static_cast<int>(style.GetVertAlign());
    });
    // The uniform check only decides whether a value is shown; the value itself is the selection's
    // current vertical alignment.
    FVertical = vertical ? ItemOf(static_cast<int>(Sheet.GetSelection().GetCurrentVertAlign()), VerticalAlignCaptions.size())
                         : std::nullopt;
    Wrap.Load(UniformStyleAttribute<bool>(Sheet, Helper, TGdStyleGroup::sgAlignment,
                                          [](const TGdGridStyle& style) { return style.WrapText(); }));
    Shrink.Load(UniformStyleAttribute<bool>(Sheet, Helper, TGdStyleGroup::sgOptions,
                                            [](const TGdGridStyle& style) { return style.ShrinkToFit(); }));
    Merge.Load(Sheet.GetSelection().IsMergedArea());
}

void TGdAlignmentPage::SelectHorizontal(int Index)
{
    // An index outside the captions leaves both the item and the changed flag as they were.
    if (!ItemOf(Index, HorizontalAlignCaptions.size())) return;
    FHorizontal = Index;
    FHorizontalChanged = true;
}

void TGdAlignmentPage::SelectVertical(int Index)
{
    if (!ItemOf(Index, VerticalAlignCaptions.size())) return;
    FVertical = Index;
    FVerticalChanged = true;
}

void TGdAlignmentPage::Apply(TGdCustomGrid& Sheet, bool WrapWritten) const
{
    TGdGridSelection& selection = Sheet.GetSelection();
    // An item is written only when the user chose one; its index is cast directly to the alignment
    // value.
    if (FVerticalChanged && FVertical) selection.SetVertAlign(static_cast<TGdGridVertAlign>(*FVertical));
    if (FHorizontalChanged && FHorizontal) selection.SetHorzAlign(static_cast<TGdGridHorzAlign>(*FHorizontal));
    if (Wrap.Changed && !WrapWritten) selection.SetWrapText(Wrap.IsChecked());
    if (Shrink.Changed) selection.SetShrinkToFit(Shrink.IsChecked());
    // Merging or splitting runs after the styles are set: checked merges the selection, unchecked
    // splits it.
    if (!Merge.Changed) return;
    if (Merge.IsChecked())
        selection.Merge();
    else
        selection.Split();
}
