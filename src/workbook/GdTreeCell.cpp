/*
 * Draws a tree grid's tree-column cell and handles its keys and clicks. LayOutTreeCell works out,
 * from the node's drawn level and the grid's indentation, images and check-box setting, where the
 * outline x, the expand button, the image, the check box and the text start. Painting, mouse hit
 * tests and the editor's rectangle all reuse that one layout, so they agree on every position.
 * PaintPosition draws the outline parts under a clip, then passes the narrowed rectangle to the
 * base cell for the text. Keys and clicks expand, collapse and toggle checks through the node, and
 * a failing load is reported through the grid's prompts.
 */
#include "workbook/GdTreeCell.h"

#include "grid/view/GdCellPaint.h"
#include "platform/GdProgress.h"
#include "platform/GdPrompts.h"
#include "workbook/GdTreeGrid.h"

#include <algorithm>

TGdTreeCellLayout LayOutTreeCell(const TGdCustomTreeGrid& Grid, const TGdTreeNode& Node, const TRect& Cell, int Margin,
                                 int Box)
{
    TGdTreeCellLayout layout;
    const int indent = Grid.GetIndentation();
    // With the top level hidden, a top node's level is -1, so X falls left of the cell and
    // PaintOutline skips that node's own connectors.
    layout.Level = Grid.OutlineLevel(Node);
    // X is the middle of the node's indent slot. For example, with indent 16, level 2 and
    // Cell.Left 0, X = 32 + 0 + 8 = 40 and OutlineRight = 16 * 3 = 48.
    layout.X = layout.Level * indent + Cell.Left + indent / 2;
    layout.Y = (Cell.Top + Cell.Bottom) / 2;
    // A node whose children are not loaded yet also gets a button, so that expanding it can
    // trigger the load.
    if (Node.HasChildren() || Node.LazyChildren())
        layout.Button = TRect{layout.X - 4, layout.Y - 4, layout.X + 5, layout.Y + 5};
    layout.OutlineRight = Cell.Left + indent * (layout.Level + 1);
    layout.ContentLeft = layout.OutlineRight;
    const std::vector<TGdPicture>* images = Grid.GetNodeImages();
    const int image = Grid.GetImageIndex(Node);
    if (images && image >= 0 && image < static_cast<int>(images->size())) {
        const TGdPicture& picture = (*images)[static_cast<std::size_t>(image)];
        // An image taller than the cell is left out completely, and the content then starts right
        // after the indentation.
        if (picture.Height() <= Cell.Height()) {
            const int top = Cell.Top + (Cell.Height() - picture.Height()) / 2;
            layout.Image = TRect{layout.ContentLeft, top, layout.ContentLeft + picture.Width(), top + picture.Height()};
            layout.ContentLeft += picture.Width();
        }
    }
    // The box is shown for a node that has a check state, or for every node when the grid shows
    // check boxes. It is centred vertically, and it is dropped if it would pass the cell's right
    // edge or is taller than the cell.
    if (Node.CheckState() != GdCheckState::None || Grid.GetShowCheckBoxes()) {
        const TRect box{layout.ContentLeft + Margin, (Cell.Top + Cell.Bottom - Box) / 2, layout.ContentLeft + Margin + Box,
                        (Cell.Top + Cell.Bottom - Box) / 2 + Box};
        if (box.Right <= Cell.Right && Box <= Cell.Height()) {
            layout.CheckBox = box;
            layout.ContentLeft = box.Right;
        }
    }
    return layout;
}

