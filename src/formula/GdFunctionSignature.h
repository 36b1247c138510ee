#pragma once

#include "formula/GdFormulaFunctions.h"

// How a function is called, for lists and hints: its name and its arguments by kind ("number",
// "text", "logical", "reference", "value"), optional ones in brackets, "..." where more of the
// last kind may follow: "LEFT(text, [number])", "SUM(value, ...)".
WideString FunctionSignature(const TGdFormulaFunctionDefine& function);
