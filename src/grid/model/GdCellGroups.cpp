/*
 * Maps names to the groups it owns and cells to their group. Join and Leave update a group's
 * member set and the membership map together, so the two always agree. A group stays in FGroups
 * once made, even after its last member leaves.
 */
#include "grid/model/GdCellGroups.h"

TGdCellGroup* TGdCellGroups::Group(const WideString& Name)
{
    if (Name.empty()) return nullptr;
    // operator[] inserts a null slot for a new name, which is filled in on the next line.
    std::unique_ptr<TGdCellGroup>& group = FGroups[Name];
    if (!group) group = std::make_unique<TGdCellGroup>(Name);
    return group.get();
}

const TGdCellGroup* TGdCellGroups::Find(const WideString& Name) const
{
    const auto found = FGroups.find(Name);
    return found == FGroups.end() ? nullptr : found->second.get();
}

void TGdCellGroups::Join(TGdCell& Cell, const WideString& Name)
{
    // Leaving first keeps a cell out of two groups; with an empty name the cell only leaves.
    Leave(Cell);
    TGdCellGroup* group = Group(Name);
    if (!group) return;
    group->FMembers.insert(&Cell);
    FMemberships[&Cell] = group;
}

void TGdCellGroups::Leave(TGdCell& Cell)
{
    const auto found = FMemberships.find(&Cell);
    if (found == FMemberships.end()) return;
    found->second->FMembers.erase(&Cell);
    FMemberships.erase(found);
}

const TGdCellGroup* TGdCellGroups::GroupOf(const TGdCell& Cell) const
{
    const auto found = FMemberships.find(&Cell);
    return found == FMemberships.end() ? nullptr : found->second;
}
