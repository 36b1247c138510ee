/*
 * Pastes clipboard picture bytes as picture cells. The bytes are decoded with the grid's decoder,
 * a target of whole rows or columns is narrowed to its top-left cell, the area is checked and
 * OnBeforePaste may cancel. Only then is the picture added and each cell pointed at it, inside one
 * compound history step, after which the cells are selected and OnAfterPaste fires.
 */
#include "io/VlClipboardPicture.h"

#include "cells/GdImageCell.h"
#include "grid/GXGrid.h"
#include "history/GdGridAddPictureCommand.h"
#include "platform/GdError.h"
#include "platform/GdPicture.h"

void PasteClipboardPicture(TGdCustomGrid& Grid, const TRect& Target, const std::vector<std::uint8_t>& Bytes)
{
    const IGdPictureDecoder* decoder = Grid.GetPictureDecoder();
    // A grid without a decoder gives an undecoded picture, so it is refused just like bytes it
    // cannot read.
    TGdPicture picture = decoder ? TGdPicture::FromBytes(Bytes, *decoder) : TGdPicture();
    if (!picture.IsDecoded()) throw EGdError(u"剪贴板中的数据无法粘贴: 图片无法识别");
    TRect cells = Target;
    // For example, with one fixed column and ten columns, Left 1 and Right 9 count as whole rows.
    const bool wholeRows = Target.Left <= Grid.GetFixedColCount() && Target.Right >= Grid.GetColCount() - 1;
    const bool wholeColumns = Target.Top <= Grid.GetFixedRowCount() && Target.Bottom >= Grid.GetRowCount() - 1;
    if (wholeRows || wholeColumns) cells = {Target.Left, Target.Top, Target.Left, Target.Top};
    Grid.CheckPasteArea(cells);
    bool allow = true;
    if (Grid.OnBeforePaste) Grid.OnBeforePaste(Grid, cells, allow);
    if (!allow) return;
    // The picture joins the list in the same step as the cells showing it, so undo takes both.
    IGdGridCommandSink* history = Grid.GetCommandSink();
    if (history) history->BeginCompound(Grid, u"粘贴");
    try {
        // The index is the picture's place in the list; each cell stores it as its integer value.
        const int index = AddPictureAsStep(Grid, std::move(picture));
        TGdEditScope scope;
        scope.CellRects.push_back(cells);
        scope.CellClasses = true;
        Grid.RecordEdit(scope, u"粘贴", [&] {
            for (int row = cells.Top; row <= cells.Bottom; ++row)
                for (int col = cells.Left; col <= cells.Right; ++col) {
                    Grid.SetCellClass(col, row, &CellClassOf<TGdImageCell>());
                    Grid.Cells(col, row).SetAsInteger(index);
                }
        });
    } catch (...) {
        // The compound step is closed on failure too, so history is not left open, and the error
        // goes on to the caller.
        if (history) history->EndCompound();
        throw;
    }
    if (history) history->EndCompound();
    Grid.GetSelection().SelectRange(cells.Left, cells.Top, cells.Right, cells.Bottom);
    if (Grid.OnAfterPaste) Grid.OnAfterPaste(Grid, cells);
}
