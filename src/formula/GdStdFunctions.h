#pragma once

#include "formula/GdFormulaFunctions.h"

// The built-in functions, each at the position of its number (the number the function has in
// the spreadsheet file formats).
class TGdStdFunctionList : public TGdFormulaFunctionList {
public:
    TGdStdFunctionList();
};
