/*
 * Builds velacli's table of subcommands, each row pairing a name, a usage line and a summary with
 * the function that runs it. The runners are declared here rather than through headers. The table
 * is a static constexpr array, so the span CliCommands returns stays valid for the whole process.
 * When VELA_CLI_PDF is off, the pdf row is still listed but has a null Run.
 */
#include "cli/CliCommand.h"

#include <array>

// Each runner gets the arguments after its subcommand's name and returns ExitOk, ExitFailure or
// ExitUsage.
int RunFormatCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunEvalCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunCatCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunCalcCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunFunctionsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunConvertCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
int RunSortCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
#if VELA_CLI_PDF
int RunPdfCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
#else
// Without PDF support the name is a null constexpr function pointer, so the pdf row keeps its
// place in the constant table with no Run.
constexpr int (*RunPdfCommand)(std::span<const std::string_view>, std::ostream&, std::ostream&) = nullptr;
#endif

std::span<const TCliCommand> CliCommands()
{
    // The array's size, eight, must match the rows. Summaries that run past one line break it and
    // indent the next line by six spaces. Only eval sets Hidden.
    static constexpr std::array<TCliCommand, 8> commands = {{
        {"format", "format FORMAT VALUE...", "print each value formatted with the number format FORMAT", RunFormatCommand},
        {"calc", "calc [FILE.txt] [--save OUT.vela]",
         "read tab-separated typed input (a file or standard input), recalculate, print the display texts;\n"
         "      --save also saves the sheet as a workbook",
         RunCalcCommand},
        {"sort", "sort [--key N,...] [--descending] [FILE.txt]",
         "read typed input as calc does, sort its rows by the key columns (counted from 1), print the display texts",
         RunSortCommand},
        {"convert", "convert IN OUT",
         "convert a workbook between formats by the names' extensions (.vela and .csv: the native format)",
         RunConvertCommand},
        {"cat", "cat FILE [--sheet N] [--raw] [--formulas | --check-formulas]",
         "print the cells of a workbook (.xls, .vela) as tab-separated text; a field holding a tab, a line\n"
         "      break or a double quote is put in double quotes, its double quotes doubled; --raw prints stored\n"
         "      values; --check-formulas (.xls) prints each formula whose recalculated result differs from the\n"
         "      one stored",
         RunCatCommand},
        {"pdf", "pdf FILE OUT.pdf [--sheet N]", "print sheet N (from 1) of a workbook (.xls, .vela) into a PDF file", RunPdfCommand},
        {"functions", "functions", "list every formula function with its arguments and a one-line description",
         RunFunctionsCommand},
        {"eval", "eval FORMULA", "print the value of one formula without cell references", RunEvalCommand, true},
    }};
    return commands;
}
