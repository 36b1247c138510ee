// velacli convert IN OUT: reads a workbook and writes it in the format OUT's extension names.
// Each format's reader and writer are a table; a pair whose reader or writer is not built yet says
// so and exits with status 2. Errors go to the error stream with status 1, and OUT stays as it was.
#include "cli/CliCommand.h"
#include "cli/CliWorkbook.h"

#include "io/GdGridFile.h"
#include "io/VlGridExcelRW.h"
#include "io/VlTextWorkbook.h"
#include "platform/GdError.h"

#include <new>
#include <ostream>
#include <string>

namespace {

// How velacli reads and writes one workbook format; nil where that side is not built yet.
struct TWorkbookFormat {
    TCliFileFormat Format;
    void (*Load)(TVelaSheetControl& Control, const std::string& Path);
    void (*Save)(TVelaSheetControl& Control, const std::string& Path);
};

constexpr TWorkbookFormat Formats[] = {
    {TCliFileFormat::cffVela, [](TVelaSheetControl& control, const std::string& path) { LoadSheetControlFromFile(control, path); },
     [](TVelaSheetControl& control, const std::string& path) { SaveSheetControlToFile(control, path); }},
    {TCliFileFormat::cffXls, LoadXlsWorkbook, SaveXlsWorkbook},
    {TCliFileFormat::cffText, LoadTextWorkbook, SaveTextWorkbook},
};

const TWorkbookFormat* FindFormat(TCliFileFormat Format)
{
    for (const TWorkbookFormat& format : Formats)
        if (format.Format == Format) return &format;
    return nullptr;
}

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
    const TWorkbookFormat* reader = FindFormat(from);
    const TWorkbookFormat* writer = FindFormat(to);
    if (reader == nullptr || reader->Load == nullptr || writer == nullptr || writer->Save == nullptr) {
        err << "velacli: convert: converting " << FormatName(from) << " to " << FormatName(to) << " is not available yet in this build\n";
        return ExitUsage;
    }
    try {
        const TCliWorkbook book;
        reader->Load(book.Control(), in);
        writer->Save(book.Control(), out);
        return ExitOk;
    } catch (const std::bad_alloc&) {
        err << "velacli: convert: " << in << ": 内存不足: 文件太大, 无法读入内存\n";
    } catch (const EGdError& error) {
        err << "velacli: convert: " << error.what() << '\n';
    }
    return ExitFailure;
}
