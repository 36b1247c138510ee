// velacli functions: every built-in function, by name, with how it is called and what it does.
#include "cli/CliCommand.h"

#include "formula/GdCalcExpress.h"
#include "formula/GdFunctionSignature.h"
#include "formula/GdStdFunctions.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <ostream>
#include <vector>

int RunFunctionsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (!args.empty()) {
        err << "usage: velacli functions\n";
        return ExitUsage;
    }
    // A default engine is built only for the built-in function list it carries.
    const TGdGridCalcExpress engine;
    const TGdStdFunctionList& functions = engine.StdFunctions();
    std::vector<const TGdFormulaFunctionDefine*> sorted;
    // Indexes run over the whole count; an index for which Find returns null is skipped rather
    // than printed.
    for (std::int32_t i = 0; i < functions.Count(); ++i)
        if (const TGdFormulaFunctionDefine* function = functions.Find(i)) sorted.push_back(function);
    // The functions are sorted by name so the listing does not depend on the list's own order.
    // Each line is the signature, a tab and the description.
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->Name < b->Name; });
    for (const TGdFormulaFunctionDefine* function : sorted)
        out << WideToUtf8(FunctionSignature(*function)) << '\t' << WideToUtf8(function->Description) << '\n';
    return ExitOk;
}
