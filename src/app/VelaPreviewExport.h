#pragma once

#include <string>

class TGdPrintReport;
struct TVelaSheetServices;

// Writes a report's pages as an XLS workbook: page n becomes the worksheet "Sheet<n>", holding
// every block of the page copied from the grid to its page column and row slots. The services
// are those of the workbook's sheets.
void ExportPreviewPages(const TGdPrintReport& Report, const std::string& Path, const TVelaSheetServices& Services);
