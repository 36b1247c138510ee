#pragma once

#include "formula/GdFormulaValue.h"
#include "platform/WideString.h"

#include <functional>

class TGdValue;

// A compiled formula as the value that owns it sees it. The formula engine implements it and
// hands it out through TGdValue::CreateFormula; results are calculated on demand.
class IGdCellFormula {
public:
    virtual ~IGdCellFormula() = default;

    // The value that holds the formula; the formula reports each new result to its
    // FormulaChanged.
    virtual void SetOwner(TGdValue* Owner) = 0;
    // The formula text without the leading "=".
    virtual WideString GetFormulaText() const = 0;

    virtual bool IsNumericResult() = 0;
    virtual bool IsTextResult() = 0;
    virtual double GetAsFloat() = 0;
    virtual bool GetAsBoolean() = 0;
    // The result as text; raises on an error result.
    virtual WideString GetAsText() = 0;
    // The result as text, errors as their texts ("#DIV/0!").
    virtual WideString GetDisplayText() = 0;
    // The result as the engine's value.
    virtual TGdFormulaValue GetValue() = 0;

    virtual void Calculate() = 0;
    // Recalculates later, after the calculation running now.
    virtual void RequestRecalc() = 0;
    // Moves the relative references by (DCol, DRow) on the given sheet (a formula copied from
    // another cell).
    virtual void MoveReferences(int GlobalSheetIndex, int DCol, int DRow) = 0;
    // Takes over the compiled form of another formula of the same engine.
    virtual void Assign(const IGdCellFormula& Source) = 0;
    // Calls Visit for each value the formula reads (for a range: each existing cell of it).
    virtual void ForEachPrecedent(const std::function<void(TGdValue&)>& Visit) = 0;
    // A value the formula reads is going away.
    virtual void PrecedentDestroyed(TGdValue& Precedent) = 0;
    // A value the formula reads was replaced by another object at the same position (a cell
    // re-created with another cell class); the formula reads NewPrecedent from now on.
    virtual void PrecedentReplaced(TGdValue& OldPrecedent, TGdValue& NewPrecedent) = 0;
};
