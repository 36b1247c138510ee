/*
 * Keeps the registry of formula functions. Place checks a registration entry, turns it into an
 * owned definition stored at its index, and maps the upper-case name to that index; Add places at
 * the end. IndexOf leads from a name to an index, Find leads from an index to the definition, and
 * the definition's Call runs the implementation.
 */
#include "formula/GdFormulaFunctions.h"

#include "core/GdFormulaStrings.h"

#include <limits>

namespace {

WideString DefinitionError(WideStringView name, WideStringView problem)
{
    return u"函数[" + WideString(name) + u"]定义错误：" + WideString(problem);
}

} // namespace

TGdFuncParamType TGdFormulaFunctionDefine::ParamType(std::size_t i) const
{
    // Arguments past the listed types reuse the last one: with types {ptNumber, ptString},
    // argument 5 is ptString.
    return i < ParamTypes.size() ? ParamTypes[i] : ParamTypes.back();
}

void TGdFormulaFunctionDefine::Call(TGdFormulaFunctionCaller& caller, std::span<const TGdFormulaValue> args,
                                    TGdFormulaValue& result) const
{
    // A definition without an implementation fails the call with the feName error.
    if (!Implementation) throw EGridFormula(TGdFormulaError::feName);
    Implementation(caller, args, result);
}

TGdFormulaFunctionDefine& TGdFormulaFunctionList::Add(TGdFormulaFunctionEntry entry)
{
    return Place(Count(), std::move(entry));
}

TGdFormulaFunctionDefine& TGdFormulaFunctionList::Place(std::int32_t index, TGdFormulaFunctionEntry entry)
{
    // A negative MaxArgs becomes the largest int32, so the checks below treat it as unbounded.
    // Example: MinArgs 0 with MaxArgs -1 needs one parameter type, and MinArgs 2 with MaxArgs 3
    // needs two, the third argument reusing the last.
    const std::int32_t maxArgs = entry.MaxArgs < 0 ? std::numeric_limits<std::int32_t>::max() : entry.MaxArgs;
    // A function that takes arguments needs a type for them.
    if (entry.ParamTypes.size() < static_cast<std::size_t>(std::max(entry.MinArgs, maxArgs > 0 ? 1 : 0)))
        throw EGdError(DefinitionError(entry.Name, u"参数类型个数必须不少于最小参数个数"));
    if (maxArgs < entry.MinArgs) throw EGdError(DefinitionError(entry.Name, u"最小参数个数大于最大参数个数了"));
    // Gaps and indexes past the end read as free, so Place may fill an earlier gap or grow the
    // list.
    if (Find(index) != nullptr) throw EGdError(DefinitionError(entry.Name, u"编号已被其他函数占用"));

    auto define = std::make_unique<TGdFormulaFunctionDefine>();
    define->Index = index;
    define->Name = AsciiUpperCase(entry.Name);
    define->ParamTypes = std::move(entry.ParamTypes);
    define->ResultType = entry.ResultType;
    define->FixedCount = entry.MinArgs == maxArgs;
    define->Implementation = std::move(entry.Implementation);
    define->Description = WideString(entry.Description);
    define->MinArgs = entry.MinArgs;
    define->MaxArgs = maxArgs;
    define->Volatile = entry.Volatile;
    define->TakesErrors = entry.TakesErrors;

    // Growing the list leaves any positions in between as empty gaps.
    if (static_cast<std::size_t>(index) >= FItems.size()) FItems.resize(static_cast<std::size_t>(index) + 1);
    // try_emplace keeps an existing entry, so when two definitions share a name, IndexOf finds the
    // one placed earlier.
    FByName.try_emplace(define->Name, index);
    FItems[static_cast<std::size_t>(index)] = std::move(define);
    return *FItems[static_cast<std::size_t>(index)];
}

std::int32_t TGdFormulaFunctionList::IndexOf(WideStringView name) const
{
    const auto found = FByName.find(AsciiUpperCase(name));
    return found == FByName.end() ? -1 : found->second;
}

const TGdFormulaFunctionDefine* TGdFormulaFunctionList::Find(std::int32_t index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<std::size_t>(index)].get();
}
