#pragma once

#include "io/VlXlsClasses.h"
#include "io/VlXlsWriter.h"

// Writes one worksheet substream, BOF to EOF. Only the selected sheet is marked selected and
// shown; the others open unselected, so no edit reaches several sheets at once. Each row's cell
// records are let go once written.
void WriteXlsSheet(TXlsWriter& out, TXlsWorkSheet& sheet, bool selected);

// Writes a string record by record: a 16-bit count, the option byte and the characters, which go
// on in CONTINUE records when they pass the record limit.
void WriteXlsLongString(TXlsSplitRecord& record, WideStringView text);
