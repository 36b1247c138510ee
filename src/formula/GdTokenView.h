#pragma once

#include "formula/GdFormulaTokens.h"

#include <cstddef>

// Where a reference token's cell or area is kept apart from the token: one per reference of a
// compact queue, which numbers it in the token's Index. An area slot holds its area counted.
union TGdReferenceSlot {
    IGdFormulaCell* Cell; // nil once the cell is gone
    IGdFormulaArea* Area;
};

// Compiled tokens as they are read: either a queue's own tokens, whose references are in them,
// or the shared tokens of a compact queue with the slots its references are kept in.
class TGdTokenView {
public:
    TGdTokenView(const TGdTokenQueue& queue) : FBegin(queue.begin()), FEnd(queue.end()) {}
    TGdTokenView(const TGdToken* begin, const TGdToken* end, const TGdReferenceSlot* slots)
        : FBegin(begin), FEnd(end), FSlots(slots)
    {
    }

    const TGdToken* begin() const { return FBegin; }
    const TGdToken* end() const { return FEnd; }
    std::size_t size() const { return static_cast<std::size_t>(FEnd - FBegin); }
    bool empty() const { return FBegin == FEnd; }
    const TGdToken& operator[](std::size_t index) const { return FBegin[index]; }

    // The cell of a tkCell or tkSheetCell token, nil when it is gone.
    IGdFormulaCell* CellOf(const TGdToken& token) const { return FSlots ? FSlots[token.Index].Cell : token.Cell; }
    // The area of a tkArea or tkSheetArea token.
    IGdFormulaArea* AreaOf(const TGdToken& token) const { return FSlots ? FSlots[token.Index].Area : token.GetArea(); }

private:
    const TGdToken* FBegin;
    const TGdToken* FEnd;
    const TGdReferenceSlot* FSlots = nullptr;
};
