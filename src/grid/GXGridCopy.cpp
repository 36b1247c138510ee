// Copying and pasting ranges: the copy waiting on the clipboard, its pastes, and the range copy
// with its cell order and merges.
#include "grid/GXGrid.h"

#include "platform/GdError.h"

#include <utility>

std::vector<std::string> TGdGridCopyData::Formats() const
{
    if (!FGrid) return {};
    return FForms.FormatsOf(*FGrid, FCells);
}

std::vector<std::uint8_t> TGdGridCopyData::Render(std::string_view Format)
{
    if (!FGrid) throw EGdError(u"剪贴板中的数据无法粘贴");
    return FForms.Render(*FGrid, FCells, Format);
}

void TGdGridCopyData::Released()
{
    if (FGrid) FGrid->CopyReleased(*this);
}

void TGdCustomGrid::SetClipboard(IGdClipboard* Clipboard, IGdGridClipboardForms* Forms)
{
    DropCopy();
    FClipboard = Clipboard;
    FClipboardForms = Forms;
}

TGdGridCopyData* TGdCustomGrid::WaitingCopy() const
{
    if (!FClipboard) return nullptr;
    auto* data = dynamic_cast<TGdGridCopyData*>(FClipboard->OwnData().get());
    return data && data->GetGrid() ? data : nullptr;
}

std::optional<TRect> TGdCustomGrid::GetCopiedRange() const
{
    if (!FCopyData) return std::nullopt;
    return FCopyData->GetCells();
}

void TGdCustomGrid::DoCopy(const TRect& Rect)
{
    if (IsEditing()) return; // the editor copies its own text
    bool allow = true;
    if (OnCopy) OnCopy(*this, Rect, allow);
    if (allow) StartCopy(Rect, false);
}

void TGdCustomGrid::DoCut(const TRect& Rect)
{
    if (IsEditing()) return;
    bool allow = true;
    if (OnCut) OnCut(*this, Rect, allow);
    if (allow) StartCopy(Rect, true);
}

void TGdCustomGrid::StartCopy(const TRect& Rect, bool Cut)
{
    if (!FClipboard || !FClipboardForms) return;
    // A whole row, column or sheet copies what is stored, not the empty positions after it.
    TRect cells = Rect;
    if (cells.Left <= FFixedColCount && cells.Right >= FColCount - 1) cells.Right = std::max(cells.Left, std::min(cells.Right, FUsedColCount - 1));
    if (cells.Top <= FFixedRowCount && cells.Bottom >= FRowCount - 1) cells.Bottom = std::max(cells.Top, std::min(cells.Bottom, FUsedRowCount - 1));
    HideCopyOutline();
    auto data = std::make_shared<TGdGridCopyData>(*this, cells, Cut, *FClipboardForms);
    FClipboard->SetData(data);
    FCopyData = data.get();
    ShowCopyOutline(cells);
}

void TGdCustomGrid::CopyReleased(const TGdGridCopyData& Data)
{
    if (&Data != FCopyData) return;
    FCopyData = nullptr;
    HideCopyOutline();
}

void TGdCustomGrid::DropCopy()
{
    if (!FCopyData) return;
    FCopyData = nullptr;
    HideCopyOutline();
    FClipboard->Clear();
}

void TGdCustomGrid::CancelCopyMode()
{
    CancelMode();
    DropCopy();
    if (IsEditing()) HideEditor(false);
}

void TGdCustomGrid::CheckPasteArea(const TRect& Area) const
{
    if (Area.Right >= FColCount || Area.Bottom >= FRowCount) throw EGdError(u"粘贴区域超出了工作表的范围");
}

void TGdCustomGrid::PasteInto(const TRect& Rect, TGdGridPasteMode PasteMode)
{
    bool allow = true;
    if (OnPaste) OnPaste(*this, Rect, allow);
    if (!allow || !FAllowEdit || IsEditing()) return;
    if (PasteGridCopy(Rect, PasteMode)) return;
    // The format painter tiles a waiting copy only; the clipboard's forms carry no formats to tile.
    if (PasteMode == pmStyleBrush || !FClipboard || !FClipboardForms) return;
    FClipboardForms->Paste(*this, Rect, *FClipboard, {});
}

bool TGdCustomGrid::PasteGridCopy(const TRect& Rect, TGdGridPasteMode PasteMode)
{
    TGdGridCopyData* copy = WaitingCopy();
    if (!copy) return false;
    TGdCustomGrid& source = *copy->GetGrid();
    if (!copy->IsCut()) return PasteCells(source, copy->GetCells(), Rect, PasteMode, false);
    // A cut is pasted once: the source's copy ends, and the clipboard no longer offers the
    // emptied range.
    const std::shared_ptr<IGdClipboardData> keep = FClipboard->OwnData();
    return PasteCells(source, copy->GetCells(), Rect, PasteMode, true, [&] {
        source.FCopyData = nullptr;
        source.HideCopyOutline();
        FClipboard->Clear();
    });
}

