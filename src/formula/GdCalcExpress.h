#pragma once

#include "formula/GdFormulaFunctions.h"
#include "core/GdFormulaHost.h"
#include "formula/GdFormulaNames.h"
#include "formula/GdFormulaRandom.h"
#include "formula/GdLookupIndex.h"
#include "platform/GdClock.h"
#include "formula/GdFormulaTokens.h"
#include "formula/GdTokenView.h"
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
    // Calls visit with the client column and row and the value of every existing cell of a
    // rectangle (a formula cell gives its result), row by row and left to right, creating none;
    // visit returns false to stop. Lookups and conditional aggregates read areas through it.
    std::function<void(std::int32_t sheetIndex, const TGdCellRect& rect, const TGdFormulaValueVisitor& visit)> OnVisitValues;
    // The value of one cell, null when it does not exist (none is created).
    std::function<TGdFormulaValue(std::int32_t sheetIndex, std::int32_t col, std::int32_t row)> OnReadCell;
    // The clock TODAY and NOW read; none (or no callback) reads the machine's clock.
    std::function<const IGdClock*()> OnGetClock;
    // The text a cell with a number format shows for a number or a text value (TEXT). A format
    // the host cannot use raises EGridFormula.
    std::function<WideString(const TGdFormulaValue& value, WideStringView format)> OnFormatValue;
    // A fault that is not a formula error (a cycle reported by a referenced cell, an internal
    // fault): the formula's result becomes null and the host reports the message.
    std::function<void(const EGdError& error)> OnEvaluationFault;

    // Clears the queue and compiles the text (a leading "=" is dropped) into it; unqualified
    // references resolve on sheetIndex. Raises EGdError with the compile message; the queue is
    // then unusable. referenceWords, when given, receives the written word of each cell or area
    // reference (views into text), in the order of the queue's reference tokens.
    void Compile(WideStringView text, TGdTokenQueue& queue, std::int32_t sheetIndex = -1,
                 std::vector<WideStringView>* referenceWords = nullptr) const;
    // Whether an upper-case word shaped like a reference reads as one: no defined name and no
    // function has that name.
    bool ReadsAsReference(WideStringView word) const;
    // The formula text of a queue, without the leading "=".
    WideString FormulaText(const TGdTokenView& tokens) const;
    // Runs a queue for the formula at a position. Formula errors end as error values; other
    // faults give null and go to OnEvaluationFault.
    // The references that functions returned (OFFSET, INDIRECT) are appended to
    // resolvedReferences when given: what the formula read beyond its own references.
    TGdFormulaValue Evaluate(const TGdTokenView& tokens, const TGdFormulaPosition& position,
                             std::vector<TGdFormulaValue>* resolvedReferences = nullptr);
    // The values of the numeric cells of an area value (sheet -1: the sheet of the formula at
    // position), in row order.
    std::vector<double> AreaNumbers(const TGdFormulaValue& area, const TGdFormulaPosition& position) const;
    // The existing cells of an area value (or the one cell of a cell reference value) through
    // OnVisitValues, in row order.
    void VisitValues(const TGdFormulaValue& reference, const TGdFormulaPosition& position,
                     const TGdFormulaValueVisitor& visit) const;
    // The value of the cell at a client position of a reference's sheet, through OnReadCell.
    TGdFormulaValue ReadCell(const TGdFormulaValue& reference, const TGdFormulaPosition& position, std::int32_t col,
                             std::int32_t row) const;
    // Exact-match indexes of the lines of cells that lookups search; the host drops them as
    // cells change.
    TGdLookupIndexes& LookupIndexes() const { return FLookupIndexes; }

    const TGdStdFunctionList& StdFunctions() const { return *FStdFunctions; }
    // A list owned elsewhere (a grid's formula registry), or none.
    void SetUserFunctionList(TGdUserFunctionList* list) { FUserFunctions = list; }
    const TGdUserFunctionList* UserFunctions() const { return FUserFunctions; }
    TGdFormulaNameList& Names() { return FNames; }
    const TGdFormulaNameList& Names() const { return FNames; }

    // The definition a function token refers to, or none.
    const TGdFormulaFunctionDefine* FunctionOfToken(std::int32_t index) const;
    // Whether a queue calls a volatile function: its formula recalculates on every recalculation.
    bool CallsVolatileFunction(const TGdTokenView& tokens) const;
    // The current date and time from the host's clock.
    TDateTime Now() const;
    // The generator of RAND's numbers.
    TGdFormulaRandom& Random() { return FRandom; }

private:
    std::unique_ptr<TGdStdFunctionList> FStdFunctions;
    // One operand stack for every evaluation, nested ones above the running one.
    std::unique_ptr<TGdOperandStack> FOperands;
    TGdUserFunctionList* FUserFunctions = nullptr;
    // The standard functions whose names are shaped like references ("LOG10").
    std::vector<WideString> FReferenceLikeFunctions;
    TGdFormulaNameList FNames;
    TGdFormulaRandom FRandom;
    mutable TGdLookupIndexes FLookupIndexes; // a cache: filled while formulas are read
};
