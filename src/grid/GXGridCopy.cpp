// Copying and pasting ranges: the copy waiting on the clipboard, its pastes, and the range copy
// with its cell order and merges.
#include "grid/GXGrid.h"

#include "platform/GdError.h"

#include <utility>

std::vector<std::string> TGdGridCopyData::Formats() const
{
    // A copy without a grid offers no formats, and Render throws for it.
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
    // CopyReleased ignores the call unless this is still the grid's current copy.
    if (FGrid) FGrid->CopyReleased(*this);
}

void TGdCustomGrid::SetClipboard(IGdClipboard* Clipboard, IGdGridClipboardForms* Forms)
{
    // Any pending copy is dropped through the old clipboard before the pointers change, so Clear
    // reaches the clipboard that holds it.
    DropCopy();
    FClipboard = Clipboard;
    FClipboardForms = Forms;
}

TGdGridCopyData* TGdCustomGrid::WaitingCopy() const
{
    if (!FClipboard) return nullptr;
    // Only a grid copy that still has a grid counts as waiting, and it may come from another grid.
    // Other clipboard data gives null, and a paste then falls back to the clipboard forms.
    auto* data = dynamic_cast<TGdGridCopyData*>(FClipboard->OwnData().get());
    return data && data->GetGrid() ? data : nullptr;
}

std::optional<TRect> TGdCustomGrid::GetCopiedRange() const
{
    // FCopyData points into data the clipboard shares; CopyReleased and DropCopy reset it.
    if (!FCopyData) return std::nullopt;
    return FCopyData->GetCells();
}

void TGdCustomGrid::DoCopy(const TRect& Rect)
{
    if (IsEditing()) return; // the editor copies its own text
    bool allow = true;
    if (OnCopy) OnCopy(*this, Rect, allow);
    // OnCopy can veto; without a handler the copy goes ahead.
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
    // Without a clipboard or its forms, nothing is copied and no outline is shown.
    if (!FClipboard || !FClipboardForms) return;
    // A whole row, column or sheet copies what is stored, not the empty positions after it.
    TRect cells = Rect;
    // Example: FFixedColCount 1, FColCount 100, FUsedColCount 5 and a selection over columns 1..99
    // give Right = max(1, min(99, 4)) = 4. With nothing used, Right falls back to Left, so the
    // range never becomes empty.
    if (cells.Left <= FFixedColCount && cells.Right >= FColCount - 1) cells.Right = std::max(cells.Left, std::min(cells.Right, FUsedColCount - 1));
    if (cells.Top <= FFixedRowCount && cells.Bottom >= FRowCount - 1) cells.Bottom = std::max(cells.Top, std::min(cells.Bottom, FUsedRowCount - 1));
    HideCopyOutline();
    auto data = std::make_shared<TGdGridCopyData>(*this, cells, Cut, *FClipboardForms);
    FClipboard->SetData(data);
    // The grid keeps only a raw pointer; the clipboard owns the data through the shared_ptr.
    FCopyData = data.get();
    ShowCopyOutline(cells);
}

void TGdCustomGrid::CopyReleased(const TGdGridCopyData& Data)
{
    // A release of a copy that a newer one has already replaced is ignored.
    if (&Data != FCopyData) return;
    FCopyData = nullptr;
    HideCopyOutline();
}

void TGdCustomGrid::DropCopy()
{
    if (!FCopyData) return;
    FCopyData = nullptr;
    HideCopyOutline();
    // FCopyData is nulled before Clear, so if clearing releases the data, CopyReleased finds no
    // match and does nothing.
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
    // Only the upper bounds are checked; the area's left and top come from the destination the
    // caller chose.
    if (Area.Right >= FColCount || Area.Bottom >= FRowCount) throw EGdError(u"粘贴区域超出了工作表的范围");
}

