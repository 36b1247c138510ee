#pragma once

// The fill page of the format cells dialog: the background colour of the selection's ranges.
#include "platform/Color.h"

class TGdCustomGrid;

class TGdFillPage {
public:
    // Shows the background of the selection's current cell.
    void Load(TGdCustomGrid& Sheet);
    // A colour clicked in the page's colour box; clNone for none.
    void Choose(TColor Color);

    TColor Color() const { return FColor; }
    bool Changed() const { return FChanged; }
    void Apply(TGdCustomGrid& Sheet) const;

private:
    TColor FColor = clNone;
    bool FChanged = false;
};
