#pragma once

#include "formula/GdFormulaHost.h"
#include "formula/GdFormulaValue.h"

#include <vector>

// The evaluator's stack: values, and cell and area references still to be read.
class TGdOperandStack {
public:
    void PushValue(TGdFormulaValue value);
    void PushCell(IGdFormulaCell* cell, bool sheetQualified);
    void PushArea(IGdFormulaArea* area, bool sheetQualified);

    bool Empty() const { return FItems.empty(); }
    bool TopIsArea() const;

    // Each pop converts the top entry; a missing entry, an area where a single value is needed,
    // and a text that is not a number raise "#VALUE!"; error values and gone cells raise their
    // error.
    double PopNumber();
    WideString PopText();
    bool PopBoolean();
    // Cells give their value (a gone cell "#REF!" as a value), areas an area value.
    TGdFormulaValue PopValue();
    // Cells and areas as reference values; anything else but an error raises "#VALUE!".
    TGdFormulaValue PopReference();

private:
    enum class TKind : std::uint8_t { okValue, okCell, okArea };
    struct TOperand {
        TKind Kind = TKind::okValue;
        TGdFormulaValue Value;
        IGdFormulaCell* Cell = nullptr;
        IGdFormulaArea* Area = nullptr;
        bool SheetQualified = false;
    };

    TOperand Pop();
    static TGdFormulaValue AreaValue(const TOperand& operand);

    std::vector<TOperand> FItems;
};
