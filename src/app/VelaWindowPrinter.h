#pragma once

class TGdCustomPageSetup;

// The main window's grid printer settings: all six margins 12.7 mm, no title rows or columns, no
// grid lines, no horizontal centring, no report titles, header or footer, paper 210 x 297 mm.
// A sheet's own page setup replaces them while the printer follows it.
void ApplyWindowPrinterSettings(TGdCustomPageSetup& Settings);
