#pragma once

#include "platform/WideString.h"

#include <vector>

// The texts a list-like cell type offers (radio items, combo items). Reading or writing an index
// outside the items, or inserting outside 0 .. Count, raises "List index out of bounds (%d)".
class TGdCellItems {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const WideString& Get(int Index) const;
    void Set(int Index, WideStringView Text);
    void Insert(int Index, WideStringView Text);
    // Appends; the new item's index.
    int Add(WideStringView Text);
    void Clear() { FItems.clear(); }
    const std::vector<WideString>& All() const { return FItems; }
    void Assign(std::vector<WideString> Items) { FItems = std::move(Items); }

private:
    std::vector<WideString> FItems;
};

// Raises "List index out of bounds (%d)" for Index: the error of every indexed list of the cells.
[[noreturn]] void RaiseListIndexOutOfBounds(int Index);

// The position of Text among Items, ASCII letters compared ignoring case; -1 for an empty text or
// none.
int IndexOfText(const std::vector<WideString>& Items, WideStringView Text);
