#pragma once

class IGdPrinter;
class TGdPrintReport;

// Cuts the report's grid into pages for its page setup on the printer: the printer gets the
// setup's paper, the report the page geometry at the printer's resolution, and pages are cut in
// twips against the printable size, so the same sheet gives the same pages on every device.
// Raises EGdError with the system's text when the page is too small for any row, column or the
// titles; the pages built before the failure stay in the report.
void BuildReport(TGdPrintReport& Report, IGdPrinter& Printer);
