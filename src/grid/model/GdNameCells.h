#pragma once

#include "core/GdGridObject.h"
#include "platform/WideString.h"

#include <vector>

class TGdCell;

// The grid's named cells: one name per cell, names unique ignoring case. Names belong to cell
// objects, so they move with their cells and go when the cells do.
class TGdNameCells : public TGdGridObject {
public:
    // Names Cell; an empty name removes its entry. A name already in use (by this cell too)
    // raises EGdError "已经有单元格叫" + Name + ",请更换其他名称." and changes nothing.
    void SetName(TGdCell& Cell, WideStringView Name);
    // The cell's name; empty when it has none.
    WideString GetName(const TGdCell& Cell) const;
    void RemoveCell(const TGdCell& Cell);
    // The entry of Old now names New; raises EGdError "指定单元格对象在名称列表中不存在" when Old has none.
    void ReplaceCell(const TGdCell& Old, TGdCell& New);
    // The cell of a name (ignoring case), or nil.
    TGdCell* FindCell(WideStringView Name) const;
    void Clear() { FEntries.clear(); }

    int GetCount() const { return static_cast<int>(FEntries.size()); }
    TGdCell* GetCell(int Index) const { return FEntries.at(static_cast<std::size_t>(Index)).Cell; }
    const WideString& GetNameAt(int Index) const { return FEntries.at(static_cast<std::size_t>(Index)).Name; }

private:
    struct TEntry {
        WideString Name;
        TGdCell* Cell;
    };
    std::vector<TEntry>::iterator FindEntry(const TGdCell& Cell);
    std::vector<TEntry>::const_iterator FindEntry(const TGdCell& Cell) const;

    std::vector<TEntry> FEntries;
};
