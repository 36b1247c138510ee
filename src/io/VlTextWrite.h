#pragma once

#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <optional>
#include <string>

class TGdCustomGrid;
class TGdProgressScope;

// A field as tab-separated text carries it: in double quotes, inner quotes doubled, when it holds
// a tab, a CR, an LF or a double quote (with QuoteSpace also a space); else as it is.
WideString QuoteTabField(WideStringView Field, bool QuoteSpace);
// The display texts of the cells of Cells (inclusive grid indexes) as tab-separated text: a row a
// line, quoted as QuoteTabField says, lines separated by CR LF with none after the last; a row a
// step of Progress when given.
WideString CellsAsTabText(const TGdCustomGrid& Grid, const TRect& Cells, bool QuoteSpace, TGdProgressScope* Progress = nullptr);
// What a text file of the grid holds (inclusive): from row 0 (else the first data row) and column 0
// (else the first data column) to the last row and the last column whose cells show any text;
// nullopt when no cell there shows text.
std::optional<TRect> TextFileExtent(const TGdCustomGrid& Grid, bool WithFixedRows, bool WithFixedCols);
// Writes the grid as a tab-separated text file, through a temporary file (a failed save leaves the
// previous file). The file keeps the encoding the grid was read in, else the ANSI code page; a text
// that code page cannot hold is written as UTF-8 with a byte-order mark instead.
void SaveToTextFile(const TGdCustomGrid& Grid, const std::string& Path, bool WithFixedRows, bool WithFixedCols);
