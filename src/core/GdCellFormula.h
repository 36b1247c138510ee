#pragma once

#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <functional>

class TGdValue;

// What the recalculation worklist keeps on every formula: whether its result is out of date,
// where it stands in a running calculation and in a running marking walk. Every formula carries
// one, so the flags are single bits.
struct TGdRecalcMark {
    bool Dirty : 1 = true;
    bool Expanding : 1 = false; // its precedents are being brought up to date
    bool Pending : 1 = false;   // waiting in the worklist
    bool OnPath : 1 = false;    // its dependents are being marked
    bool Volatile : 1 = false;  // recalculated on every recalculation of the workbook
    bool Visited : 1 = false;   // entered by the marking walk running now
    std::uint32_t OnStack = 0;  // entries on the worklist's calculation stack
};
static_assert(sizeof(TGdRecalcMark) == 8);

// A compiled formula as the value that owns it sees it. The formula engine implements it and
// hands it out through TGdValue::CreateFormula; results are calculated on demand.
class IGdCellFormula {
public:
    virtual ~IGdCellFormula() = default;

    TGdRecalcMark Recalc;

    // The value that holds the formula; the formula reports each new result to its
    // FormulaChanged.
    virtual void SetOwner(TGdValue* Owner) = 0;
    virtual TGdValue* GetOwner() const = 0;
    // The formula text without the leading "=".
    virtual WideString GetFormulaText() const = 0;

    virtual bool IsNumericResult() = 0;
    // IsNumericResult and GetAsFloat in one call.
    virtual bool TryGetNumericResult(double& Number)
    {
        if (!IsNumericResult()) return false;
        Number = GetAsFloat();
        return true;
    }
    virtual bool IsTextResult() = 0;
    virtual double GetAsFloat() = 0;
    virtual bool GetAsBoolean() = 0;
    // The result as text; raises on an error result.
    virtual WideString GetAsText() = 0;
    // The result as text, errors as their texts ("#DIV/0!").
    virtual WideString GetDisplayText() = 0;
    // The result as the engine's value.
    virtual TGdFormulaValue GetValue() = 0;

    // Brings the result up to date (the formulas it reads first) when it is out of date.
    virtual void Calculate() = 0;
    // Computes the result now from what it reads, which the caller has brought up to date,
    // and reports it to the owner.
    virtual void Evaluate() = 0;
    // The formula is part of a cycle of references: its result becomes an error. Nobody is told
    // here: the worklist tells the owner (FormulaChanged) once the walk that found the cycle is
    // over, since what the owner's listeners do may free formulas that walk holds.
    virtual void CycleFound() = 0;
    // Tells the user that a cycle of references was found (once for each cycle).
    virtual void ReportCycle() = 0;
    // Calls Visit for every formula it reads (directly or inside a range it reads).
    virtual void ForEachFormulaPrecedent(const std::function<void(IGdCellFormula&)>& Visit) = 0;

    // Moves the relative references by (DCol, DRow) on the given sheet (a formula copied from
    // another cell).
    virtual void MoveReferences(int GlobalSheetIndex, int DCol, int DRow) = 0;
    // Takes over the compiled form of another formula of the same engine.
    virtual void Assign(const IGdCellFormula& Source) = 0;
    // Adds Owner to the dependents of every value and range the formula reads, or removes it.
    virtual void RegisterWithPrecedents(TGdValue& Owner) = 0;
    virtual void WithdrawFromPrecedents(TGdValue& Owner) = 0;
    // A value the formula reads is going away: references to it become "#REF!".
    virtual void PrecedentDestroyed(TGdValue& Precedent) = 0;
    // A value the formula reads was replaced by another object at the same position (a cell
    // re-created with another cell class); the formula reads NewPrecedent from now on.
    virtual void PrecedentReplaced(TGdValue& OldPrecedent, TGdValue& NewPrecedent) = 0;
};
