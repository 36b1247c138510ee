/*
 * Provides a formula engine for grid tests that needs no parser beyond a cell name. TPlusOneHost
 * compiles a cell name into a TPlusOneFormula that points at that cell's value. The formula
 * registers its owner as a dependent of that value, and its result is the value's number plus one.
 * Calculation is handed to the host's shared TGdFormulaCalcGraph. Each evaluation, compilation and
 * release is counted in the host, so tests can check how often the grid recalculates and frees
 * formulas.
 */
#pragma once

#include "grid/GXGrid.h"
#include "support/TestGrid.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "core/GdCellNames.h"
#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// A formula for grid tests: its text names one cell ("B2"), and its result is that cell's number
// plus one. It counts its calculations.
class TPlusOneFormula : public IGdCellFormula {
public:
    TPlusOneFormula(TGdFormulaCalcGraph& graph, WideString text, TGdValue* precedent, int* calculations)
        : FGraph(graph), FText(std::move(text)), FPrecedent(precedent), FCalculations(calculations)
    {
    }

    TGdValue* Precedent() const { return FPrecedent; }

    void SetOwner(TGdValue* owner) override { FOwner = owner; }
    TGdValue* GetOwner() const override { return FOwner; }
    WideString GetFormulaText() const override { return FText; }
    bool IsNumericResult() override { return true; }
    bool IsTextResult() override { return false; }
    double GetAsFloat() override { return FResult; }
    bool GetAsBoolean() override { return FResult != 0; }
    // The result is truncated to int, so 2.5 displays as "2".
    WideString GetAsText() override { return Utf8ToWide(std::to_string(static_cast<int>(FResult))); }
    WideString GetDisplayText() override { return GetAsText(); }
    TGdFormulaValue GetValue() override { return TGdFormulaValue::FromNumber(FResult); }
    // Only hands the formula to the shared graph; the result is computed in Evaluate.
    void Calculate() override { FGraph.Calculate(*this); }
    void Evaluate() override
    {
        ++*FCalculations;
        // A numeric precedent holding 4 gives 5. A missing or non-numeric precedent gives 1.
        FResult = (FPrecedent && FPrecedent->IsNumeric() ? FPrecedent->GetAsFloat() : 0) + 1;
        // The owner is told after the result changes, so it reads the new value.
        if (FOwner) FOwner->FormulaChanged();
    }
    // A cycle leaves the result at 0 and reports nothing.
    void CycleFound() override { FResult = 0; }
    void ReportCycle() override {}
    void ForEachFormulaPrecedent(const std::function<void(IGdCellFormula&)>& visit) override
    {
        if (FPrecedent && FPrecedent->GetFormulaObject()) visit(*FPrecedent->GetFormulaObject());
    }
    void MoveReferences(int, int, int) override {}
    void Assign(const IGdCellFormula& source) override
    {
        // A reference dynamic_cast throws std::bad_cast if the source is another formula type. The
        // owner, result, graph and counter are kept, not copied.
        const auto& other = dynamic_cast<const TPlusOneFormula&>(source);
        FText = other.FText;
        FPrecedent = other.FPrecedent;
    }
    void RegisterWithPrecedents(TGdValue& owner) override
    {
        if (FPrecedent) FPrecedent->AddDependent(&owner);
    }
    void WithdrawFromPrecedents(TGdValue& owner) override
    {
        if (FPrecedent) FPrecedent->RemoveDependent(&owner);
    }
    // Dropping the pointer makes later evaluations treat the precedent as missing, so they give 1.
    void PrecedentDestroyed(TGdValue& precedent) override
    {
        if (FPrecedent == &precedent) FPrecedent = nullptr;
    }
    // Follows the precedent when its value object is swapped, so dependents keep the right cell.
    void PrecedentReplaced(TGdValue& old, TGdValue& replacement) override
    {
        if (FPrecedent == &old) FPrecedent = &replacement;
    }

private:
    TGdFormulaCalcGraph& FGraph;
    WideString FText;
    TGdValue* FPrecedent;
    int* FCalculations;
    TGdValue* FOwner = nullptr;
    double FResult = 0;
};

// A formula engine for grid tests that knows only TPlusOneFormula; any other text fails to compile.
class TPlusOneHost final : public IGdGridFormulaHost {
public:
    IGdCellFormula* CompileFormula(WideStringView text, IGdCellFormula*, TGdCell& cell) override
    {
        // The result has no precedent and is not counted in Compiled.
        if (text.empty()) return new TPlusOneFormula(Graph, {}, nullptr, &Calculations); // to be assigned
        const std::optional<TGdCellName> name = ParseCellName(text);
        // Any text that is not a single cell name fails here, before anything is counted or
        // allocated.
        if (!name) throw EGdError(u"cannot compile");
        ++Compiled;
        // The precedent is the named cell in the compiling cell's own grid.
        return new TPlusOneFormula(Graph, WideString(text), &cell.GetGrid().Cells(name->Col, name->Row), &Calculations);
    }
    void ReleaseFormula(IGdCellFormula* formula) override
    {
        ++Released;
        delete formula;
    }
    void RecalcAll() override {}
    IGdRecalcGraph& RecalcGraph() override { return Graph; }
    void ForEachAreaDependent(const TGdCell&, const std::function<void(TGdValue&)>&) const override {}
    // The one cell the text names, when it names one.
    std::vector<TRect> FormulaReferences(WideStringView text, const TGdCell&) const override
    {
        // Reports the named cell as a rect whose corners are equal, or nothing when the text is
        // not a cell name.
        const std::optional<TGdCellName> name = ParseCellName(text);
        if (!name) return {};
        return {TRect{name->Col, name->Row, name->Col, name->Row}};
    }

    TGdFormulaCalcGraph Graph;
    int Compiled = 0;
    int Released = 0;
    int Calculations = 0;
};

// Gives the grid a TPlusOneHost and returns it.
inline TPlusOneHost& InstallPlusOneHost(TGdCustomGrid& grid)
{
    auto host = std::make_unique<TPlusOneHost>();
    // The reference is taken before ownership moves to the grid. It stays valid only while the
    // grid keeps this host.
    TPlusOneHost& installed = *host;
    grid.SetFormulaHost(std::move(host));
    return installed;
}

// A grid with the options of a sheet.
inline void MakeSheetLike(TGdCustomGrid& grid)
{
    TGridOptionsEx options = grid.GetOptionsEx();
    // Adds the two options to the grid's existing ones rather than replacing them.
    options.Include(goxSupportFormula).Include(goxAutoCalculate);
    grid.SetOptionsEx(options);
}
