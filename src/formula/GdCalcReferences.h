#pragma once

#include "core/GdFormulaHost.h"
#include "platform/WideString.h"

#include <cstdint>

// Reading a reference word ("A1", "$B$2", "A1:C3", "A:C", "1:3") once any sheet name is split off.

enum class TGdReferenceKind : std::uint8_t {
    rkNone,       // not a reference: the word is an unknown identifier ("#NAME?")
    rkCell,
    rkArea,
    rkOutOfRange, // shaped like a reference but outside the grid's fixed maximum ("#REF!")
};

struct TGdParsedReference {
    TGdReferenceKind Kind = TGdReferenceKind::rkNone;
    TGdCellRect Rect;        // a cell uses Left and Top; corners of an area are ordered
    std::uint8_t Flags = 0;  // absolute flags of the cell or the first corner
    std::uint8_t Flags2 = 0; // absolute flags of the second corner
};

// The word must be upper case.
TGdParsedReference ParseReferenceWord(WideStringView word);

// A sheet name with its "!" as formula text reads it back: "Sheet1!", or quoted with inner
// quotes doubled ("'1月'!", "'It''s'!") unless the name is one plain word.
WideString SheetReferencePrefix(WideStringView sheetName);

// The column letters of a client column (0 -> "A", 26 -> "AA").
WideString ColumnLetters(std::int32_t clientCol);
