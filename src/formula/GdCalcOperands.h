#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdFormulaValue.h"

#include <algorithm>
#include <vector>

// The evaluator's stack: values, and cell and area references still to be read. An engine keeps
// one for all its evaluations, so they allocate nothing once it has grown; each evaluation works
// in a frame of its own above the one running when it started (a formula calculating the
// formulas it reads), and sees the stack empty at its frame's base.
class TGdOperandStack {
public:
    class TFrame {
    public:
        explicit TFrame(TGdOperandStack& stack) : FStack(stack), FOuterBase(stack.FBase) { stack.FBase = stack.FItems.size(); }
        TFrame(const TFrame&) = delete;
        TFrame& operator=(const TFrame&) = delete;
        // Drops what the evaluation left (an error ends it early).
        ~TFrame()
        {
            FStack.FItems.resize(FStack.FBase);
            FStack.FBase = FOuterBase;
        }

    private:
        TGdOperandStack& FStack;
        std::size_t FOuterBase;
    };

    void PushValue(TGdFormulaValue value);
    void PushNumber(double number);
    void PushCell(IGdFormulaCell* cell, bool sheetQualified);
    void PushArea(IGdFormulaArea* area, bool sheetQualified);

    // An error raised while evaluating a step, kept as the step's result.
    void PushRaised(TGdFormulaError error);

    bool Empty() const { return FItems.size() == FBase; }
    // Entries of the running evaluation; DropTo removes those above a depth.
    std::size_t Depth() const { return FItems.size() - FBase; }
    void DropTo(std::size_t depth) { FItems.resize(FBase + std::min(depth, Depth())); }
    bool TopIsArea() const;

    // Each pop converts the top entry; a missing entry, an area where a single value is needed,
    // and a text that is not a number raise "#VALUE!"; error values and gone cells raise their
    // error.
    double PopNumber();
    WideString PopText();
    bool PopBoolean();
    // Cells give their value (a gone cell "#REF!" as a value), areas an area value; a raised
    // error raises again.
    TGdFormulaValue PopValue();
    // As PopValue, with a raised error as its error value.
    TGdFormulaValue PopValueKeepingErrors();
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
        bool Raised = false; // an error value that a step raised
    };

    TOperand Pop();
    // The top entry, left in place; raises "#VALUE!" when there is none.
    TOperand& Top();
    static TGdFormulaValue AreaValue(const TOperand& operand);

    std::vector<TOperand> FItems;
    std::size_t FBase = 0; // where the running evaluation's frame starts
};
