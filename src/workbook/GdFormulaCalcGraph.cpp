#include "workbook/GdFormulaCalcGraph.h"

#include "core/GdValue.h"
#include "platform/GdProgress.h"

#include <algorithm>
#include <optional>

namespace {

// Recalculations of fewer formulas than this are quick: they report nothing.
constexpr std::size_t ReportedRecalcSize = 4096;

} // namespace

void TGdFormulaCalcGraph::ValueChanged(TGdValue& Value)
{
    std::vector<TMarkFrame> frames = std::move(FFrames); // a nested change makes its own
    frames.clear();
    PushDependentsOf(Value, frames);
    PushVolatile(frames);
    if (!frames.empty()) Mark(frames);
    FFrames = std::move(frames);
    Flush();
}

void TGdFormulaCalcGraph::FormulaChanged(IGdCellFormula& Formula) { FormulasChanged({&Formula}); }

void TGdFormulaCalcGraph::FormulasChanged(const std::vector<IGdCellFormula*>& Formulas)
{
    std::vector<TMarkFrame> frames;
    frames.reserve(Formulas.size());
    for (IGdCellFormula* formula : Formulas) frames.push_back({formula, false});
    PushVolatile(frames);
    Mark(frames);
    Flush();
}

void TGdFormulaCalcGraph::PushDependentsOf(const TGdValue& Value, std::vector<TMarkFrame>& Frames)
{
    Value.ForEachDependent([&Frames](TGdValue& dependent) {
        if (IGdCellFormula* formula = dependent.GetFormulaObject()) Frames.push_back({formula, false});
    });
}

void TGdFormulaCalcGraph::PushVolatile(std::vector<TMarkFrame>& Frames) const
{
    if (FDepth != 0) return;
    for (IGdCellFormula* formula : FVolatile) Frames.push_back({formula, false});
}

void TGdFormulaCalcGraph::SetVolatile(IGdCellFormula& Formula, bool Volatile)
{
    if (Formula.Recalc.Volatile == Volatile) return;
    Formula.Recalc.Volatile = Volatile;
    if (Volatile)
        FVolatile.push_back(&Formula);
    else
        FVolatile.erase(std::find(FVolatile.begin(), FVolatile.end(), &Formula));
}

// A depth-first walk along the dependents: a formula is queued when it is left, after everything
// that reads it, so the reverse of that order has each formula after the formulas it reads. Each
// formula is entered once per change however many paths lead to it; one reached again while it is
// still being walked closes a cycle. Every formula entered is left, so the order also lists the
// formulas whose visited marks are cleared when the walk ends.
void TGdFormulaCalcGraph::Mark(std::vector<TMarkFrame>& Frames)
{
    const std::size_t orderBase = FOrder.size();
    try {
        Walk(Frames);
    } catch (...) {
        for (const TMarkFrame& frame : Frames)
            if (frame.Leaving) frame.Formula->Recalc.Visited = frame.Formula->Recalc.OnPath = false;
        for (std::size_t i = orderBase; i < FOrder.size(); ++i) FOrder[i]->Recalc.Visited = false;
        FOrder.resize(orderBase);
        throw;
    }
    for (std::size_t i = FOrder.size(); i-- > orderBase;) {
        IGdCellFormula* formula = FOrder[i];
        formula->Recalc.Visited = false;
        if (formula->Recalc.Pending) continue;
        formula->Recalc.Pending = true;
        FPending.push_back(formula);
    }
    FOrder.resize(orderBase);
    TellCycles();
}

void TGdFormulaCalcGraph::Walk(std::vector<TMarkFrame>& Frames)
{
    while (!Frames.empty()) {
        const TMarkFrame frame = Frames.back();
        Frames.pop_back();
        TGdRecalcMark& mark = frame.Formula->Recalc;
        if (frame.Leaving) {
            mark.OnPath = false;
            FOrder.push_back(frame.Formula);
            continue;
        }
        if (mark.Visited) {
            if (mark.OnPath) MarkedCycle(*frame.Formula, Frames);
            continue;
        }
        mark.Visited = true;
        mark.Dirty = true;
        mark.OnPath = true;
        Frames.push_back({frame.Formula, true});
        if (const TGdValue* owner = frame.Formula->GetOwner()) PushDependentsOf(*owner, Frames);
    }
}

