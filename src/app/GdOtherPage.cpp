/*
 * Edits the name, comment, extra information and tip of the selection's top-left cell. Load
 * records that cell's position and texts, and Edit marks single fields changed. Refusal checks a
 * changed name before OK, and Apply writes only the changed fields to the same cell.
 */
#include "app/GdOtherPage.h"

#include "grid/GXGrid.h"

void TGdOtherPage::Load(TGdCustomGrid& Sheet)
{
    const TRect rect = Sheet.GetSelection().GetInclusiveRect();
    FCol = rect.Left;
    FRow = rect.Top;
    const TGdCell* cell = Sheet.FindCell(FCol, FRow);
    // With no cell at that position, every field and FLoadedName stay empty.
    if (!cell) return;
    FTexts[ofName] = FLoadedName = cell->GetName();
    FTexts[ofPostil] = cell->GetPostil();
    FTexts[ofNote] = cell->GetTag();
    FTexts[ofHint] = cell->GetHint();
}

void TGdOtherPage::Edit(TField Field, WideStringView Text)
{
    FTexts[Field] = WideString(Text);
    FChanged[Field] = true;
}

std::optional<WideString> TGdOtherPage::Refusal(TGdCustomGrid& Sheet) const
{
    const WideString& name = FTexts[ofName];
    if (!FChanged[ofName] || name.empty() || name == FLoadedName) return std::nullopt;
    const TGdCell* owner = Sheet.GetNameCells().FindCell(name);
    // A name found on this same cell is not refused, e.g. a new spelling of the cell's own name.
    if (!owner || owner == Sheet.FindCell(FCol, FRow)) return std::nullopt;
    return u"已经有单元格叫" + name + u",请更换其他名称.";
}

void TGdOtherPage::Apply(TGdCustomGrid& Sheet) const
{
    // With nothing edited the cell is not even fetched through Cells.
    if (!FChanged[ofHint] && !FChanged[ofNote] && !FChanged[ofPostil] && !FChanged[ofName]) return;
    TGdCell& cell = Sheet.Cells(FCol, FRow);
    if (FChanged[ofHint]) cell.SetHint(FTexts[ofHint]);
    if (FChanged[ofNote]) cell.SetTag(FTexts[ofNote]);
    if (FChanged[ofPostil]) cell.SetPostil(FTexts[ofPostil]);
    if (!FChanged[ofName] || FTexts[ofName] == cell.GetName()) return;
    // A name is unique ignoring case, this cell's own included: a new spelling replaces the old.
    if (cell.HasName()) cell.SetName(u"");
    cell.SetName(FTexts[ofName]);
}
