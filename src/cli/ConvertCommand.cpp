// velacli convert IN OUT: reads a workbook and writes it in the format OUT's extension names.
// The pairs of formats are a table; a pair whose reader or writer is not built yet says so and
// exits with status 2. Errors go to the error stream with status 1, and OUT stays as it was.
#include "cli/CliCommand.h"
#include "cli/CliWorkbook.h"

#include "io/GdGridFile.h"
#include "platform/GdError.h"

#include <new>
#include <ostream>
#include <string>

namespace {

struct TConversion {
    TCliFileFormat From;
    TCliFileFormat To;
    void (*Convert)(const std::string& In, const std::string& Out);
};

void VelaToVela(const std::string& In, const std::string& Out)
{
    const TCliWorkbook book;
    LoadSheetControlFromFile(book.Control(), In);
    SaveSheetControlToFile(book.Control(), Out);
}

constexpr TConversion Conversions[] = {
    {TCliFileFormat::cffVela, TCliFileFormat::cffVela, VelaToVela},
};

const char* FormatName(TCliFileFormat Format)
{
    switch (Format) {
    case TCliFileFormat::cffVela: return ".vela";
    case TCliFileFormat::cffXls: return ".xls";
    case TCliFileFormat::cffText: return ".txt";
    case TCliFileFormat::cffUnknown: break;
    }
    return "unknown";
}

} // namespace

int RunConvertCommand(std::span<const std::string_view> args, std::ostream&, std::ostream& err)
{
    if (args.size() != 2) {
        err << "usage: velacli convert IN OUT\n";
        return ExitUsage;
    }
    const std::string in(args[0]);
    const std::string out(args[1]);
    const TCliFileFormat from = FileFormatOf(in);
    const TCliFileFormat to = FileFormatOf(out);
    for (const TConversion& conversion : Conversions) {
        if (conversion.From != from || conversion.To != to) continue;
        try {
            conversion.Convert(in, out);
            return ExitOk;
        } catch (const std::bad_alloc&) {
            err << "velacli: convert: " << in << ": 内存不足: 文件太大, 无法读入内存\n";
        } catch (const EGdError& error) {
            err << "velacli: convert: " << error.what() << '\n';
        }
        return ExitFailure;
    }
    err << "velacli: convert: converting " << FormatName(from) << " to " << FormatName(to) << " is not available yet in this build\n";
    return ExitUsage;
}
