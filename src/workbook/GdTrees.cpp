/*
 * Implements the tree's listener list and the tree-level operations: construction with a root that
 * is always expanded and visible, indexed access to the flat node list, node creation through an
 * optional factory, copying another tree, deferred text notifications and sibling sorting. Parents
 * own their children through FChildren, while FNodes holds raw pointers in parent-first display
 * order, and Renumber keeps each node's FIndex equal to its slot there. Notifications go through
 * FListeners, which skips the current source. Nodes flagged as text-pending are reported only once
 * the update count falls back to zero.
 */
#include "workbook/GdTrees.h"

#include "core/GdStableOrder.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

// Joins Prefix, the decimal index and a closing parenthesis; for example "Index out of Bounds ("
// and 5 give "Index out of Bounds (5)".
WideString IndexOutOfBounds(const char16_t* Prefix, int Index) {
    return Prefix + Utf8ToWide(std::to_string(Index)) + u")";
}

} // namespace

// Null pointers and listeners already present are ignored, so each listener is told at most once
// per notification.
void TGdTreeListenerManager::AddListener(IGdTreeListener* Listener) {
    if (Listener && std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
        FListeners.push_back(Listener);
}

void TGdTreeListenerManager::RemoveListener(IGdTreeListener* Listener) {
    // Clearing FCurrentSource as well stops a removed listener's address from muting a listener
    // later registered at the same address.
    std::erase(FListeners, Listener);
    if (FCurrentSource == Listener) FCurrentSource = nullptr;
}

void TGdTreeListenerManager::Notify(TGdTree& Tree, std::uint8_t Kind, int Index, int Count, int Extra) {
    ForEachListener([&](IGdTreeListener* Listener) { Listener->TreeChanged(Tree, Kind, Index, Count, Extra); });
}

void TGdTreeListenerManager::NotifyChanging(TGdTree& Tree, std::uint8_t Kind, int Index, int Count) {
    ForEachListener([&](IGdTreeListener* Listener) { Listener->TreeChanging(Tree, Kind, Index, Count); });
}

void TGdTreeListenerManager::NotifyDestroyed(TGdTree& Tree) {
    // The list is moved out and emptied before anyone is told, so a listener that adds or removes
    // itself from TreeDestroyed touches only the empty member; unlike ForEachListener, this also
    // tells the current source.
    const std::vector<IGdTreeListener*> listeners = std::move(FListeners);
    FListeners.clear();
    FCurrentSource = nullptr;
    for (IGdTreeListener* listener : listeners) listener->TreeDestroyed(Tree);
}

TGdTree::TGdTree() : TGdTree(nullptr) {}

TGdTree::TGdTree(TNodeFactory NodeClass, int OrderMode) : FNodeClass(std::move(NodeClass)) {
    // Children-first order is refused: deleting, collapsing and moving all rely on a node's row
    // directly preceding its descendants'.
    if (OrderMode != 0) throw EGdTree(u"树只支持父节点在前的顺序");
    // The root is not in FNodes; being expanded and visible makes its direct children visible,
    // since RefreshVisibility tests the parent's two flags.
    FRoot = std::make_unique<TGdTreeNode>(this);
    FRoot->FExpanded = true;
    FRoot->FVisible = true;
}

TGdTree::~TGdTree() {
    // Listeners hear of it while every node still exists; the raw pointers are dropped before the
    // root, which owns every node, is freed.
    FListeners.NotifyDestroyed(*this);
    FNodes.clear();
    FRoot.reset();
}

TGdTreeNode* TGdTree::Nodes(int Index) const {
    if (Index < 0 || Index >= Count()) throw EGdTree(IndexOutOfBounds(u"Index out of Bounds (", Index));
    return FNodes[static_cast<size_t>(Index)];
}

TGdTreeNode* TGdTree::GetNode(int Index) const {
    return Index >= 0 && Index < Count() ? FNodes[static_cast<size_t>(Index)] : nullptr;
}

bool TGdTree::TryGetNode(int Index, TGdTreeNode*& Node) const {
    Node = GetNode(Index);
    return Node != nullptr;
}

std::unique_ptr<TGdTreeNode> TGdTree::CreateNode() {
    // Without a factory a plain TGdTreeNode is made; a factory lets the tree hold derived nodes.
    return FNodeClass ? FNodeClass(*this) : std::make_unique<TGdTreeNode>(this);
}

TGdTreeNode* TGdTree::AddChild(TGdTreeNode* Parent, int Position) {
    // A null Parent means the root, so the node becomes top level; Position -1 appends.
    return (Parent ? Parent : Root())->InsertNode(Position, CreateNode());
}

TGdTreeNode* TGdTree::AddSibling(TGdTreeNode* Node, bool Before) {
    // With no reference node the new node is appended at top level.
    if (!Node) return AddChild(nullptr, -1);
    // Before takes Node's sibling position and pushes Node one place down; otherwise the new node
    // goes after the last sibling, not directly after Node.
    return Node->ParentOrRoot()->InsertNode(Before ? Node->SiblingIndex() : -1, CreateNode());
}

void TGdTree::Clear() { FRoot->DeleteChildren(); }

void TGdTree::Assign(const TGdTree& Source) {
    BeginUpdate();
    try {
        Clear();
        std::vector<TGdTreeNode*> copies(Source.FNodes.size());
        for (size_t i = 0; i < Source.FNodes.size(); ++i) {
            const TGdTreeNode* source = Source.FNodes[i];
            // Source.FNodes is parent-first, so a node's parent is copied before it and
            // copies[parent's FIndex] is already set; for rows A, A1, B, A1 finds its parent in
            // copies[0].
            TGdTreeNode* parent = source->FParent ? copies[static_cast<size_t>(source->FParent->FIndex)] : Root();
            copies[i] = AddChild(parent, -1);
            copies[i]->Assign(*source);
        }
    } catch (...) {
        // The update count is lowered before rethrowing, and the nodes copied so far stay in this
        // tree.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TGdTree::EndUpdate() {
    // An extra EndUpdate leaves the count at zero instead of going negative.
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && FTextPending) SendPendingTexts();
}

void TGdTree::SendPendingTexts() {
    // The tree flag is cleared first, and then each flagged node gets one TextChanged in row
    // order.
    FTextPending = false;
    for (TGdTreeNode* node : FNodes) {
        if (!node->FTextPending) continue;
        node->FTextPending = false;
        Notify(GdTreeChange::TextChanged, node->FIndex, 1, 0);
    }
}

void TGdTree::Notify(std::uint8_t Kind, int Index, int Count, int Extra) {
    FListeners.Notify(*this, Kind, Index, Count, Extra);
}

void TGdTree::Renumber(int From, int To) {
    // A negative To means up to the last row; with Count 5, Renumber(2) renumbers rows 2 to 4.
    const int last = To < 0 ? Count() - 1 : std::min(To, Count() - 1);
    for (int i = std::max(From, 0); i <= last; ++i) FNodes[static_cast<size_t>(i)]->FIndex = i;
}

void TGdTree::RefreshVisibility(int From, int To) {
    // From and To must be valid rows, because nothing clamps them. Walking in parent-first order
    // settles a parent's FVisible before its children are tested.
    for (int row = From; row <= To; ++row) {
        TGdTreeNode* node = FNodes[static_cast<size_t>(row)];
        const TGdTreeNode* parent = node->ParentOrRoot();
        const bool visible = parent->FVisible && parent->FExpanded;
        if (node->FVisible == visible) continue;
        node->FVisible = visible;
        Notify(GdTreeChange::Visibility, row, 1, 0);
    }
}

void TGdTree::SortSiblings(const std::function<bool(const TGdTreeNode&, const TGdTreeNode&)>& Less, IGdProgress* Progress) {
    if (FNodes.empty()) return;
    // A listener may refuse by throwing here, before anything has changed.
    FListeners.NotifyChanging(*this, GdTreeChange::Reordered, 0, Count());
    // The root comes first, then every node with at least two children; a group of one or none is
    // already in order.
    std::vector<TGdTreeNode*> parents{FRoot.get()};
    for (TGdTreeNode* node : FNodes)
        if (node->ChildCount() > 1) parents.push_back(node);
    std::int64_t steps = 0;
    for (const TGdTreeNode* parent : parents) steps += StableSortSteps(parent->FChildren.size());
    // Each group's order as positions among its siblings, one group after another; Less sees every
    // Index as it is, since nothing moves until all groups are sorted.
    std::vector<int> positions;
    positions.reserve(FNodes.size());
    {
        TGdProgressScope progress(Progress, u"正在排序", steps);
        std::vector<int> group;
        for (const TGdTreeNode* parent : parents) {
            const auto& children = parent->FChildren;
            group.resize(children.size());
            std::iota(group.begin(), group.end(), 0);
            // Sorts sibling positions rather than nodes, so the children vector itself stays
            // untouched until every group is sorted.
            StableSort(group, [&](int Later, int Earlier) {
                return Less(*children[static_cast<size_t>(Later)], *children[static_cast<size_t>(Earlier)]);
            }, &progress);
            positions.insert(positions.end(), group.begin(), group.end());
        }
    }
    // This pass takes the parents in the same order as the first, so next advances exactly one
    // group per parent; a group sorted to {2,0,1} makes the new children old[2], old[0], old[1].
    auto next = positions.begin();
    for (TGdTreeNode* parent : parents) {
        std::vector<std::unique_ptr<TGdTreeNode>> sorted;
        sorted.reserve(parent->FChildren.size());
        for (size_t i = 0; i < parent->FChildren.size(); ++i) sorted.push_back(std::move(parent->FChildren[static_cast<size_t>(*next++)]));
        parent->FChildren = std::move(sorted);
    }
    std::vector<TGdTreeNode*> order;
    order.reserve(FNodes.size() + 1);
    FRoot->CollectBlock(order);
    order.erase(order.begin());
    FReorderedFrom.resize(order.size());
    // FIndex still holds the old rows at this point, so the entry at i is the old row of the node
    // now at row i; for old rows A(0), A1(1), B(2) with B sorted first, the result is {2,0,1}.
    // Renumber then sets the new rows.
    for (size_t i = 0; i < order.size(); ++i) FReorderedFrom[i] = order[i]->FIndex;
    FNodes = std::move(order);
    Renumber(0);
    Notify(GdTreeChange::Reordered, 0, Count(), 0);
}

// Formats without a space before the parenthesis, for example "Index out of Bounds(3)".
WideString GdTreeChildOutOfBounds(int Position) { return IndexOutOfBounds(u"Index out of Bounds(", Position); }
