#pragma once

#include <string>

class TVelaSheetControl;

// Replaces the sheets of a workbook with one sheet holding a text file, every line a data row.
// The file is read whole first: a file that cannot be read leaves the workbook as it was.
void LoadTextWorkbook(TVelaSheetControl& Control, const std::string& Path);
// Writes the active sheet (the first one when none is active) as a text file.
void SaveTextWorkbook(TVelaSheetControl& Control, const std::string& Path);
