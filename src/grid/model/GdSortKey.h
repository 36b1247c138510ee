#pragma once

#include <string>

class TGdCell;

// What a sort compares of one position: nothing (no cell there), a number, or the 8-bit
// (code page) text of the value. Numbers compare by value with numbers; against a text they
// compare by their own text, so a number key keeps its text when the other keys it meets may be
// texts.
struct TGdSortKey {
    enum TKind : unsigned char { skMissing, skNumber, skText };

    TKind Kind = skMissing;
    double Number = 0;
    std::string Text; // always for a text; for a number only when asked for
};

// The key of a cell (nil: no cell); a number's text only WithNumberText. A formula's result
// counts, an error result by its text ("#DIV/0!").
TGdSortKey SortKeyOf(const TGdCell* Cell, bool WithNumberText);

// -1, 0 or 1 as A sorts before, with or after B: a missing key before any other, numbers by
// value, anything else by the bytes of the texts (a number key needs its text here).
int CompareSortKeys(const TGdSortKey& A, const TGdSortKey& B);