bool TGdCustomGrid::PasteCells(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& Rect, TGdGridPasteMode PasteMode,
                               bool Move, const std::function<void()>& Accepted)
{
    const TRect area = PasteMode == pmStyleBrush ? Rect
                                                 : TRect{Rect.Left, Rect.Top, Rect.Left + SourceRect.Right - SourceRect.Left,
                                                         Rect.Top + SourceRect.Bottom - SourceRect.Top};
    CheckPasteArea(area);
    bool allow = true;
    if (OnBeforePaste) OnBeforePaste(*this, area, allow);
    if (!allow) return false;
    if (Accepted) Accepted();
    TRect result = area;
    CopyRange(Source, SourceRect, Rect, PasteMode, Move, result);
    FSelection->SelectRange(result.Left, result.Top, result.Right, result.Bottom);
    if (OnAfterPaste) OnAfterPaste(*this, result);
    return true;
}

void TGdCustomGrid::CopyRange(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect, TGdGridPasteMode PasteMode,
                              bool Move, TRect& ResultRect)
{
    const int dx = DestRect.Left - SourceRect.Left;
    const int dy = DestRect.Top - SourceRect.Top;
    const bool sameGrid = &Source == this;
    if (sameGrid && dx == 0 && dy == 0) {
        ResultRect = SourceRect;
        return;
    }
    if (PasteMode == pmStyleBrush) {
        TileFormats(Source, SourceRect, DestRect);
        return;
    }
    std::vector<TRect> merges;
    for (const TUnion* merge : Source.GetUnions().UnionsInRect(SourceRect, true)) {
        const TRect& r = merge->GetRect(); // right and bottom exclusive
        merges.push_back({r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    }

    // Visit the source so that no cell is read after it was overwritten.
    const bool bottomUp = !sameGrid || dy > 0;
    const bool rightToLeft = sameGrid && dy == 0 && dx > 0;
    const int rows = SourceRect.Bottom - SourceRect.Top + 1;
    const int cols = SourceRect.Right - SourceRect.Left + 1;
    const bool clearStyle = PasteMode != pmPasteValue;
    const auto copyCell = [&](int col, int row) {
        TGdCell* source = PasteMode == pmPasteStyle ? &Source.Cells(col, row) : Source.FindCell(col, row);
        TGdCell* target = source ? &Cells(col + dx, row + dy) : FindCell(col + dx, row + dy);
        if (!target || !target->CanEdit()) return;
        if (source)
            target->CopyFrom(*source, PasteMode, true);
        else
            target->Clear(true, clearStyle);
        if (Move && source) source->Clear(true, clearStyle);
    };

    if (FCommandSink) FCommandSink->BeginCompound(*this, u"粘贴");
    try {
        for (int i = 0; i < rows; ++i) {
            const int row = bottomUp ? SourceRect.Bottom - i : SourceRect.Top + i;
            for (int j = 0; j < cols; ++j) copyCell(rightToLeft ? SourceRect.Right - j : SourceRect.Left + j, row);
        }
        for (const TRect& merge : merges) {
            if (Move) {
                if (Source.FCommandSink) Source.FCommandSink->SplitCells(Source, merge);
                else Source.SplitCells(merge);
            }
        }
        for (const TRect& merge : merges) {
            const TRect moved = merge.Offset(dx, dy);
            if (FCommandSink) FCommandSink->MergeCells(*this, moved);
            else MergeCells(moved);
        }
    } catch (...) {
        if (FCommandSink) FCommandSink->EndCompound();
        throw;
    }
    if (FCommandSink) FCommandSink->EndCompound();
    ResultRect = {DestRect.Left, DestRect.Top, DestRect.Left + cols - 1, DestRect.Top + rows - 1};
}

void TGdCustomGrid::TileFormats(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect)
{
    const auto meet = [](const TRect& a, const TRect& b) {
        return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
    };
    if (&Source == this && meet(SourceRect, DestRect)) throw EGdError(u"区域重叠不能执行该操作");
    const int width = std::min(SourceRect.Right - SourceRect.Left, DestRect.Right - DestRect.Left) + 1;
    const int height = std::min(SourceRect.Bottom - SourceRect.Top, DestRect.Bottom - DestRect.Top) + 1;
    TGdEditScope scope;
    scope.CellRects.push_back(DestRect);
    RecordEdit(scope, u"粘贴", [&] {
        for (int x0 = DestRect.Left; x0 <= DestRect.Right; x0 += width)
            for (int y0 = DestRect.Top; y0 <= DestRect.Bottom; y0 += height)
                for (int i = 0; i < width && x0 + i <= DestRect.Right; ++i)
                    for (int j = 0; j < height && y0 + j <= DestRect.Bottom; ++j) {
                        TGdCell& target = Cells(x0 + i, y0 + j);
                        if (target.CanEdit()) target.AssignFormat(Source.Cells(SourceRect.Left + i, SourceRect.Top + j));
                    }
    });
}
