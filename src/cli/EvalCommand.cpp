// velacli eval FORMULA: compiles and evaluates one formula on no sheet (cell references are
// "#REF!") and prints its value as a cell would show it.
#include "cli/CliCommand.h"

#include "formula/GdCalcExpress.h"
#include "platform/TextCodec.h"
#include "workbook/GdFormulaFormat.h"

#include <ostream>

int RunEvalCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: velacli eval FORMULA\n";
        return ExitUsage;
    }
    TGdGridCalcExpress engine;
    engine.OnFormatValue = [](const TGdFormulaValue& value, WideStringView format) {
        return FormatFormulaValue(value, format, TGdLocale::ChineseSimplified());
    };
    int status = ExitOk;
    engine.OnEvaluationFault = [&](const EGdError& error) {
        err << "velacli: eval: " << error.what() << '\n';
        status = ExitFailure;
    };
    TGdTokenQueue queue;
    try {
        engine.Compile(Utf8ToWide(args[0]), queue);
    } catch (const EGdError& error) {
        err << "velacli: eval: " << error.what() << '\n';
        return ExitFailure;
    }
    const TGdFormulaValue value = engine.Evaluate(queue, {});
    out << WideToUtf8(ValueAsText(value, false)) << '\n';
    return status;
}
