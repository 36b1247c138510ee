#pragma once

#include "platform/WideString.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class TGdCell;

// A named set of cells of which at most one is meant to be checked (check-box groups).
class TGdCellGroup {
public:
    explicit TGdCellGroup(WideString Name) : FName(std::move(Name)) {}
    const WideString& GetName() const { return FName; }
    const std::unordered_set<TGdCell*>& Members() const { return FMembers; }

private:
    WideString FName;
    std::unordered_set<TGdCell*> FMembers;

    friend class TGdCellGroups;
};

// The check-box groups of a grid, by name. A group exists from the first cell that names it; a
// cell belongs to one group at most and leaves it when it is destroyed.
class TGdCellGroups {
public:
    // The group of that name, made when new; nil for an empty name.
    TGdCellGroup* Group(const WideString& Name);
    const TGdCellGroup* Find(const WideString& Name) const;
    // Cell leaves its group, then joins the one named (none for an empty name).
    void Join(TGdCell& Cell, const WideString& Name);
    void Leave(TGdCell& Cell);
    const TGdCellGroup* GroupOf(const TGdCell& Cell) const;

private:
    std::map<WideString, std::unique_ptr<TGdCellGroup>> FGroups;
    std::unordered_map<const TGdCell*, TGdCellGroup*> FMemberships;
};
