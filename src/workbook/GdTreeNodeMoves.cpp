// Promoting, demoting and moving tree nodes among their siblings.
#include "workbook/GdTrees.h"

#include <algorithm>

// The previous sibling becomes the parent and the node its last child. Its block already follows
// that sibling's subtree in the flat list, so only the level changes and a single LevelChanged is
// sent.
bool TGdTreeNode::Demote() {
    if (!CanDemote()) return false;
    TGdTreeNode* previous = PrevSibling();
    if (!previous) return false;
    auto& siblings = ParentOrRoot()->FChildren;
    const auto position = siblings.begin() + SiblingIndex();
    std::unique_ptr<TGdTreeNode> self = std::move(*position);
    siblings.erase(position);
    FParent = previous;
    previous->FChildren.push_back(std::move(self));
    // The flat list already has this block right after the new parent's subtree.
    previous->SetExpanded(true);
    FTree->Notify(GdTreeChange::LevelChanged, FIndex, 1, 0);
    return true;
}

// The node becomes the sibling right after its parent, and the siblings that followed it become
// its last children. With P holding A, B and C, promoting B moves C under B and B after P; the
// flat order stays the same.
bool TGdTreeNode::Promote() {
    if (!CanPromote() || !FParent) return false;
    TGdTreeNode* parent = FParent;
    const int position = SiblingIndex();
    const bool hadChildren = HasChildren();
    auto& siblings = parent->FChildren;
    for (size_t i = static_cast<size_t>(position) + 1; i < siblings.size(); ++i) {
        siblings[i]->FParent = this;
        FChildren.push_back(std::move(siblings[i]));
    }
    std::unique_ptr<TGdTreeNode> self = std::move(siblings[static_cast<size_t>(position)]);
    // The moved-from entries after the node, and the node's own slot, are dropped.
    siblings.resize(static_cast<size_t>(position));
    TGdTreeNode* grandparent = parent->ParentOrRoot();
    grandparent->FChildren.insert(grandparent->FChildren.begin() + parent->SiblingIndex() + 1, std::move(self));
    FParent = parent->FParent;
    // The siblings taken over follow this node's state: shown only when it is expanded.
    if (!hadChildren && HasChildren() && FTree->AutoExpand) FExpanded = true;
    // Only the node's new subtree, which gained the taken-over siblings, needs its visibility
    // refreshed.
    FTree->RefreshVisibility(FIndex, LastRow());
    FTree->Notify(GdTreeChange::LevelChanged, FIndex, 1, 0);
    return true;
}

bool TGdTreeNode::MoveUp() {
    if (!CanMoveUp()) return false;
    TGdTreeNode* previous = PrevSibling();
    if (!previous) return false;
    TGdTree& tree = *FTree;
    const int first = FIndex;
    const int last = LastRow();
    // The block swaps with the previous sibling's block. With the previous sibling at 3..4 and
    // this node at 5..7, rows 5, 6 and 7 move to 3, 4 and 5, and the sibling ends at 6..7.
    const int target = previous->FIndex;
    tree.FListeners.NotifyChanging(tree, GdTreeChange::Moving, target, last - target + 1);
    // Each row moves by the same delta, ascending, so each lands after the rows moved before it.
    for (int row = first; row <= last; ++row) tree.Notify(GdTreeChange::Moving, row, target - first, -1);
    std::rotate(tree.FNodes.begin() + target, tree.FNodes.begin() + first, tree.FNodes.begin() + last + 1);
    auto& siblings = ParentOrRoot()->FChildren;
    const size_t position = static_cast<size_t>(SiblingIndex());
    std::swap(siblings[position], siblings[position - 1]);
    tree.BeginUpdate();
    tree.Renumber(target, last);
    // Renumbering runs inside an update bracket. Visibility and Moved are sent afterwards, for
    // every row of the swapped range.
    tree.EndUpdate();
    for (int row = target; row <= last; ++row) tree.Notify(GdTreeChange::Visibility, row, 1, 0);
    tree.Notify(GdTreeChange::Moved, FIndex, 1, 1);
    return true;
}

bool TGdTreeNode::MoveDown() {
    if (!CanMoveDown()) return false;
    TGdTreeNode* next = NextSibling();
    if (!next) return false;
    TGdTree& tree = *FTree;
    const int first = FIndex;
    const int blockLast = LastRow();
    const int last = next->LastRow();
    tree.FListeners.NotifyChanging(tree, GdTreeChange::Moving, first, last - first + 1);
    // Every Moving names the row now at first and carries it to the end of the range, so the next
    // row of the block slides into first. Repeating this once per block row carries the block
    // below the next sibling's subtree.
    for (int row = first; row <= blockLast; ++row) tree.Notify(GdTreeChange::Moving, first, last - first, 1);
    std::rotate(tree.FNodes.begin() + first, tree.FNodes.begin() + blockLast + 1, tree.FNodes.begin() + last + 1);
    auto& siblings = ParentOrRoot()->FChildren;
    const size_t position = static_cast<size_t>(SiblingIndex());
    std::swap(siblings[position], siblings[position + 1]);
    tree.BeginUpdate();
    tree.Renumber(first, last);
    tree.EndUpdate();
    for (int row = first; row <= last; ++row) tree.Notify(GdTreeChange::Visibility, row, 1, 0);
    tree.Notify(GdTreeChange::Moved, FIndex, 1, 1);
    return true;
}

// The level changes one step at a time and stops at the first refused step, leaving the node at
// the nearest level it could reach.
void TGdTreeNode::SetLevel(int Value) {
    while (Level() < Value)
        if (!Demote()) return;
    while (Level() > Value)
        if (!Promote()) return;
}
