// A data grid's footer: made on demand, docked at the bottom of the grid's window, the data area
// shrinking by its height, and kept in step with the grid's columns and view.
#include "cells/GdDataGrid.h"

#include "cells/GdFooterGrid.h"

#include <algorithm>

int TGdCustomDataGrid::GetFooterRowCount() const { return FFooter ? FFooter->GetRowCount() - FFooter->GetFixedRowCount() : 0; }

void TGdCustomDataGrid::SetFooterRowCount(int Count)
{
    Count = std::max(Count, 0);
    if (!FFooter) {
        if (Count == 0) return;
        FFooter = std::make_unique<TGdFooterGrid>(*this);
    }
    FFooter->SetRowCount(FFooter->GetFixedRowCount() + Count);
    // The data area changed its height: the view is laid out anew (without a window, once one
    // comes).
    if (Host()) Resize();
    InvalidateGrid();
}

TGdCustomGrid* TGdCustomDataGrid::GetColumnFollower() const { return FFooter.get(); }

void TGdCustomDataGrid::Loaded()
{
    if (FFooter) FFooter->FollowOwnerLook();
}

int TGdCustomDataGrid::DockedBottomHeight() const
{
    if (!FFooter || !Host()) return 0;
    return std::min(FFooter->RowsHeight(), Host()->ClientSize().cy);
}

void TGdCustomDataGrid::DockFooter()
{
    if (!FFooter || !Host()) return;
    if (FFooterWindowHost != Host()) {
        FFooterWindow.reset();
        FFooterWindow = Host()->CreateChildWindow(*FFooter);
        FFooterWindowHost = Host();
    }
    const TSize client = Host()->ClientSize();
    const int height = DockedBottomHeight();
    FFooterWindow->SetBounds({0, client.cy - height, client.cx, client.cy});
    FFooterWindow->SetVisible(height > 0);
}

void TGdCustomDataGrid::Resize()
{
    DockFooter();
    TGdCustomGrid::Resize();
}

void TGdCustomDataGrid::Paint(TGdCanvas& Canvas, const TRect& UpdateRect)
{
    if (!FFooter) {
        TGdCustomGrid::Paint(Canvas, UpdateRect);
        return;
    }
    const TSize view = ViewSize();
    Canvas.SaveState();
    Canvas.IntersectClipRect({0, 0, view.cx, view.cy});
    TGdCustomGrid::Paint(Canvas, IntersectRect(UpdateRect, {0, 0, view.cx, view.cy}));
    Canvas.RestoreState();
}

void TGdCustomDataGrid::SizeChanged(TGdGridAxis Axis, int Index)
{
    TGdCustomGrid::SizeChanged(Axis, Index);
    if (!FFooter) return;
    if (Axis == TGdGridAxis::gaColumns) FFooter->FollowColumnWidth(Index);
    // Zooming scales the footer's columns and rows too: it docks at its new height.
    if (FFooter->GetZoom() != GetZoom()) {
        FFooter->SetZoom(GetZoom());
        if (Host()) Resize();
    }
}

void TGdCustomDataGrid::ViewScrolled()
{
    if (FFooter) FFooter->FollowOwnerView();
}
