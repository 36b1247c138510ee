#pragma once

#include "cells/GdOlderCells.h"

#include <optional>

class TGdCustomTreeGrid;
class TGdTreeNode;

// Where the parts of a tree cell lie in its rectangle: the outline's x of the node's level, the
// middle line, the expand button (when the node has or may have children), the image, the check
// box and the left of the text.
struct TGdTreeCellLayout {
    int X = 0;
    int Y = 0;
    int Level = 0; // as drawn: one less when the top level is hidden
    std::optional<TRect> Button;
    std::optional<TRect> Image;
    std::optional<TRect> CheckBox;
    int OutlineRight = 0; // where the indentation ends
    int ContentLeft = 0;
};

// Lays a node's cell out; Margin and Box are the check box's gap and size at the paint's scale.
TGdTreeCellLayout LayOutTreeCell(const TGdCustomTreeGrid& Grid, const TGdTreeNode& Node, const TRect& Cell,
                                 int Margin = 5, int Box = 13);

// The cell class of a tree grid's tree column: it draws the node's outline (lines, expand button,
// image, check box) in front of its text, expands and collapses on the button and on Left and
// Right, and toggles the check box on a click. A cell without a node behaves as its base.
class TGdTreeCell : public TGxProEditCell {
public:
    static constexpr const char* ClassName = "TGdTreeCell";
    static constexpr bool ActsOnMouse = true;
    using TGxProEditCell::TGxProEditCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdTreeCell>(); }
    static void PaintPosition(const TGdCellPaint& Paint);

    bool WantSpecialKey(TVirtualKey Key) const override { return Key == VK_LEFT || Key == VK_RIGHT; }
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    bool MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void AdjustEditorRect(TRect& Rect) const override;

private:
    TGdCustomTreeGrid* TreeGrid() const;
    TGdTreeNode* Node() const;
    std::optional<TGdTreeCellLayout> Layout() const;
    // Expands or collapses for the user: a stopped load shows nothing, a failing step its
    // message through the grid's prompts.
    void SetExpandedByUser(TGdTreeNode& Node, bool Value);
};
