#pragma once

#include "cells/GdDataGrid.h"
#include "grid/GdGridHosts.h"

#include <optional>

// The grid docked below a data grid's data (totals, for instance): its header row is 0 high, so
// only its row headers show, reading "合计" unless given a text. It has the data grid's columns
// and follows their inserts, deletes, moves, widths, the horizontal scrolling and the zoom, also
// when those are undone. Its formulas compute with the data grid's formula registry, so they refer
// to the data grid's cells; number formats are asked of the data grid's event.
class TGdFooterGrid final : public TGdCustomDataGrid {
public:
    explicit TGdFooterGrid(TGdCustomDataGrid& Owner);
    ~TGdFooterGrid() override;

    TGdCustomDataGrid& GetOwnerGrid() const { return FOwner; }
    // The height of all its rows: the height it docks with.
    int RowsHeight() const;
    // Takes the owner's header look and grid line colour.
    void FollowOwnerLook();
    // Takes the owner's frozen columns and first scrolled column.
    void FollowOwnerView();
    // Takes the owner's width of a column.
    void FollowColumnWidth(int Col);

    // A press shows the footer's selection instead of the owner's; the owner's comes back when
    // the footer loses the focus.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void FocusIn() override;
    void FocusOut() override;
    // Paints the update area widened to whole columns, then a grid line along the top edge.
    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;

    // The area painted for an update rectangle: grown by 5 pixels left and right and 3 up and
    // down, then widened to the columns it touches.
    TRect PaintArea(const TRect& UpdateRect) const;

private:
    // Remembers whether the owner shows its selection, once per stay of the focus.
    void RememberOwnerSelection();
    void FollowColumnWidths(int FromCol, int ToCol);

    // The owner's column changes, done to the footer's columns.
    void OwnerColumnsShifted(int Index, int Delta);
    void OwnerColumnMoved(int From, int To);
    void OwnerColumnCountChanged(int NewCount);

    // Listens to the owner's lines for the footer.
    class TOwnerLines final : public IGdGridLineListener {
    public:
        explicit TOwnerLines(TGdFooterGrid& Footer) : FFooter(Footer) {}
        void LinesShifted(TGdCustomGrid&, TGdGridAxis Axis, int Index, int Delta) override
        {
            if (Axis == TGdGridAxis::gaColumns) FFooter.OwnerColumnsShifted(Index, Delta);
        }
        void LineMoved(TGdCustomGrid&, TGdGridAxis Axis, int From, int To) override
        {
            if (Axis == TGdGridAxis::gaColumns) FFooter.OwnerColumnMoved(From, To);
        }
        void RowsReordered(TGdCustomGrid&, int, int) override {}
        void LineCountChanged(TGdCustomGrid&, TGdGridAxis Axis, int, int NewCount) override
        {
            if (Axis == TGdGridAxis::gaColumns) FFooter.OwnerColumnCountChanged(NewCount);
        }

    private:
        TGdFooterGrid& FFooter;
    };

    TGdCustomDataGrid& FOwner;
    TOwnerLines FOwnerLines{*this};
    std::optional<bool> FOwnerShowedSelection; // while the footer has the focus
};
