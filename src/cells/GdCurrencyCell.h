#pragma once

#include "cells/GdCurrencyCellStyle.h"
#include "cells/GdEditCells.h"

// An amount shown in ledger slots, edited in the grid's shared ledger editor. A cell whose number
// format index is ThreeDecimalCurrencyFormat has three decimal slots; a value that is no number
// shows the slot lines under its text.
class TGdCurrencyCell : public TGdBaseEditCell {
public:
    static constexpr const char* ClassName = "TGdCurrencyCell";
    using TGdBaseEditCell::TGdBaseEditCell;
    const TGdCellClass& GetClass() const override { return CellClassOf<TGdCurrencyCell>(); }
    TGdCellType GetCellType() const override { return cellCurrency; }
    static void PaintPosition(const TGdCellPaint& Paint);

    // The ledger style of the cell's number format.
    const TGdCurrencyCellStyle& CurrencyStyle() const;
    TGdEditorControl* GetEditorControl() override;
    // Digits, the sign keys (+ and -) and the point; other characters are refused.
    bool EditorAcceptKey(char16_t& Key) const override;
};
