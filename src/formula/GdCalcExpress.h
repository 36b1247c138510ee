#pragma once

#include "formula/GdFormulaFunctions.h"
#include "core/GdFormulaHost.h"
#include "formula/GdFormulaNames.h"
#include "formula/GdFormulaRandom.h"
#include "formula/GdFormulaTokens.h"
#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGdOperandStack;
class TGdStdFunctionList;

// The formula engine: compiles formula text into a token queue with every reference resolved to
// the host's cell or area object, regenerates the text from a queue, and evaluates a queue. It
// asks its host for everything about cells through the callbacks below.
class TGdGridCalcExpress {
public:
    TGdGridCalcExpress();
    TGdGridCalcExpress(const TGdGridCalcExpress&) = delete;
    TGdGridCalcExpress& operator=(const TGdGridCalcExpress&) = delete;
    ~TGdGridCalcExpress();

    // Host callbacks. Sheet index -1 means the host's own sheet.
    std::function<std::int32_t(WideStringView name)> OnGetSheetIndex; // -1 when unknown
    std::function<WideString(std::int32_t sheetIndex)> OnGetSheetName;
    std::function<IGdFormulaCell*(std::int32_t sheetIndex, std::int32_t col, std::int32_t row)> OnGetCell;
    std::function<IGdFormulaArea*(std::int32_t sheetIndex, const TGdCellRect& rect)> OnGetArea;
    std::function<void(TGdFormulaName& name)> OnGetNameValue;
    // Appends to numbers the value of every numeric cell (a number, or a formula whose result is
    // a number) among the existing cells of a rectangle, row by row and left to right within a
    // row, creating none; the aggregate functions read areas through it.
    std::function<void(std::int32_t sheetIndex, const TGdCellRect& rect, std::vector<double>& numbers)> OnCollectNumbers;
    // A fault that is not a formula error (a cycle reported by a referenced cell, an internal
    // fault): the formula's result becomes null and the host reports the message.
    std::function<void(const EGdError& error)> OnEvaluationFault;

    // Clears the queue and compiles the text (a leading "=" is dropped) into it; unqualified
    // references resolve on sheetIndex. Raises EGdError with the compile message; the queue is
    // then unusable.
    void Compile(WideStringView text, TGdTokenQueue& queue, std::int32_t sheetIndex = -1) const;
    // The formula text of a queue, without the leading "=".
    WideString FormulaText(const TGdTokenQueue& queue) const;
    // Runs a queue for the formula at a position. Formula errors end as error values; other
    // faults give null and go to OnEvaluationFault.
    TGdFormulaValue Evaluate(const TGdTokenQueue& queue, const TGdFormulaPosition& position);
    // The values of the numeric cells of an area value (sheet -1: the sheet of the formula at
    // position), in row order.
    std::vector<double> AreaNumbers(const TGdFormulaValue& area, const TGdFormulaPosition& position) const;

    const TGdStdFunctionList& StdFunctions() const { return *FStdFunctions; }
    // A list owned elsewhere (a grid's formula registry), or none.
    void SetUserFunctionList(TGdUserFunctionList* list) { FUserFunctions = list; }
    const TGdUserFunctionList* UserFunctions() const { return FUserFunctions; }
    TGdFormulaNameList& Names() { return FNames; }
    const TGdFormulaNameList& Names() const { return FNames; }

    // The definition a function token refers to, or none.
    const TGdFormulaFunctionDefine* FunctionOfToken(std::int32_t index) const;
    // Whether a queue calls a volatile function: its formula recalculates on every recalculation.
    bool CallsVolatileFunction(const TGdTokenQueue& queue) const;
    // The generator of RAND's numbers.
    TGdFormulaRandom& Random() { return FRandom; }

private:
    std::unique_ptr<TGdStdFunctionList> FStdFunctions;
    // One operand stack for every evaluation, nested ones above the running one.
    std::unique_ptr<TGdOperandStack> FOperands;
    TGdUserFunctionList* FUserFunctions = nullptr;
    TGdFormulaNameList FNames;
    TGdFormulaRandom FRandom;
};
