/*
 * Keeps name and cell-pointer pairs in one list, searched linearly: by cell pointer through
 * FindEntry, by name through FindCell, which ignores ASCII case. SetName, RemoveCell and
 * ReplaceCell keep at most one entry per cell.
 */
#include "grid/model/GdNameCells.h"

#include "platform/GdError.h"

#include <algorithm>

namespace {

// Only ASCII A to Z are folded; every other character compares as it is.
char16_t FoldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameName(WideStringView A, WideStringView B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
}

} // namespace

std::vector<TGdNameCells::TEntry>::iterator TGdNameCells::FindEntry(const TGdCell& Cell)
{
    return std::find_if(FEntries.begin(), FEntries.end(), [&Cell](const TEntry& entry) { return entry.Cell == &Cell; });
}

std::vector<TGdNameCells::TEntry>::const_iterator TGdNameCells::FindEntry(const TGdCell& Cell) const
{
    return std::find_if(FEntries.begin(), FEntries.end(), [&Cell](const TEntry& entry) { return entry.Cell == &Cell; });
}

void TGdNameCells::SetName(TGdCell& Cell, WideStringView Name)
{
    if (Name.empty()) {
        RemoveCell(Cell);
        return;
    }
    // The check covers all entries, the cell's own included, so renaming a cell to its current
    // name or a case variant of it throws; nothing has changed yet when it does.
    if (FindCell(Name)) throw EGdError(u"已经有单元格叫" + WideString(Name) + u",请更换其他名称.");
    if (const auto own = FindEntry(Cell); own != FEntries.end())
        own->Name.assign(Name);
    else
        FEntries.push_back({WideString(Name), &Cell});
}

WideString TGdNameCells::GetName(const TGdCell& Cell) const
{
    const auto entry = FindEntry(Cell);
    return entry != FEntries.end() ? entry->Name : WideString();
}

void TGdNameCells::RemoveCell(const TGdCell& Cell)
{
    if (const auto entry = FindEntry(Cell); entry != FEntries.end()) FEntries.erase(entry);
}

void TGdNameCells::ReplaceCell(const TGdCell& Old, TGdCell& New)
{
    const auto entry = FindEntry(Old);
    if (entry == FEntries.end()) throw EGdError(u"指定单元格对象在名称列表中不存在");
    entry->Cell = &New;
}

TGdCell* TGdNameCells::FindCell(WideStringView Name) const
{
    // The first entry whose name matches wins.
    const auto entry = std::find_if(FEntries.begin(), FEntries.end(), [Name](const TEntry& e) { return SameName(e.Name, Name); });
    return entry != FEntries.end() ? entry->Cell : nullptr;
}
