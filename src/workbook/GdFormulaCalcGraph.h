#pragma once

#include "core/GdCellFormula.h"
#include "core/GdRecalcGraph.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class IGdProgress;
class TGdValue;

// A workbook's recalculation worklist. A change marks every formula that reads the changed
// value, directly or through other formulas, out of date and queues them in dependency order; the
// queue is worked off once the outermost calculation has finished. Each out-of-date formula is
// calculated once, after the out-of-date formulas it reads. Walks use explicit stacks instead of
// recursion, so long chains cost no stack, and a cycle of references is found instead of looping.
// Volatile formulas (those calling a function such as RAND or TODAY) are marked with every change
// that starts a recalculation, so they and their dependents recalculate each time.
// A formula may read an out-of-date formula its precedents did not name (one a reference built
// by INDIRECT or OFFSET points at, before its first evaluation): that one is calculated within the
// evaluation. Such nesting is bounded: one level too deep, the evaluations in progress give up, the
// formula read is calculated first by the outermost calculation, and they are evaluated again.
class TGdFormulaCalcGraph final : public IGdRecalcGraph {
public:
    TGdFormulaCalcGraph() = default;
    TGdFormulaCalcGraph(const TGdFormulaCalcGraph&) = delete;
    TGdFormulaCalcGraph& operator=(const TGdFormulaCalcGraph&) = delete;

    void ValueChanged(TGdValue& Value) override;
    void BeginHold() override { ++FDepth; }
    void EndHold(bool Recalculate) override;
    // Formula reads something else now (a precedent went away): it and its dependents are marked
    // and recalculated.
    void FormulaChanged(IGdCellFormula& Formula);
    // As FormulaChanged for several formulas, marked in one walk.
    void FormulasChanged(const std::vector<IGdCellFormula*>& Formulas);
    // Brings Formula up to date, first the out-of-date formulas it reads.
    void Calculate(IGdCellFormula& Formula);
    // Formula is being freed: it leaves the queue, the calculation stack and the volatile ones.
    void Forget(IGdCellFormula& Formula);
    // Whether Formula recalculates on every recalculation (it calls a volatile function).
    void SetVolatile(IGdCellFormula& Formula, bool Volatile);
    std::size_t VolatileCount() const { return FVolatile.size(); }
    // Where a long recalculation reports; when told to stop, the formulas it did not reach stay
    // out of date and are calculated when read or by the next recalculation.
    void SetProgress(IGdProgress* Progress) { FProgress = Progress; }

    // Calculations running now (a formula calculated while another one is).
    std::int32_t Depth() const { return FDepth; }
    std::size_t PendingCount() const { return FPending.size() - FPendingHead; }

private:

    // A step of the marking walk: entering a formula, or leaving it once its dependents are done.
    struct TMarkFrame {
        IGdCellFormula* Formula;
        bool Leaving;
    };
    void PushDependentsOf(const TGdValue& Value, std::vector<TMarkFrame>& Frames);
    // A change from outside any calculation starts a recalculation: the volatile formulas join it.
    void PushVolatile(std::vector<TMarkFrame>& Frames) const;
    void Mark(std::vector<TMarkFrame>& Frames);
    // Marks the formulas the frames lead to, leaving each in FOrder once its dependents are done.
    void Walk(std::vector<TMarkFrame>& Frames);
    void MarkedCycle(IGdCellFormula& Closing, const std::vector<TMarkFrame>& Frames);
    void Flush();
    // The queue is left: what it still holds stays out of date.
    void DropPending();
    void Push(IGdCellFormula& Formula);
    void Pop();
    void ExpandOrEvaluate(IGdCellFormula& Formula);
    // Evaluates Formula, marked up to date; when evaluations nest too deeply, Formula is out of
    // date again and the outermost evaluation returns the formula to calculate first (else nil).
    IGdCellFormula* EvaluateOrDefer(IGdCellFormula& Formula);
    void BreakCycle(IGdCellFormula& Closing);
    // The formulas of a cycle get their error results; their owners (and, when Report is set,
    // the user) are told later by TellCycles, when no walk holds formulas any more.
    void NoteCycle(const std::vector<IGdCellFormula*>& Cycle, bool Report);
    void TellCycles();

    // Thrown through the evaluations in progress by a calculation asked for too deep in them.
    struct TDeferred {
        IGdCellFormula* Formula;
    };
    static constexpr std::int32_t MaxNestedEvaluations = 16;

    std::int32_t FDepth = 0;
    std::int32_t FEvaluating = 0; // evaluations in progress, each within the one before
    std::vector<IGdCellFormula*> FPending;
    std::size_t FPendingHead = 0;
    std::vector<IGdCellFormula*> FStack;
    std::vector<TMarkFrame> FFrames;   // kept between walks to spare allocations
    std::vector<IGdCellFormula*> FOrder;
    std::vector<IGdCellFormula*> FVolatile;
    // Formulas found on cycles whose owners are still to be told; freed ones are cleared.
    struct TCycleNotice {
        IGdCellFormula* Formula;
        bool Report;
    };
    std::vector<TCycleNotice> FCycleNotices;
    bool FTellingCycles = false;
    IGdProgress* FProgress = nullptr;
};
