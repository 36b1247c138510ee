#pragma once

#include "platform/WideString.h"

#include <iosfwd>
#include <string>
#include <string_view>

// What velacli cat prints and how: shared by the readers of each workbook format.
struct TCatOptions {
    std::string File;
    int Sheet = 0; // 1-based; 0 = every sheet
    bool Raw = false;
    bool Formulas = false;
    bool CheckFormulas = false;
};

// Appends a field, in double quotes when its text would otherwise split the row.
void AppendField(std::string& line, std::string_view text);
// Appends a number's general text (15 significant digits); scratch keeps its room between calls.
void AppendNumber(std::string& out, double value, WideString& scratch);

// Prints a native workbook (.vela, and .csv names, which hold the same format).
int PrintVelaWorkbook(const TCatOptions& Options, std::ostream& Out, std::ostream& Err);
// Prints the sheets a loader builds from the file, as a user sees them.
class TVelaSheetControl;
int PrintWorkbookSheets(const TCatOptions& Options, void (*Load)(TVelaSheetControl& Control, const std::string& Path),
                        std::ostream& Out, std::ostream& Err);