bool TGdCustomGrid::MayPaste(const TRect& Rect)
{
    bool allow = true;
    if (OnPaste) OnPaste(*this, Rect, allow);
    // OnPaste is asked even when editing is off or the editor is open; the paste needs its
    // consent, FAllowEdit and a closed editor.
    return allow && FAllowEdit && !IsEditing();
}

void TGdCustomGrid::PasteInto(const TRect& Rect, TGdGridPasteMode PasteMode, bool Transpose)
{
    if (!MayPaste(Rect)) return;
    if (PasteGridCopy(Rect, PasteMode, Transpose)) return;
    // The clipboard's forms carry no formats to tile or keep apart, no formulas apart from their
    // results and no shape to turn: without a waiting copy only a plain paste reads them.
    if (PasteMode == pmPasteNormal && !Transpose) PasteClipboard(Rect, {});
}

void TGdCustomGrid::PasteForm(const TRect& Rect, std::string_view Format)
{
    // A named format is read straight from the clipboard, bypassing any waiting grid copy.
    if (MayPaste(Rect)) PasteClipboard(Rect, Format);
}

void TGdCustomGrid::PasteClipboard(const TRect& Rect, std::string_view Format)
{
    if (FClipboard && FClipboardForms) FClipboardForms->Paste(*this, Rect, *FClipboard, Format);
}

bool TGdCustomGrid::PasteGridCopy(const TRect& Rect, TGdGridPasteMode PasteMode, bool Transpose)
{
    TGdGridCopyData* copy = WaitingCopy();
    if (!copy) return false;
    TGdCustomGrid& source = *copy->GetGrid();
    // A copy stays waiting and can be pasted any number of times, in any mode, transposed or not.
    if (!copy->IsCut()) return PasteCells(source, copy->GetCells(), Rect, PasteMode, false, Transpose);
    // A cut is pasted once and whole (the format painter only tiles its formats): the source's
    // copy ends, and the clipboard no longer offers the emptied range.
    const std::shared_ptr<IGdClipboardData> keep = FClipboard->OwnData();
    // The callback runs only after the area checks and OnBeforePaste agree, so a refused paste
    // leaves the cut waiting.
    return PasteCells(source, copy->GetCells(), Rect, PasteMode == pmStyleBrush ? pmStyleBrush : pmPasteNormal, true, false, [&] {
        source.FCopyData = nullptr;
        source.HideCopyOutline();
        FClipboard->Clear();
    });
}

namespace {

// The target of a copy: SourceRect's shape at DestRect's top-left, rows and columns exchanged
// with Transpose.
TRect PastedArea(const TRect& SourceRect, const TRect& DestRect, bool Transpose)
{
    // Example: source columns 2..4 and rows 10..11 give width 2 and height 1; pasted transposed at
    // (5,20), the area is {5,20,6,22}.
    const int width = SourceRect.Right - SourceRect.Left;
    const int height = SourceRect.Bottom - SourceRect.Top;
    return {DestRect.Left, DestRect.Top, DestRect.Left + (Transpose ? height : width), DestRect.Top + (Transpose ? width : height)};
}

// Bounds are inclusive, so rectangles sharing a row or column meet, while adjacent ones (Right 4,
// Left 5) do not.
bool Meet(const TRect& a, const TRect& b) { return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom; }

} // namespace

void TGdCustomGrid::CheckApart(const TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect) const
{
    // Overlap matters only within one grid; ranges of different grids never conflict.
    if (&Source == this && Meet(SourceRect, DestRect)) throw EGdError(u"区域重叠不能执行该操作");
}

