#pragma once

// The registration rows of the built-in functions. Each family of functions keeps its own table
// beside its bodies; the standard list places every table's rows at their numbers.
#include "formula/GdFormulaFunctions.h"

#include <cstdint>
#include <span>
#include <vector>

// What sets a function apart from a plain function of its arguments' values.
enum TGdStdFunctionTraits : std::uint8_t {
    ftPlain,
    ftVolatile,    // recalculated on every recalculation (the clock, random numbers)
    ftTakesErrors, // sees errors raised in its unconverted arguments (IF, IFERROR, the IS functions)
};

struct TGdStdFunction {
    std::int32_t Index; // the function's number in the spreadsheet file formats
    WideStringView Name;
    std::int32_t MinArgs;
    std::int32_t MaxArgs; // -1: any number
    std::vector<TGdFuncParamType> ParamTypes;
    TGdFuncParamType ResultType;
    WideStringView Description;
    void (*Implementation)(TGdFormulaFunctionCaller&, std::span<const TGdFormulaValue>, TGdFormulaValue&);
    TGdStdFunctionTraits Traits = ftPlain;
};

using TGdStdFunctionTable = std::vector<TGdStdFunction>;

const TGdStdFunctionTable& BasicFunctionTable();
const TGdStdFunctionTable& MathFunctionTable();
const TGdStdFunctionTable& LookupFunctionTable();
const TGdStdFunctionTable& ConditionalFunctionTable();
const TGdStdFunctionTable& FinanceFunctionTable();
const TGdStdFunctionTable& InfoFunctionTable();
const TGdStdFunctionTable& TextFunctionTable();
const TGdStdFunctionTable& DateFunctionTable();
const TGdStdFunctionTable& StatisticsFunctionTable();
