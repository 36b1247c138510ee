#pragma once

// A run of rows or columns [Start, End), End exclusive.
struct TGdLineSpan {
    int Start = 0;
    int End = 0;

    bool IsEmpty() const { return End <= Start; }
    int Length() const { return IsEmpty() ? 0 : End - Start; }
    friend bool operator==(const TGdLineSpan&, const TGdLineSpan&) = default;
};

// Where a span of lines stands after Delta lines were inserted (Delta > 0) or -Delta lines were
// deleted (Delta < 0) at Index. Insertion moves a span starting at or after Index and widens one
// that Index cuts (Start < Index < End); a span ending at or before Index stays. Deletion keeps
// exactly the lines of the span that survive, closed up: a span wholly inside the deleted block
// comes back empty, and a span that ends inside the block keeps [Start, Index).
TGdLineSpan ShiftLineSpan(TGdLineSpan Span, int Index, int Delta);

// Where a line stands after a move of one line from From to To, the lines between closing up.
int MovedLineIndex(int Line, int From, int To);