// The formulas being walked from Closing up to the top of the walk lead back to Closing: each of
// them is on the cycle.
void TGdFormulaCalcGraph::MarkedCycle(IGdCellFormula& Closing, const std::vector<TMarkFrame>& Frames)
{
    std::vector<IGdCellFormula*> cycle;
    for (auto frame = Frames.rbegin(); frame != Frames.rend(); ++frame) {
        if (!frame->Leaving || !frame->Formula->Recalc.OnPath) continue;
        cycle.push_back(frame->Formula);
        if (frame->Formula == &Closing) break;
    }
    // Another way into a cycle already found in this walk is not reported again.
    const bool found = std::any_of(cycle.begin(), cycle.end(), [](IGdCellFormula* formula) { return formula->Recalc.Dirty; });
    NoteCycle(cycle, found);
}

// Works off the queue in request order, unless a calculation is running: the outermost one
// flushes when it ends. Formulas queued meanwhile join the same pass.
void TGdFormulaCalcGraph::Flush()
{
    if (FDepth != 0) return;
    ++FDepth;
    std::optional<TGdProgressScope> progress;
    if (FProgress && PendingCount() >= ReportedRecalcSize)
        progress.emplace(FProgress, u"正在重新计算", static_cast<std::int64_t>(PendingCount()));
    try {
        while (FPendingHead < FPending.size()) {
            if (progress && !progress->Advance()) {
                DropPending();
                break;
            }
            IGdCellFormula* formula = FPending[FPendingHead++];
            if (!formula) continue;
            formula->Recalc.Pending = false;
            // In dependency order its precedents are done; one out of date for another reason
            // (never calculated) is calculated when the formula reads it.
            if (!formula->Recalc.Dirty) continue;
            formula->Recalc.Dirty = false;
            if (EvaluateOrDefer(*formula)) Calculate(*formula); // rare: the calculation handles it
        }
    } catch (...) {
        DropPending();
        --FDepth;
        throw;
    }
    FPending.clear();
    FPendingHead = 0;
    --FDepth;
}

void TGdFormulaCalcGraph::DropPending()
{
    for (std::size_t i = FPendingHead; i < FPending.size(); ++i)
        if (FPending[i]) FPending[i]->Recalc.Pending = false;
    FPending.clear();
    FPendingHead = 0;
}

void TGdFormulaCalcGraph::Push(IGdCellFormula& Formula)
{
    FStack.push_back(&Formula);
    ++Formula.Recalc.OnStack;
}

void TGdFormulaCalcGraph::Pop()
{
    IGdCellFormula* formula = FStack.back();
    FStack.pop_back();
    if (formula) --formula->Recalc.OnStack;
}

// A formula is on the stack twice in effect: first it pushes the out-of-date formulas it reads
// (Expanding), and when it is on top again they are done and it is evaluated. An expanding
// formula reached again closes a cycle.
void TGdFormulaCalcGraph::Calculate(IGdCellFormula& Formula)
{
    if (!Formula.Recalc.Dirty) return;
    if (Formula.Recalc.Expanding) {
        BreakCycle(Formula);
        TellCycles();
        return;
    }
    if (FEvaluating >= MaxNestedEvaluations) throw TDeferred{&Formula};
    const std::size_t base = FStack.size();
    ++FDepth;
    try {
        Push(Formula);
        while (FStack.size() > base) {
            IGdCellFormula* top = FStack.back();
            if (!top || !top->Recalc.Dirty) {
                Pop();
                continue;
            }
            ExpandOrEvaluate(*top);
        }
    } catch (...) {
        while (FStack.size() > base) {
            if (FStack.back()) FStack.back()->Recalc.Expanding = false;
            Pop();
        }
        --FDepth;
        throw;
    }
    --FDepth;
    Flush();
}

