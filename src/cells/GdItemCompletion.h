#pragma once

#include "platform/WideString.h"

#include <cstddef>
#include <vector>

// Finds the first item that starts with typed text, as a combo completes what is typed into it.
// Typing on extends the text: no item before the one found for the shorter text can start with
// the longer one, so the search goes on from there, and a text that matched nothing stays
// unmatched. A word typed character by character costs one pass over the items.
class TGdItemCompletion {
public:
    // The index of the first item starting with Typed, or -1 (also for an empty text).
    int Complete(const std::vector<WideString>& Items, WideStringView Typed);
    // The items changed, or a new edit begins: the next search starts at the first item.
    void Reset() { FPrefix.clear(); }

private:
    WideString FPrefix;    // the text of the last search
    std::size_t FFrom = 0; // where its item stands, or the item count when it found none
};
