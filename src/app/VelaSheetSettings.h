#pragma once

class TGdCustomGrid;

// The size of a sheet the application starts with.
constexpr int StartupSheetColumns = 256;
constexpr int StartupSheetRows = 65536;

// Gives a grid the look of a new sheet: 73-pixel columns, a 17-pixel header row, the spreadsheet
// visual style with the header gradients of explicit colours, the sheet font (宋体, 14 pixels),
// protected, rows and columns movable by their headers, formulas typed with references picked
// by clicks and shown by their results, and the start-up size with one header row and column.
void ApplyStartupSheetSettings(TGdCustomGrid& Grid);