bool TGdCustomGrid::PasteCells(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& Rect, TGdGridPasteMode PasteMode,
                               bool Move, bool Transpose, const std::function<void()>& Accepted)
{
    // The style brush tiles formats over the whole selected Rect; the other modes use the source's
    // shape at Rect's top-left.
    const TRect area = PasteMode == pmStyleBrush ? Rect : PastedArea(SourceRect, Rect, Transpose);
    CheckPasteArea(area);
    // An untransposed normal paste may overlap its source, because CopyRange orders its visits for
    // that case.
    if (Transpose || PasteMode == pmStyleBrush) CheckApart(Source, SourceRect, area);
    bool allow = true;
    if (OnBeforePaste) OnBeforePaste(*this, area, allow);
    if (!allow) return false;
    if (Accepted) Accepted();
    TRect result = area;
    // With fitted rows the new heights belong to the same step.
    const bool fitRows = FAutoRowHeight && FCommandSink;
    if (fitRows) FCommandSink->BeginCompound(*this, u"粘贴");
    try {
        // CopyRange sets result to the area actually pasted. For the style brush it leaves result
        // unchanged, so the selection covers the whole Rect.
        CopyRange(Source, SourceRect, Rect, PasteMode, Move, result, Transpose);
        FitPastedRows(result);
    } catch (...) {
        // The compound step is closed before the rethrow, so a failing paste does not leave it
        // open.
        if (fitRows) FCommandSink->EndCompound();
        throw;
    }
    if (fitRows) FCommandSink->EndCompound();
    FSelection->SelectRange(result.Left, result.Top, result.Right, result.Bottom);
    if (OnAfterPaste) OnAfterPaste(*this, result);
    return true;
}

void TGdCustomGrid::FitPastedRows(const TRect& Area)
{
    // Rows are not refitted while the editor is open.
    if (!FAutoRowHeight || IsEditing()) return;
    TGdEditScope scope;
    scope.FirstRow = Area.Top;
    // Area.Bottom is inclusive, so rows 3..5 give a RowCount of 3.
    scope.RowCount = Area.Bottom - Area.Top + 1;
    RecordEdit(scope, u"粘贴", [&] {
        for (int row = Area.Top; row <= Area.Bottom; ++row) AdjustRowHeight(row);
    });
}

