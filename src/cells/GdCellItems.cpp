/*
 * Stores a list cell's texts in a vector with bounds-checked access, and looks a text up among
 * items with case-insensitive ASCII matching. Every bad index reaches the same
 * RaiseListIndexOutOfBounds.
 */
#include "cells/GdCellItems.h"

#include "platform/GdError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>

void RaiseListIndexOutOfBounds(int Index)
{
    throw EGdError(u"List index out of bounds (" + Utf8ToWide(std::to_string(Index)) + u")");
}

namespace {

// Only ASCII A to Z are folded; other letters must match exactly.
char16_t FoldCase(char16_t C) { return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C - u'A' + u'a') : C; }

bool SameIgnoringCase(WideStringView A, WideStringView B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
}

} // namespace

const WideString& TGdCellItems::Get(int Index) const
{
    if (Index < 0 || Index >= Count()) RaiseListIndexOutOfBounds(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TGdCellItems::Set(int Index, WideStringView Text)
{
    if (Index < 0 || Index >= Count()) RaiseListIndexOutOfBounds(Index);
    FItems[static_cast<std::size_t>(Index)] = WideString(Text);
}

void TGdCellItems::Insert(int Index, WideStringView Text)
{
    // Index == Count is allowed here and appends.
    if (Index < 0 || Index > Count()) RaiseListIndexOutOfBounds(Index);
    FItems.insert(FItems.begin() + Index, WideString(Text));
}

int TGdCellItems::Add(WideStringView Text)
{
    FItems.emplace_back(Text);
    return Count() - 1;
}

int IndexOfText(const std::vector<WideString>& Items, WideStringView Text)
{
    // An empty text matches nothing, even an empty item.
    if (Text.empty()) return -1;
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameIgnoringCase(Items[i], Text)) return static_cast<int>(i);
    return -1;
}
