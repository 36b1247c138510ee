#pragma once

#include "history/GdGridCommands.h"

// A sheet's row or column count grown as one step of its edit history: the new lines at the end
// are empty, so undo shrinks the count back. Shrinking goes through the delete commands instead,
// which keep the cells they take.
class TGdGrowLinesCommand final : public TGdGridBaseCommand {
public:
    TGdGrowLinesCommand(TGdCustomGrid& Grid, TGdGridAxis Axis, int NewCount);
    WideString GetCommandName() const override { return u"GrowLinesCommand"; }

protected:
    void DoExecute() override;
    void DoUndo() override;

private:
    void SetCount(int Count);

    TGdGridAxis FAxis;
    int FOldCount;
    int FNewCount;
};

// Grows the count of the axis to NewCount through the grid's edit history when it has one;
// counts not above the present one are left alone.
void GrowLineCount(TGdCustomGrid& Grid, TGdGridAxis Axis, int NewCount);
