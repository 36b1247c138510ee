/*
 * Draws and toggles check box cells. CheckBoxRect places the glyph at a margin from the left edge
 * when there is a caption, and centres it otherwise; painting and hit testing both use it. A left
 * click on the glyph or a space press toggles the cell through Toggle, which passes the grid's
 * complete-edit check and records one input step that also clears the other checked members of the
 * cell's group. The caption acts as the cell's only item: the item methods replace it, and the
 * settings store it as the first item along with the group name.
 */
#include "cells/GdCheckBoxCell.h"

#include "cells/GdCellGlyphs.h"
#include "grid/view/GdCellPaint.h"
#include "grid/view/GdDrawCellText.h"

std::optional<TRect> CheckBoxRect(const TRect& Cell, bool Captioned, int Zoom)
{
    // The glyph scales with zoom; at zoom 200 it is 26 pixels.
    const int size = MulDiv(GlyphSize, Zoom, 100);
    // The cell must be strictly larger than the glyph in both directions; otherwise there is no
    // box to draw or click.
    if (Cell.Width() <= size || Cell.Height() <= size) return std::nullopt;
    const int left = Captioned ? Cell.Left + MulDiv(GlyphMargin, Zoom, 100) : (Cell.Left + Cell.Right - size) / 2;
    // The box is always centred vertically.
    const int top = (Cell.Top + Cell.Bottom - size) / 2;
    return TRect{left, top, left + size, top + size};
}

void TGdCheckBoxCell::PaintPosition(const TGdCellPaint& Paint)
{
    const auto* cell = dynamic_cast<const TGdCheckBoxCell*>(Paint.Cell);
    const WideString caption = cell ? cell->FCaption : WideString();
    const std::optional<TRect> box = CheckBoxRect(Paint.Rect, !caption.empty(), Paint.ScalePercent());
    if (!box) return;
    // Without a cell, the box draws unchecked.
    const bool checked = Paint.Cell && Paint.Cell->GetAsBoolean();
    Paint.Canvas.DrawGlyph(*box, TGdGlyphKind::gkCheckBox, checked ? TGdGlyphState{gsChecked} : TGdGlyphState{});
    if (caption.empty()) return;
    // The gap before the caption grows with the print scale only.
    const int gap = Paint.Printing ? Paint.Scaled(GlyphMargin) : GlyphMargin;
    const TRect text{box->Right + gap, Paint.Rect.Top, Paint.Rect.Right, Paint.Rect.Bottom};
    if (text.IsEmpty()) return;
    Paint.Canvas.SetFont(Paint.Font());
    if (Paint.DefaultTextDraw(caption))
        DrawCellText(Paint.Canvas, text, caption, {TGdGridHorzAlign::haLeft, TGdGridVertAlign::vaCenter, false, false});
}

void TGdCheckBoxCell::SetCaption(WideStringView Caption)
{
    FCaption = WideString(Caption);
    Invalidate();
}

// The index is ignored, and any insert replaces the caption.
void TGdCheckBoxCell::InsertItem(int, WideStringView Text) { SetCaption(Text); }

int TGdCheckBoxCell::AddItem(WideStringView Text)
{
    SetCaption(Text);
    // The caption is item 0, the only item.
    return 0;
}

void TGdCheckBoxCell::ClearItems() { SetCaption({}); }

WideString TGdCheckBoxCell::GetGroupName() const
{
    const TGdCellGroup* group = GetGrid().GetCellGroups().GroupOf(*this);
    return group ? group->GetName() : WideString();
}

void TGdCheckBoxCell::SetGroupName(const WideString& Name) { GetGrid().GetCellGroups().Join(*this, Name); }

std::optional<TRect> TGdCheckBoxCell::Box() const
{
    return CheckBoxRect(GetGrid().CellInsideRect(GetCol(), GetRow()), !FCaption.empty(), GetGrid().GetZoom());
}

void TGdCheckBoxCell::MouseUp(TMouseButton Button, TShiftState, int X, int Y)
{
    // Only a left button on the current cell, while the cell may be edited, can toggle.
    if (Button != TMouseButton::mbLeft || !IsCurrentPosition(GetGrid(), GetCol(), GetRow()) || !CanEdit()) return;
    const std::optional<TRect> box = Box();
    // A click outside the glyph changes nothing.
    if (box && box->Contains({X, Y})) Toggle();
}

// A cell too small to show its box takes no space either.
void TGdCheckBoxCell::KeyPress(char16_t& Key)
{
    if (Key != u' ') return;
    // Space is consumed even when no toggle follows.
    Key = 0;
    if (IsCurrentPosition(GetGrid(), GetCol(), GetRow()) && CanEdit() && Box()) Toggle();
}

// The new state's text must pass OnCompleteEdit; the members of the group that are checked are
// unchecked with it, in one step.
void TGdCheckBoxCell::Toggle()
{
    // The new state is the opposite of the current value, written as the text "True" or "False".
    const bool checked = !GetAsBoolean();
    const WideString text = checked ? u"True" : u"False";
    TGdCustomGrid& grid = GetGrid();
    if (!grid.AllowsCompleteEdit(GetCol(), GetRow(), text)) return;
    std::vector<TGdCell*> unchecked;
    // Other members are cleared only when checking; unchecking leaves the group as it is.
    if (const TGdCellGroup* group = grid.GetCellGroups().GroupOf(*this); group && checked)
        for (TGdCell* member : group->Members())
            if (member != this && member->GetAsBoolean()) unchecked.push_back(member);
    grid.InputCellValue(*this, text, unchecked, [this, checked, &unchecked] {
        SetAsBoolean(checked);
        for (TGdCell* member : unchecked) member->SetAsBoolean(false);
    });
}

TGdCellSettings TGdCheckBoxCell::GetSettings() const
{
    TGdCellSettings settings;
    // An empty caption stores no item.
    if (!FCaption.empty()) settings.Items.push_back(FCaption);
    settings.GroupName = GetGroupName();
    return settings;
}

void TGdCheckBoxCell::ApplySettings(const TGdCellSettings& Settings)
{
    // The first item becomes the caption, and any further items are dropped.
    SetCaption(Settings.Items.empty() ? WideStringView() : WideStringView(Settings.Items.front()));
    SetGroupName(Settings.GroupName);
}
