#pragma once

#include "platform/WideString.h"

#include <vector>

class TGdCustomGrid;

// Formulas met while a workbook loads, set only once every sheet exists so that references to
// other sheets resolve. Each formula is compiled on its own cell; one that does not compile
// keeps its text ("=" and the formula) as the cell's text, so a load never fails on content.
class TGdFormulaFixup {
public:
    struct TItem {
        TGdCustomGrid* Grid;
        int Col;
        int Row;
        WideString Text; // without the leading "="
    };

    void Add(TGdCustomGrid& Grid, int Col, int Row, WideString Text);
    // Sets the formulas in the order they were added, then forgets them.
    void Apply();
    const std::vector<TItem>& Items() const { return FItems; }

private:
    std::vector<TItem> FItems;
};

// Sets one formula on the cell at (Col, Row) of Grid, with the cell's own position as the
// context; a formula that does not compile becomes the cell's text.
void SetLoadedFormula(TGdCustomGrid& Grid, int Col, int Row, WideStringView Text);