namespace {

// Every second pixel of a line in the button-shadow colour.
void DottedLine(TGdCanvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    Canvas.SetBrush(TGdBrush::Solid(clBtnShadow));
    // Only horizontal and vertical lines are drawn, and the end point is exclusive.
    if (Y1 == Y2)
        for (int x = X1; x < X2; x += 2) Canvas.FillRect({x, Y1, x + 1, Y1 + 1});
    else
        for (int y = Y1; y < Y2; y += 2) Canvas.FillRect({X1, y, X1 + 1, y + 1});
}

void PaintOutline(const TGdCellPaint& Paint, const TGdCustomTreeGrid& Grid, const TGdTreeNode& Node,
                  const TGdTreeCellLayout& Layout)
{
    TGdCanvas& canvas = Paint.Canvas;
    const TRect& r = Paint.Rect;
    const int indent = Grid.GetIndentation();
    const bool lines = Grid.GetOptions().Contains(goShowTreeLine);
    const int x = Layout.X;
    const int y = Layout.Y;
    if (lines && Layout.Level >= 0) {
        // This is the stub from just right of the vertical line to the middle of the next indent
        // slot, cut at the cell's right edge.
        if (x + 2 < r.Right) DottedLine(canvas, x + 2, y, std::min(r.Right, x + indent / 2), y);
        // For an expanded node, this starts the children's vertical line below the button, one
        // indent further right.
        if (Layout.Button && Node.IsExpanded() && y + 12 < r.Bottom) DottedLine(canvas, x + indent, y + 12, x + indent, r.Bottom);
        if (x < r.Right) {
            // The vertical line comes from the cell's top when something above connects to it, and
            // it reaches the bottom only when a next sibling follows, so the last child ends in an
            // L.
            const int top = Node.PrevSibling() || Node.Parent() ? r.Top : y;
            DottedLine(canvas, x, top, x, Node.NextSibling() ? r.Bottom : y);
        }
    }
    if (Layout.Button) {
        canvas.DrawGlyph(*Layout.Button, TGdGlyphKind::gkTreeBranch, Node.IsExpanded() ? TGdGlyphState{gsChecked} : TGdGlyphState{});
    }
    if (lines) {
        int ancestorX = x;
        // Each ancestor that has a later sibling carries its vertical line through this row, one
        // indent further left per level.
        for (const TGdTreeNode* p = Node.Parent(); p; p = p->Parent()) {
            ancestorX -= indent;
            if (ancestorX < r.Right && p->NextSibling()) DottedLine(canvas, ancestorX, r.Top, ancestorX, r.Bottom);
        }
    }
}

} // namespace

void TGdTreeCell::PaintPosition(const TGdCellPaint& Paint)
{
    const auto* grid = dynamic_cast<const TGdCustomTreeGrid*>(&Paint.Grid);
    const TGdTreeNode* node = grid ? grid->FindNodeOfRow(Paint.Row) : nullptr;
    if (!node) {
        TGxProEditCell::PaintPosition(Paint);
        return;
    }
    // When printing, the gap and box size are scaled to the printer. On screen they are 5 and 13
    // pixels, the same as Layout's defaults, so hit tests match the screen.
    const int margin = Paint.Printing ? Paint.Scaled(5) : 5;
    const int box = Paint.Printing ? Paint.Scaled(13) : 13;
    const TGdTreeCellLayout layout = LayOutTreeCell(*grid, *node, Paint.Rect, margin, box);
    TGdCanvas& canvas = Paint.Canvas;
    canvas.SaveState();
    // The clip keeps the outline from painting into neighbouring cells.
    canvas.IntersectClipRect(Paint.Rect);
    PaintOutline(Paint, *grid, *node, layout);
    // The layout holds an Image only when the index was in range, so this lookup was already
    // checked.
    if (layout.Image) canvas.DrawPicture(*layout.Image, (*grid->GetNodeImages())[static_cast<std::size_t>(grid->GetImageIndex(*node))]);
    if (layout.CheckBox) {
        TGdGlyphState state;
        if (node->CheckState() == GdCheckState::Checked) state.Include(gsChecked);
        if (node->CheckState() == GdCheckState::Mixed) state.Include(gsMixed);
        canvas.DrawGlyph(*layout.CheckBox, TGdGlyphKind::gkCheckBox, state);
    }
    canvas.RestoreState();
    TGdCellPaint text = Paint;
    // The text area begins where the outline parts end, clamped to the right edge. When no width
    // is left, the text is not painted at all.
    text.Rect.Left = std::min(layout.ContentLeft, Paint.Rect.Right);
    if (!text.Rect.IsEmpty()) TGxProEditCell::PaintPosition(text);
}

