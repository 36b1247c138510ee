#include "formula/GdFormulaCalcGraph.h"

#include "grid/GdValue.h"

#include <algorithm>

TGdFormulaCalcGraph& TGdFormulaCalcGraph::Instance()
{
    static TGdFormulaCalcGraph graph;
    return graph;
}

void TGdFormulaCalcGraph::ValueChanged(TGdValue& Value)
{
    MarkDependentsOf(Value, ++FVisit);
    Flush();
}

void TGdFormulaCalcGraph::FormulaChanged(IGdCellFormula& Formula)
{
    const std::uint64_t visit = ++FVisit;
    std::vector<TGdValue*> owners;
    Mark(Formula, visit, owners);
    for (TGdValue* owner : owners) MarkDependentsOf(*owner, visit);
    Flush();
}

// Walks the dependents with a stack of values still to visit; each formula is marked once per
// change, however many paths lead to it.
void TGdFormulaCalcGraph::MarkDependentsOf(TGdValue& Value, std::uint64_t Visit)
{
    FOwners.clear();
    FOwners.push_back(&Value);
    while (!FOwners.empty()) {
        TGdValue* value = FOwners.back();
        FOwners.pop_back();
        value->ForEachDependent([&](TGdValue& dependent) {
            if (IGdCellFormula* formula = dependent.GetFormulaObject()) Mark(*formula, Visit, FOwners);
        });
    }
}

void TGdFormulaCalcGraph::Mark(IGdCellFormula& Formula, std::uint64_t Visit, std::vector<TGdValue*>& Owners)
{
    TGdRecalcMark& mark = Formula.Recalc;
    if (mark.Visit == Visit) return;
    mark.Visit = Visit;
    mark.Dirty = true;
    if (!mark.Pending) {
        mark.Pending = true;
        FPending.push_back(&Formula);
    }
    if (TGdValue* owner = Formula.GetOwner()) Owners.push_back(owner);
}

// Works off the queue in request order, unless a calculation is running: the outermost one
// flushes when it ends. Formulas queued meanwhile join the same pass.
void TGdFormulaCalcGraph::Flush()
{
    if (FDepth != 0) return;
    ++FDepth;
    try {
        while (FPendingHead < FPending.size()) {
            IGdCellFormula* formula = FPending[FPendingHead++];
            if (!formula) continue;
            formula->Recalc.Pending = false;
            Calculate(*formula);
        }
    } catch (...) {
        for (std::size_t i = FPendingHead; i < FPending.size(); ++i)
            if (FPending[i]) FPending[i]->Recalc.Pending = false;
        FPending.clear();
        FPendingHead = 0;
        --FDepth;
        throw;
    }
    FPending.clear();
    FPendingHead = 0;
    --FDepth;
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
        return;
    }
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
        return;
    }
    mark.Expanding = false;
    mark.Dirty = false;
    Pop();
    Formula.Evaluate();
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
    for (IGdCellFormula* formula : cycle) {
        formula->Recalc.Expanding = false;
        formula->Recalc.Dirty = false;
    }
    for (std::size_t i = 0; i < cycle.size(); ++i) cycle[i]->CycleFound(i == 0);
}

void TGdFormulaCalcGraph::Forget(IGdCellFormula& Formula)
{
    if (Formula.Recalc.Pending)
        std::replace(FPending.begin() + static_cast<std::ptrdiff_t>(FPendingHead), FPending.end(), &Formula,
                     static_cast<IGdCellFormula*>(nullptr));
    if (Formula.Recalc.OnStack > 0)
        std::replace(FStack.begin(), FStack.end(), &Formula, static_cast<IGdCellFormula*>(nullptr));
}
