/*
 * Builds a function's call text from its name, its argument bounds and its parameter types.
 */
#include "formula/GdFunctionSignature.h"

#include <algorithm>

namespace {

WideStringView KindName(TGdFuncParamType type)
{
    switch (type) {
    case TGdFuncParamType::ptNumber: return u"number";
    case TGdFuncParamType::ptString: return u"text";
    case TGdFuncParamType::ptBoolean: return u"logical";
    case TGdFuncParamType::ptRef: return u"reference";
    case TGdFuncParamType::ptVar: break;
    }
    return u"value";
}

} // namespace

WideString FunctionSignature(const TGdFormulaFunctionDefine& function)
{
    const auto typed = static_cast<std::int32_t>(function.ParamTypes.size());
    // The shown arguments are the typed ones, or MinArgs when that is more, capped at MaxArgs: two
    // types with MinArgs 1 and MaxArgs 2 show two, the second bracketed; one type with MinArgs 1
    // and a larger MaxArgs shows one, then ", ...".
    const std::int32_t shown = std::min(function.MaxArgs, std::max(typed, function.MinArgs));
    WideString signature = function.Name + u"(";
    for (std::int32_t i = 0; i < shown; ++i) {
        if (i > 0) signature += u", ";
        const WideStringView kind = KindName(function.ParamType(static_cast<std::size_t>(i)));
        signature += i < function.MinArgs ? WideString(kind) : u"[" + WideString(kind) + u"]";
    }
    if (function.MaxArgs > shown) signature += u", ...";
    return signature + u")";
}
