#pragma once

#include "core/GdFormulaHost.h"
#include "core/GdFormulaValue.h"
#include "platform/WideString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class TGdGridCalcExpress;
struct TGdFormulaFunctionDefine;

// How an argument reaches a function: unconverted (ptVar) or converted to a number, a text, a
// logical or a reference. Areas always arrive unconverted.
enum class TGdFuncParamType : std::uint8_t { ptVar, ptNumber, ptString, ptBoolean, ptRef };

// One call of a function: where the formula runs and what was passed.
struct TGdFormulaFunctionCaller {
    TGdGridCalcExpress& Engine;
    TGdFormulaPosition Position;
    const TGdFormulaFunctionDefine& Function;
    // Where a function records the references it read besides its arguments, so that the formula
    // recalculates when they change; nil when nobody listens.
    std::vector<TGdFormulaValue>* ReadReferences = nullptr;
};

using TGdFormulaFunction =
    std::function<void(TGdFormulaFunctionCaller& caller, std::span<const TGdFormulaValue> args, TGdFormulaValue& result)>;

struct TGdFormulaFunctionDefine {
    std::int32_t Index = 0;
    WideString Name; // upper case
    std::vector<TGdFuncParamType> ParamTypes;
    TGdFuncParamType ResultType = TGdFuncParamType::ptVar; // ptVar: any kind
    bool FixedCount = false;
    TGdFormulaFunction Implementation;
    WideString Description;
    std::int32_t MinArgs = 0;
    std::int32_t MaxArgs = 0;
    // Its result may differ between two calls with the same arguments (a random number, the
    // clock): a formula calling it recalculates on every recalculation of its workbook.
    bool Volatile = false;
    // Its unconverted (ptVar) arguments whose evaluation raised an error arrive as that error
    // value (IF's branch not taken, COUNT); for other functions such an argument ends the call
    // with its error.
    bool TakesErrors = false;

    // The parameter type of argument i: its own, or the last one for further arguments.
    TGdFuncParamType ParamType(std::size_t i) const;
    void Call(TGdFormulaFunctionCaller& caller, std::span<const TGdFormulaValue> args, TGdFormulaValue& result) const;
};

// The registration of one function. A negative MaxArgs means any number of arguments.
struct TGdFormulaFunctionEntry {
    WideStringView Name;
    std::vector<TGdFuncParamType> ParamTypes;
    TGdFormulaFunction Implementation;
    std::int32_t MaxArgs = 0;
    std::int32_t MinArgs = 0;
    TGdFuncParamType ResultType = TGdFuncParamType::ptVar;
    WideStringView Description;
    bool Volatile = false;
    bool TakesErrors = false;
};

// An owning list of function definitions, looked up by name ignoring case. Positions without a
// definition (gaps of the standard list) hold nothing.
class TGdFormulaFunctionList {
public:
    TGdFormulaFunctionList() = default;
    TGdFormulaFunctionList(const TGdFormulaFunctionList&) = delete;
    TGdFormulaFunctionList& operator=(const TGdFormulaFunctionList&) = delete;
    virtual ~TGdFormulaFunctionList() = default;

    // Appends with Index = the current count; raises when the definition is inconsistent.
    TGdFormulaFunctionDefine& Add(TGdFormulaFunctionEntry entry);
    std::int32_t IndexOf(WideStringView name) const;
    // The definition at an index, or none (out of range or a gap).
    const TGdFormulaFunctionDefine* Find(std::int32_t index) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }

protected:
    // Places a definition at an index; raises as Add does, and when the index is taken.
    TGdFormulaFunctionDefine& Place(std::int32_t index, TGdFormulaFunctionEntry entry);

private:
    std::vector<std::unique_ptr<TGdFormulaFunctionDefine>> FItems;
    std::unordered_map<WideString, std::int32_t> FByName; // upper-case name -> first index
};

using TGdUserFunctionList = TGdFormulaFunctionList;
