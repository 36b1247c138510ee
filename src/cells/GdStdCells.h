#pragma once

#include "cells/GdButtonCells.h"
#include "cells/GdCheckBoxCell.h"
#include "cells/GdEditCells.h"
#include "cells/GdImageCell.h"
#include "cells/GdOlderCells.h"
#include "cells/GdRadioBoxCell.h"
#include "grid/GXGrid.h"
#include "grid/model/GdGridClasses.h"

#include <string>

// The default class of header (fixed) cells. A column's header cell in row 0 holds the column's
// name.
class TGxProFixedCell : public TGdCell {
public:
    static constexpr const char* ClassName = "TGxProFixedCell";
    using TGdCell::TGdCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxProFixedCell>(); }
    // A header cell: its state's background (flat or a gradient), then its caption (its own text,
    // or the column letters or row number of its position).
    static void PaintPosition(const TGdCellPaint& Paint);
    std::string GetColName() const override { return FColName; }
    void SetColName(const std::string& Name) override { FColName = Name; }

private:
    std::string FColName;
};

// The cell classes of a sheet: header cells and text-box cells.
TGdDefaultCellClasses StandardCellClasses();