void TGdCustomGrid::CopyRange(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect, TGdGridPasteMode PasteMode,
                              bool Move, TRect& ResultRect, bool Transpose)
{
    const int dx = DestRect.Left - SourceRect.Left;
    const int dy = DestRect.Top - SourceRect.Top;
    const bool sameGrid = &Source == this;
    // Copying a range onto its own position changes nothing, even for a cut.
    if (sameGrid && dx == 0 && dy == 0 && !Transpose) {
        ResultRect = SourceRect;
        return;
    }
    if (PasteMode == pmStyleBrush) {
        // The format painter copies neither merges nor values, so it skips the cell walk.
        TileFormats(Source, SourceRect, DestRect);
        return;
    }
    const TRect area = PastedArea(SourceRect, DestRect, Transpose);
    // A turned copy has no order that reads every cell before it is overwritten.
    if (Transpose) CheckApart(Source, SourceRect, area);
    const auto targetOf = [&](int col, int row) {
        // A transposed copy sends source (col,row) to (DestLeft + row - SourceTop, DestTop + col -
        // SourceLeft). Example: with the source at (2,10) and the destination at (5,20), source
        // cell (3,11) lands on (6,21).
        return Transpose ? TPoint{DestRect.Left + row - SourceRect.Top, DestRect.Top + col - SourceRect.Left} : TPoint{col + dx, row + dy};
    };
    // Merges travel with formats; a move takes its merges along.
    std::vector<TRect> merges;
    if (Move || PasteCarriesFormat(PasteMode))
        for (const TUnion* merge : Source.GetUnions().UnionsInRect(SourceRect, true)) {
            const TRect& r = merge->GetRect(); // right and bottom exclusive
            // The merge's exclusive bounds are converted to the inclusive form that targetOf and
            // MergeCells take here.
            merges.push_back({r.Left, r.Top, r.Right - 1, r.Bottom - 1});
        }

    // Visit the source so that no cell is read after it was overwritten.
    const bool bottomUp = !sameGrid || dy > 0;
    // Example: rows 1..3 moved to rows 2..4 of the same grid are visited bottom-up (3→4, 2→3,
    // 1→2), so each row is read before it is overwritten. Columns run right to left only when the
    // paste shifts right within the same rows; with a vertical shift each target lies in another
    // row.
    const bool rightToLeft = sameGrid && dy == 0 && dx > 0;
    const int rows = SourceRect.Bottom - SourceRect.Top + 1;
    const int cols = SourceRect.Right - SourceRect.Left + 1;
    const bool clearStyle = PasteCarriesFormat(PasteMode);
    const auto copyCell = [&](int col, int row) {
        const TPoint at = targetOf(col, row);
        // A style paste creates missing source cells so that their default style is copied too;
        // other modes read only stored cells.
        TGdCell* source = PasteMode == pmPasteStyle ? &Source.Cells(col, row) : Source.FindCell(col, row);
        // No target is created for an empty source; a stored target is cleared instead.
        TGdCell* target = source ? &Cells(at.X, at.Y) : FindCell(at.X, at.Y);
        // Read-only targets are skipped, and so is clearing their source on a move.
        if (!target || !target->CanEdit()) return;
        // A handler copying the cell itself leaves AUseDefault false.
        bool useDefault = true;
        if (source && OnCellCustomCopy) {
            useDefault = false;
            OnCellCustomCopy(*this, *source, *target, PasteMode, useDefault);
        }
        if (useDefault && source)
            target->CopyFrom(*source, PasteMode, true);
        else if (useDefault)
            target->Clear(true, clearStyle);
        // A move empties each copied source cell unless OnCellCustomClear takes the clearing over.
        if (!Move || !source) return;
        bool clearDefault = true;
        if (OnCellCustomClear) OnCellCustomClear(*this, {col, row}, clearStyle, clearDefault);
        if (clearDefault) source->Clear(true, clearStyle);
    };

    if (FCommandSink) FCommandSink->BeginCompound(*this, u"粘贴");
    try {
        for (int i = 0; i < rows; ++i) {
            const int row = bottomUp ? SourceRect.Bottom - i : SourceRect.Top + i;
            for (int j = 0; j < cols; ++j) copyCell(rightToLeft ? SourceRect.Right - j : SourceRect.Left + j, row);
        }
        // Source merges are split only after every cell has been copied, each through the source
        // grid's own command sink when it has one.
        for (const TRect& merge : merges) {
            if (Move) {
                if (Source.FCommandSink) Source.FCommandSink->SplitCells(Source, merge);
                else Source.SplitCells(merge);
            }
        }
        for (const TRect& merge : merges) {
            // Mapping the two corners is enough: transposition keeps top-left and bottom-right in
            // their roles.
            const TPoint from = targetOf(merge.Left, merge.Top);
            const TPoint to = targetOf(merge.Right, merge.Bottom);
            const TRect moved{from.X, from.Y, to.X, to.Y};
            if (FCommandSink) FCommandSink->MergeCells(*this, moved);
            else MergeCells(moved);
        }
    } catch (...) {
        if (FCommandSink) FCommandSink->EndCompound();
        throw;
    }
    if (FCommandSink) FCommandSink->EndCompound();
    ResultRect = area;
}

void TGdCustomGrid::TileFormats(TGdCustomGrid& Source, const TRect& SourceRect, const TRect& DestRect)
{
    CheckApart(Source, SourceRect, DestRect);
    // The tile is the smaller of the two extents. Example: a 2-column source over a 5-column
    // destination tiles at Left, Left+2 and Left+4, and the last tile is cut to one column by the
    // x0 + i <= Right test.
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
                        // Source.Cells creates missing source cells, so empty positions still pass
                        // on their format.
                        if (target.CanEdit()) target.AssignFormat(Source.Cells(SourceRect.Left + i, SourceRect.Top + j));
                    }
    });
}
