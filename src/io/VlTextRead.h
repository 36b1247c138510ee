#pragma once

#include "grid/model/GxSheet.h"
#include "platform/GdTextEncoding.h"

#include <string>

class TGdCustomGrid;

// A tab-separated text file read and parsed whole, with the encoding it came in.
struct TVlTextFile {
    TGxSheet Sheet;
    TGdTextEncoding Encoding = TGdTextEncoding::teAnsi;
};

// Reads and parses a text file; a file that cannot be read or holds more rows or columns than a
// sheet raises EGdError, and nothing is changed.
TVlTextFile ReadTextFile(const std::string& Path);
// Reshapes the grid to the file's fields and puts them in as text values (digits and "=" too).
// With FixedRows (FixedCols) 0 the grid keeps one header row (column) and the fields go after it;
// else that many of the first lines (fields) land in the header rows (columns). Empty fields leave
// their cells as they were. The grid remembers the file's encoding for saving.
void PutTextFile(TGdCustomGrid& Grid, const TVlTextFile& File, int FixedRows, int FixedCols);
// ReadTextFile, then PutTextFile: a failed read leaves the grid unchanged.
void LoadFromTextFile(TGdCustomGrid& Grid, const std::string& Path, int FixedRows, int FixedCols);
