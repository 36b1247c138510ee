// Expanding, collapsing and check states of tree nodes.
#include "workbook/GdTrees.h"

#include "platform/GdProgress.h"

namespace {

// Sends the closing notification of an expand or collapse also when the step failed.
template <typename TStep>
void RunBetween(TGdTree& Tree, int Index, std::uint8_t Opening, std::uint8_t Closing, TStep Step) {
    Tree.Notify(Opening, Index, 1, 0);
    try {
        Step();
    } catch (...) {
        Tree.Notify(Closing, Index, 1, 0);
        throw;
    }
    Tree.Notify(Closing, Index, 1, 0);
}

} // namespace

void TGdTreeNode::SetExpanded(bool Value) {
    if (Value)
        Expand();
    else if (HasChildren())
        Collapse();
}

void TGdTreeNode::Expand() {
    TGdTree& tree = *FTree;
    RunBetween(tree, FIndex, GdTreeChange::Expanding, GdTreeChange::Expanded, [&] {
        std::vector<TGdTreeNode*> closed;
        for (TGdTreeNode* p = FParent; p && !p->IsExpanded(); p = p->FParent) closed.push_back(p);
        for (auto it = closed.rbegin(); it != closed.rend(); ++it) (*it)->SetExpanded(true);
        ShowDescendants();
        FExpanded = true;
        if (!HasChildren() && FLazyChildren) {
            try {
                tree.Notify(GdTreeChange::LoadChildren, FIndex, 1, 0);
            } catch (const EGdCancelled&) {
                // A stopped load takes back what it added: the node stays closed and loads again
                // when next expanded.
                DeleteChildren();
                FExpanded = false;
                throw;
            } catch (...) {
                FLazyChildren = false;
                throw;
            }
            FLazyChildren = false;
        }
    });
}

void TGdTreeNode::Collapse() {
    RunBetween(*FTree, FIndex, GdTreeChange::Collapsing, GdTreeChange::Collapsed, [&] {
        HideDescendants();
        FExpanded = false;
    });
}

// Shows the children and, below each expanded child, its children; collapsed subtrees are
// stepped over, so the walk visits only rows whose visibility changes.
void TGdTreeNode::ShowDescendants() {
    TGdTree& tree = *FTree;
    const int last = LastRow();
    int row = FIndex + 1;
    while (row <= last) {
        TGdTreeNode* node = tree.FNodes[static_cast<size_t>(row)];
        if (!node->FVisible) {
            node->FVisible = true;
            tree.Notify(GdTreeChange::Visibility, row, 1, 0);
        }
        row = node->FExpanded ? row + 1 : node->LastRow() + 1;
    }
}

// Hides every shown row below the node; rows under a node that is not expanded or not shown
// are already hidden and are stepped over.
void TGdTreeNode::HideDescendants() {
    TGdTree& tree = *FTree;
    const int last = LastRow();
    int row = FIndex + 1;
    while (row <= last) {
        TGdTreeNode* node = tree.FNodes[static_cast<size_t>(row)];
        const bool descend = node->FVisible && node->FExpanded;
        if (node->FVisible) {
            node->FVisible = false;
            tree.Notify(GdTreeChange::Visibility, row, 1, 0);
        }
        row = descend ? row + 1 : node->LastRow() + 1;
    }
}

void TGdTreeNode::SetCheckState(std::uint8_t Value) {
    FCheckState = Value;
    if (InTree()) FTree->Notify(GdTreeChange::CheckChanged, FIndex, 1, 0);
}

void TGdTreeNode::SetChecked(bool Value) {
    SetCheckState(Value ? GdCheckState::Checked : GdCheckState::Unchecked);
    CascadeCheck();
}

void TGdTreeNode::ToggleChecked() {
    SetCheckState(FCheckState == GdCheckState::Checked ? GdCheckState::Unchecked : GdCheckState::Checked);
    CascadeCheck();
}

void TGdTreeNode::CascadeCheck() {
    if (!FTree->CascadeChecks || !InTree()) return;
    const int last = LastRow();
    for (int row = FIndex + 1; row <= last; ++row) FTree->FNodes[static_cast<size_t>(row)]->SetCheckState(FCheckState);
    if (FParent) FParent->RecomputeAncestors();
}

// Gives this node and each ancestor, nearest first, the state its children add up to. A node
// left without children keeps its own state.
void TGdTreeNode::RecomputeAncestors() {
    for (TGdTreeNode* node = this; node && node->HasChildren(); node = node->FParent) {
        const std::uint8_t state = node->StateFromChildren();
        if (state != node->FCheckState) node->SetCheckState(state);
    }
}

std::uint8_t TGdTreeNode::StateFromChildren() const {
    bool anyChecked = false;
    bool anyUnchecked = false;
    for (const auto& child : FChildren) {
        if (child->FCheckState == GdCheckState::Mixed) return GdCheckState::Mixed;
        anyChecked |= child->FCheckState == GdCheckState::Checked;
        anyUnchecked |= child->FCheckState == GdCheckState::Unchecked;
        if (anyChecked && anyUnchecked) return GdCheckState::Mixed;
    }
    if (anyChecked) return GdCheckState::Checked;
    return anyUnchecked ? GdCheckState::Unchecked : GdCheckState::None;
}
