/*
 * Classifies file names by extension and builds the headless workbook that velacli commands load
 * into. ExtensionOf feeds FileFormatOf, and TCliWorkbook owns the services whose addresses it
 * hands to the sheet control.
 */
#include "cli/CliWorkbook.h"

#include "cli/CliProgress.h"
#include "cli/ProcessEnd.h"
#include "platform/GdClock.h"
#include "platform/headless/BitmapFileDecoder.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/ScriptedPrompts.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>
#include <cctype>
#include <string>

std::string ExtensionOf(std::string_view Path)
{
    const auto dot = Path.find_last_of('.');
    // A dot followed by a later slash belongs to a directory, so "dir.d/file" has no extension,
    // while "book.XLS" gives "xls".
    if (dot == std::string_view::npos || Path.find('/', dot) != std::string_view::npos) return {};
    std::string extension(Path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

TCliFileFormat FileFormatOf(std::string_view Path)
{
    const std::string extension = ExtensionOf(Path);
    // A ".csv" name counts as the native format, not as comma-separated text.
    if (extension == "vela" || extension == "csv") return TCliFileFormat::cffVela;
    if (extension == "xls") return TCliFileFormat::cffXls;
    if (extension == "txt") return TCliFileFormat::cffText;
    return TCliFileFormat::cffUnknown;
}

struct TCliWorkbook::TServices {
    TGdGlobalSheetManager Manager;
    TScriptedPrompts Prompts;
    TGdFixedTextMetrics Metrics;
    TGdBitmapFileDecoder Decoder;
    TGdSystemClock Clock;
};

// FServices is declared before FControl, so it is built first and its members already exist when
// their addresses go to the control.
TCliWorkbook::TCliWorkbook()
    : FServices(std::make_unique<TServices>()),
      FControl(std::make_unique<TVelaSheetControl>(
          FServices->Manager, TVelaSheetServices{.Prompts = &FServices->Prompts,
                                                 .TextMetrics = &FServices->Metrics,
                                                 .PictureDecoder = &FServices->Decoder,
                                                 .Clock = &FServices->Clock,
                                                 .Progress = &CliProgress()}))
{
}

TCliWorkbook::~TCliWorkbook() { LeaveToProcessEnd(FControl, FServices); }
