#pragma once

#include <functional>

class TGdCustomGrid;
class TVelaSheetControl;

// The size of a sheet the application starts with.
constexpr int StartupSheetColumns = 256;
constexpr int StartupSheetRows = 65536;
// The width of the tab strip's scroll bar in the application's workbook.
constexpr int StartupHorzScrollBarLength = 377;

// Gives a grid the look of a new sheet: 73-pixel columns, a 17-pixel header row, the spreadsheet
// visual style with the header gradients of explicit colours, the sheet font (宋体, 14 pixels),
// protected, rows and columns movable by their headers, formulas typed with references picked
// by clicks and shown by their results, and the start-up size with one header row and column.
void ApplyStartupSheetSettings(TGdCustomGrid& Grid);

// Runs Change on a grid with its edit history detached, so that it is no step to undo.
void WithoutEditHistory(TGdCustomGrid& Grid, const std::function<void()>& Change);

// Gives a workbook the application's look: sheets named Sheet1, Sheet2 …, the spreadsheet style,
// the tabs in 宋体 and a 377-pixel scroll bar beside them.
void ApplyStartupWorkbookLook(TVelaSheetControl& Control);
