/*
 * Keeps defined names in the order they were added, indexed by their upper-case spelling so that
 * lookups ignore case.
 */
#include "formula/GdFormulaNames.h"

#include "core/GdFormulaStrings.h"

TGdFormulaName& TGdFormulaNameList::Add(WideStringView name)
{
    // Count() is the index a new item gets. For a name already present, try_emplace leaves the map
    // as it is and the existing item comes back with its first spelling.
    const auto [slot, added] = FByName.try_emplace(AsciiUpperCase(name), Count());
    if (added) {
        auto item = std::make_unique<TGdFormulaName>();
        item->Name = WideString(name);
        FItems.push_back(std::move(item));
    }
    return *FItems[static_cast<std::size_t>(slot->second)];
}

std::int32_t TGdFormulaNameList::IndexOf(WideStringView name) const
{
    const auto found = FByName.find(AsciiUpperCase(name));
    return found == FByName.end() ? -1 : found->second;
}

TGdFormulaName* TGdFormulaNameList::Find(std::int32_t index)
{
    return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)].get() : nullptr;
}

const TGdFormulaName* TGdFormulaNameList::Find(std::int32_t index) const
{
    return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)].get() : nullptr;
}
