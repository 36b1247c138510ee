#pragma once

// The page "其他" of the format cells dialog: the name, comment, extra information and tip of
// one cell (the selection's only cell, or the top-left cell of its one merged area).
#include "platform/WideString.h"

#include <optional>

class TGdCustomGrid;

class TGdOtherPage {
public:
    enum TField { ofName, ofPostil, ofNote, ofHint };

    void Load(TGdCustomGrid& Sheet);
    // The user edited a field.
    void Edit(TField Field, WideStringView Text);
    const WideString& Text(TField Field) const { return FTexts[Field]; }

    // What OK would refuse: a new name another cell has.
    std::optional<WideString> Refusal(TGdCustomGrid& Sheet) const;
    // Writes the edited fields: tip, extra information, comment, then the name, which is left
    // alone when it is the one the cell has.
    void Apply(TGdCustomGrid& Sheet) const;

private:
    int FCol = 0;
    int FRow = 0;
    WideString FTexts[4];
    WideString FLoadedName;
    bool FChanged[4] = {};
};