void TGdFormulaCalcGraph::ExpandOrEvaluate(IGdCellFormula& Formula)
{
    TGdRecalcMark& mark = Formula.Recalc;
    if (!mark.Expanding) {
        mark.Expanding = true;
        Formula.ForEachFormulaPrecedent([this](IGdCellFormula& precedent) {
            if (!precedent.Recalc.Dirty) return;
            if (precedent.Recalc.Expanding)
                BreakCycle(precedent);
            else
                Push(precedent);
        });
        TellCycles(); // may free Formula: the stack forgets it
        return;
    }
    mark.Expanding = false;
    mark.Dirty = false;
    Pop();
    // The formula waits, expanding, for the one its evaluation found out of date: reached again
    // from there, it closes a cycle.
    if (IGdCellFormula* first = EvaluateOrDefer(Formula)) {
        Push(Formula);
        mark.Expanding = true;
        Push(*first);
    }
}

IGdCellFormula* TGdFormulaCalcGraph::EvaluateOrDefer(IGdCellFormula& Formula)
{
    const bool outermost = FEvaluating == 0;
    ++FEvaluating;
    try {
        Formula.Evaluate();
    } catch (const TDeferred& deferred) {
        --FEvaluating;
        Formula.Recalc.Dirty = true;
        if (!outermost) throw;
        return deferred.Formula;
    } catch (...) {
        --FEvaluating;
        throw;
    }
    --FEvaluating;
    return nullptr;
}

// The expanding formulas from Closing up to the top of the stack are the path that led back to
// Closing: each of them is on the cycle.
void TGdFormulaCalcGraph::BreakCycle(IGdCellFormula& Closing)
{
    const auto closing = std::find(FStack.rbegin(), FStack.rend(), &Closing);
    std::vector<IGdCellFormula*> cycle{&Closing};
    if (closing != FStack.rend())
        for (auto it = closing.base(); it != FStack.end(); ++it)
            if (*it && (*it)->Recalc.Expanding) cycle.push_back(*it);
    for (IGdCellFormula* formula : cycle) formula->Recalc.Expanding = false;
    NoteCycle(cycle, true);
}

void TGdFormulaCalcGraph::NoteCycle(const std::vector<IGdCellFormula*>& Cycle, bool Report)
{
    for (std::size_t i = 0; i < Cycle.size(); ++i) {
        Cycle[i]->Recalc.Dirty = false;
        Cycle[i]->CycleFound();
        FCycleNotices.push_back({Cycle[i], Report && i == 0});
    }
}

// Listeners may free formulas or find further cycles: freed ones are cleared from the list (Forget),
// and notices added meanwhile are told by the loop already running.
void TGdFormulaCalcGraph::TellCycles()
{
    if (FTellingCycles) return;
    FTellingCycles = true;
    try {
        for (std::size_t i = 0; i < FCycleNotices.size(); ++i) {
            if (FCycleNotices[i].Report && FCycleNotices[i].Formula) FCycleNotices[i].Formula->ReportCycle();
            if (IGdCellFormula* formula = FCycleNotices[i].Formula)
                if (TGdValue* owner = formula->GetOwner()) owner->FormulaChanged();
        }
    } catch (...) {
        FCycleNotices.clear();
        FTellingCycles = false;
        throw;
    }
    FCycleNotices.clear();
    FTellingCycles = false;
}

void TGdFormulaCalcGraph::Forget(IGdCellFormula& Formula)
{
    if (Formula.Recalc.Pending)
        std::replace(FPending.begin() + static_cast<std::ptrdiff_t>(FPendingHead), FPending.end(), &Formula,
                     static_cast<IGdCellFormula*>(nullptr));
    if (Formula.Recalc.OnStack > 0)
        std::replace(FStack.begin(), FStack.end(), &Formula, static_cast<IGdCellFormula*>(nullptr));
    for (TCycleNotice& notice : FCycleNotices)
        if (notice.Formula == &Formula) notice.Formula = nullptr;
    SetVolatile(Formula, false);
}

void TGdFormulaCalcGraph::EndHold(bool Recalculate)
{
    --FDepth;
    if (!Recalculate) return;
    if (FDepth == 0 && !FVolatile.empty()) {
        std::vector<TMarkFrame> frames;
        PushVolatile(frames);
        Mark(frames);
    }
    Flush();
}