TGdCustomTreeGrid* TGdTreeCell::TreeGrid() const { return dynamic_cast<TGdCustomTreeGrid*>(&GetGrid()); }

TGdTreeNode* TGdTreeCell::Node() const
{
    const TGdCustomTreeGrid* grid = TreeGrid();
    return grid ? grid->FindNodeOfRow(GetRow()) : nullptr;
}

std::optional<TGdTreeCellLayout> TGdTreeCell::Layout() const
{
    const TGdTreeNode* node = Node();
    if (!node) return std::nullopt;
    return LayOutTreeCell(*TreeGrid(), *node, GetGrid().CellInsideRect(GetCol(), GetRow()));
}

void TGdTreeCell::SetExpandedByUser(TGdTreeNode& Node, bool Value)
{
    try {
        Node.SetExpanded(Value);
    } catch (const EGdCancelled&) {
        // stopped by the user, who needs no message
    } catch (const EGdError& error) {
        if (IGdPrompts* prompts = GetGrid().GetPrompts()) prompts->ShowError(error.Message());
    }
}

void TGdTreeCell::KeyDown(TVirtualKey& Key, TShiftState Shift)
{
    TGdTreeNode* node = Node();
    // Ctrl with an arrow key is left to the grid.
    if (!node || Shift.Contains(ssCtrl)) return;
    const bool wasExpanded = node->IsExpanded();
    if (Key == VK_LEFT) {
        // Collapses an open node; from a closed one or a leaf goes to the parent's row. Either
        // way the key is used up, so the grid does not move the current cell as well.
        SetExpandedByUser(*node, false);
        // A closed node, or a node without children, moves the current row to its parent, or to
        // the first tree row for a top-level node.
        if (!wasExpanded || !node->HasChildren()) {
            TGdCustomTreeGrid& grid = *TreeGrid();
            grid.GetSelection().SetCurRow(node->Parent() ? node->Parent()->GetRow() : grid.GetFirstTreeRow());
        }
        Key = 0;
    } else if (Key == VK_RIGHT) {
        SetExpandedByUser(*node, true);
        // Right is used up only when the node was closed. On an already open node the key passes
        // on to the grid.
        if (!wasExpanded) Key = 0;
    }
}

bool TGdTreeCell::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::optional<TGdTreeCellLayout> layout = Layout();
    if (!layout) return TGxProEditCell::MouseDown(Button, Shift, X, Y);
    const TPoint at{X, Y};
    if (X < layout->OutlineRight) {
        // Inside the indentation only the button acts.
        if (layout->Button) {
            // The hit area is 10 by 10 from the button's top-left corner, one pixel wider and
            // taller than the drawn button.
            const TRect hit{layout->Button->Left, layout->Button->Top, layout->Button->Left + 10, layout->Button->Top + 10};
            if (hit.Contains(at)) {
                TGdTreeNode* node = Node();
                SetExpandedByUser(*node, !node->IsExpanded());
                Invalidate();
            }
        }
        // Any click in the indentation is reported as handled, so the base cell never sees it.
        return true;
    }
    // Pressing on the image or on an active check box is taken here, and the box toggles on the
    // release in MouseUp.
    if (layout->Image && layout->Image->Contains(at)) return true;
    if (layout->CheckBox && layout->CheckBox->Contains(at) && Node()->CheckState() != GdCheckState::None) return true;
    return TGxProEditCell::MouseDown(Button, Shift, X, Y);
}

void TGdTreeCell::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::optional<TGdTreeCellLayout> layout = Layout();
    // The toggle depends only on the release landing inside the box.
    if (layout && layout->CheckBox && layout->CheckBox->Contains({X, Y})) {
        Node()->ToggleChecked();
        return;
    }
    TGxProEditCell::MouseUp(Button, Shift, X, Y);
}

void TGdTreeCell::AdjustEditorRect(TRect& Rect) const
{
    // The editor starts at ContentLeft, past the outline, image and box, but never past its own
    // right edge.
    if (const std::optional<TGdTreeCellLayout> layout = Layout()) Rect.Left = std::min(std::max(Rect.Left, layout->ContentLeft), Rect.Right);
}
