#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TGdCustomGrid;
class TGdFormulaCalcGraph;
class TScriptedPrompts;

// Tab-separated typed input as velacli's calc and sort read it: a file or standard input, UTF-8
// or GBK (when it is not valid UTF-8), a byte-order mark dropped. Lines end with "\n" or "\r\n";
// a final line break does not start another line.
class TTypedTable {
public:
    // Reads the file (standard input without one). Errors are EGdError naming the input.
    explicit TTypedTable(const std::optional<std::string_view>& Path);

    const std::vector<std::vector<std::string_view>>& Lines() const { return FLines; }
    // The most fields of any line.
    std::size_t Width() const;
    // Empty when the table fits a sheet (its first field is A1), else what does not fit.
    std::string SizeProblem() const;

    // Enters every field into a sheet as a user types it, in one batch, and calculates the
    // formulas once. A formula that does not compile stays as typed text and is reported on Err
    // ("velacli: COMMAND: CELL: reason"); returns false then.
    bool EnterInto(TGdCustomGrid& Grid, std::string_view Command, std::ostream& Err) const;

private:
    std::string FText; // UTF-8; the lines' fields point into it
    std::vector<std::vector<std::string_view>> FLines;
};

// A sheet for velacli: the workbook's graph, prompts that collect reports, fixed text metrics and
// the system clock for dates typed without a year. It is left to the end of the process.
class TCliSheet {
public:
    TCliSheet();
    ~TCliSheet();
    TCliSheet(const TCliSheet&) = delete;
    TCliSheet& operator=(const TCliSheet&) = delete;

    TGdCustomGrid& Grid() const { return *FGrid; }
    // Prints what the sheet reported (cycles of references) on Err; false when there was any.
    bool ReportPrompts(std::string_view Command, std::ostream& Err) const;

private:
    struct TServices;
    std::unique_ptr<TServices> FServices;
    std::unique_ptr<TGdCustomGrid> FGrid;
};

// Prints FieldCount display texts of the sheet's data row Line (0: the first data row) as one
// tab-separated line.
void PrintTableLine(const TGdCustomGrid& Grid, int Line, std::size_t FieldCount, std::ostream& Out);
