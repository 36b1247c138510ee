#pragma once

#include "cells/GdButtonCells.h"
#include "cells/GdCalendarCell.h"
#include "cells/GdChartCell.h"
#include "cells/GdComboBoxCell.h"
#include "cells/GdCurrencyCell.h"
#include "cells/GdCheckBoxCell.h"
#include "cells/GdEditCells.h"
#include "cells/GdImageCell.h"
#include "cells/GdOlderCells.h"
#include "cells/GdRadioBoxCell.h"
#include "cells/GdSpinCells.h"
#include "cells/GxComboBox.h"
#include "cells/GxComboCells.h"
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
    // or the column letters or row number of its position). Printed: the rectangle but its
    // first pixel row and column filled with the canvas brush, and the caption.
    static void PaintPosition(const TGdCellPaint& Paint);
    // Drawn over a column header of the last header row after its caption (a data grid's sort
    // mark); nothing here.
    virtual void PaintDecoration(const TGdCellPaint&) const {}
    std::string GetColName() const override { return FColName; }
    void SetColName(const std::string& Name) override { FColName = Name; }

private:
    std::string FColName;
};

// A header cell with a flat look: column headers filled flat with two-line separators and three
// bottom lines (warm while hot), row headers beside the selection filled with a light highlight.
class TGxFixedCellXP : public TGxProFixedCell {
public:
    static constexpr const char* ClassName = "TGxFixedCellXP";
    using TGxProFixedCell::TGxProFixedCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGxFixedCellXP>(); }
    static void PaintPosition(const TGdCellPaint& Paint);
};

// The cell classes of a sheet: header cells and text-box cells.
TGdDefaultCellClasses StandardCellClasses();
