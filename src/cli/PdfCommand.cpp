// velacli pdf: prints one sheet of a workbook into a PDF file, the same pages as printing gives.
// Qt runs on its offscreen platform, so no display is needed; the PDF is written beside its
// target and replaces it only when every page was printed.
#include "cli/CliCommand.h"
#include "cli/CliProgress.h"
#include "cli/CliWorkbook.h"

#include "io/GdGridFile.h"
#include "io/VlGridExcelRW.h"
#include "platform/GdClock.h"
#include "platform/GdError.h"
#include "platform/GdLocale.h"
#include "platform/GdSafeFileWrite.h"
#include "platform/qt/QtPrinter.h"
#include "print/GdPaginate.h"
#include "print/GdPrintReport.h"
#include "print/GdPrnPrinter.h"
#include "workbook/VelaGridSheet.h"
#include "workbook/VelaSheetControl.h"

#include <QApplication>

#include <charconv>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>

namespace {

struct TPdfOptions {
    std::string File;
    std::string Output;
    int Sheet = 1;
};

// Plain arguments fill File, then Output; a third plain argument, or any "--" option other than
// --sheet, is an error. Output is only set once File is, so checking Output alone catches either
// being missing. --sheet takes the next argument, which must be a whole number of at least 1, e.g.
// "--sheet 2" gives Sheet 2.
bool ParseOptions(std::span<const std::string_view> args, TPdfOptions& options, std::ostream& err)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--sheet") {
            const std::string_view value = i + 1 < args.size() ? args[++i] : std::string_view();
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.Sheet);
            if (error != std::errc() || end != value.data() + value.size() || options.Sheet < 1) {
                err << "velacli: pdf: --sheet needs a sheet number counting from 1\n";
                return false;
            }
        } else if (!arg.starts_with("--") && options.File.empty()) {
            options.File = arg;
        } else if (!arg.starts_with("--") && options.Output.empty()) {
            options.Output = arg;
        } else {
            err << "velacli: pdf: unexpected argument '" << arg << "'\n";
            return false;
        }
    }
    if (options.Output.empty()) err << "usage: velacli pdf FILE OUT.pdf [--sheet N]\n";
    return !options.Output.empty();
}

void LoadWorkbook(TVelaSheetControl& Control, const std::string& Path)
{
    switch (FileFormatOf(Path)) {
    case TCliFileFormat::cffVela: LoadSheetControlFromFile(Control, Path); return;
    case TCliFileFormat::cffXls: LoadXlsWorkbook(Control, Path); return;
    default: throw EGdError(u"只能打印 .xls 和 .vela 工作簿");
    }
}

// Qt on the offscreen platform for as long as the command runs.
class TOffscreenQt {
public:
    // The comma expression sets QT_QPA_PLATFORM, overwriting any value, before QApplication is
    // constructed. FArgc, FName and FArgv are declared before FApplication, so they exist when it
    // is built and outlive it, since QApplication keeps references to argc and argv.
    TOffscreenQt() : FApplication((setenv("QT_QPA_PLATFORM", "offscreen", 1), FArgc), FArgv) {}

private:
    int FArgc = 1;
    char FName[8] = "velacli";
    char* FArgv[2] = {FName, nullptr};
    QApplication FApplication;
};

void PrintSheetToPdf(TVelaGridSheet& Sheet, const std::string& Output)
{
    TGdQtPrinter printer;
    TGdPrintReport report(Sheet, Sheet.GetPageSetup());
    report.ReportName = Sheet.GetCaption();
    BuildReport(report, printer);
    // The report is laid out before any file is opened, so an empty sheet fails without creating
    // or touching the output.
    if (report.PageCount() == 0) throw EGdError(u"工作表中没有可打印的内容");
    const TGdSystemClock clock;
    // The printer is pointed at the temporary path only inside the callback. Throwing from the
    // callback when printing stopped early is what makes the save fail instead of completing.
    SaveFileSafelyByName(Output, [&](const std::string& temporary) {
        printer.SetOutputFile(temporary);
        TGdPrnPrinter output(report, printer, clock, TGdLocale::ChineseSimplified());
        output.Progress = &CliProgress();
        output.PrintAll();
        if (!output.Completed()) throw EGdError(u"打印没有完成");
    });
}

} // namespace

int RunPdfCommand(std::span<const std::string_view> args, std::ostream&, std::ostream& err)
{
    TPdfOptions options;
    if (!ParseOptions(args, options, err)) return ExitUsage;
    try {
        // qt is declared before book, so the workbook is destroyed while the QApplication still
        // exists.
        const TOffscreenQt qt;
        const TCliWorkbook book;
        LoadWorkbook(book.Control(), options.File);
        const TVelaSheetControl& control = book.Control();
        // Only here is Sheet checked against the loaded workbook, since ParseOptions only ensured
        // it is at least 1. Asking for sheet 3 of a two-sheet book is reported; otherwise index
        // Sheet - 1 is used.
        if (options.Sheet > control.SheetCount()) {
            err << "velacli: pdf: " << options.File << " 只有 " << control.SheetCount() << " 个工作表\n";
            return ExitFailure;
        }
        PrintSheetToPdf(control.Sheets(options.Sheet - 1), options.Output);
        return ExitOk;
    } catch (const std::bad_alloc&) {
        err << "velacli: pdf: " << options.File << ": 内存不足: 文件太大, 无法读入内存\n";
    } catch (const EGdError& error) {
        err << "velacli: pdf: " << error.what() << '\n';
    }
    return ExitFailure;
}
