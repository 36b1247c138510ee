/*
 * Finds the first item that begins with the typed text, resuming from the last match when the text
 * only grew.
 */
#include "cells/GdItemCompletion.h"

int TGdItemCompletion::Complete(const std::vector<WideString>& Items, WideStringView Typed)
{
    // The old position is reused only when Typed extends the previous text and that position still
    // fits the list, which may have shrunk since.
    const bool extends = !FPrefix.empty() && Typed.starts_with(FPrefix) && FFrom <= Items.size();
    std::size_t index = extends ? FFrom : 0;
    FPrefix.assign(Typed);
    if (Typed.empty()) {
        FPrefix.clear();
        return -1;
    }
    const char16_t first = Typed.front();
    for (; index < Items.size(); ++index) {
        const WideString& item = Items[index];
        // Comparing the first character first skips most items before the full prefix test.
        if (!item.empty() && item.front() == first && WideStringView(item).starts_with(Typed)) break;
    }
    // With no match FFrom becomes the item count, so a longer text starts past the end and finds
    // nothing again.
    FFrom = index;
    return index < Items.size() ? static_cast<int>(index) : -1;
}
