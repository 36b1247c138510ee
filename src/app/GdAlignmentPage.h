#pragma once

// The alignment page of the format cells dialog: horizontal and vertical alignment, wrap,
// shrink to fit and merge.
#include "app/GdCheckSetting.h"
#include "platform/WideString.h"

#include <array>
#include <optional>

class TGdCustomGrid;
class TGridHelper;

// The combos' items; their index is the alignment's value.
inline constexpr std::array<WideStringView, 5> HorizontalAlignCaptions{u"常规", u"靠左  ", u"居中", u"靠右 ", u"填充"};
inline constexpr std::array<WideStringView, 3> VerticalAlignCaptions{u"靠上", u"居中", u"靠下"};

class TGdAlignmentPage {
public:
    void Load(TGdCustomGrid& Sheet, TGridHelper& Helper);
    // Items of the combos; an index outside them is ignored.
    void SelectHorizontal(int Index);
    void SelectVertical(int Index);

    // The selected items; nothing when the cells differ.
    std::optional<int> Horizontal() const { return FHorizontal; }
    std::optional<int> Vertical() const { return FVertical; }
    TGdCheckSetting Wrap;
    TGdCheckSetting Shrink;
    TGdCheckSetting Merge; // checked when the selection is exactly one merged area

    // Writes what the user changed to the selection's ranges; merging comes last. Wrap is left
    // alone when the cell type page wrote it (WrapWritten).
    void Apply(TGdCustomGrid& Sheet, bool WrapWritten = false) const;

private:
    std::optional<int> FHorizontal;
    std::optional<int> FVertical;
    bool FHorizontalChanged = false;
    bool FVerticalChanged = false;
};
