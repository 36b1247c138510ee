/*
 * Nodes keep two views of one tree: each node owns its children through FChildren, while the
 * tree's FNodes holds every node in depth-first order, so a node's subtree is the run from FIndex
 * to LastRow and GetRow adds the tree's RowOffset. Insertion first asks the listeners through
 * NotifyChanging, then splices a collected block into that list and sends one Inserted per row.
 * Removal sends Deleting for each row from the last up before erasing it. Both then Renumber from
 * the first changed position. A node outside the tree can gather children without any rows, to be
 * inserted later as one block.
 */
#include "workbook/GdTrees.h"

#include <algorithm>

TGdTreeNode::TGdTreeNode(TGdTree* Tree) : FTree(Tree) {}

TGdTreeNode::~TGdTreeNode() {
    // The data interface is detached while the node and its children are still whole.
    if (FDataInterface) FDataInterface->Detach(*this);
    // Free the descendants one level at a time so a deep tree cannot overflow the stack.
    std::vector<std::unique_ptr<TGdTreeNode>> pending = std::move(FChildren);
    while (!pending.empty()) {
        std::unique_ptr<TGdTreeNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->FChildren) pending.push_back(std::move(child));
        node->FChildren.clear();
    }
}

// A node gathered under a node outside the tree never entered the list, so it fails this test.
bool TGdTreeNode::InTree() const { return FTree && FTree->GetNode(FIndex) == this; }

// Top-level nodes keep a null FParent; the root stands in as their parent.
TGdTreeNode* TGdTreeNode::ParentOrRoot() const { return FParent ? FParent : FTree->Root(); }

// Top-level nodes count 0, since their FParent is null; a grandchild of a top-level node walks two
// parents and gets 2.
int TGdTreeNode::Level() const {
    if (this == FTree->Root()) return -1;
    int level = 0;
    for (const TGdTreeNode* p = FParent; p; p = p->FParent) ++level;
    return level;
}

// A linear search among the parent's children; -1 when the node is not among them.
int TGdTreeNode::SiblingIndex() const {
    const auto& siblings = ParentOrRoot()->FChildren;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

int TGdTreeNode::GetRow() const { return FIndex + FTree->RowOffset; }

TGdTreeNode* TGdTreeNode::GetChild(int Position) const {
    return Position >= 0 && Position < ChildCount() ? FChildren[static_cast<size_t>(Position)].get() : nullptr;
}

// Unlike GetChild, which returns null, an out-of-range position throws here.
TGdTreeNode* TGdTreeNode::Children(int Position) const {
    if (TGdTreeNode* child = GetChild(Position)) return child;
    throw EGdTree(GdTreeChildOutOfBounds(Position));
}

TGdTreeNode* TGdTreeNode::NextSibling() const {
    if (this == FTree->Root()) return nullptr;
    return ParentOrRoot()->GetChild(SiblingIndex() + 1);
}

TGdTreeNode* TGdTreeNode::PrevSibling() const {
    if (this == FTree->Root()) return nullptr;
    return ParentOrRoot()->GetChild(SiblingIndex() - 1);
}

// The walk follows the last child down. With a node at 4 whose children sit at 5 (with a child at
// 6) and 7, it ends at 7. A leaf gives null, which LastRow turns into its own index.
TGdTreeNode* TGdTreeNode::LastDescendant() const {
    const TGdTreeNode* node = this;
    while (node->HasChildren()) node = node->FChildren.back().get();
    return node == this ? nullptr : const_cast<TGdTreeNode*>(node);
}

int TGdTreeNode::LastRow() const {
    const TGdTreeNode* last = LastDescendant();
    return last ? last->FIndex : FIndex;
}

// Children are pushed in reverse so the first one pops first. The block comes out in the same
// depth-first order that FNodes uses.
void TGdTreeNode::CollectBlock(std::vector<TGdTreeNode*>& Out) {
    std::vector<TGdTreeNode*> stack{this};
    while (!stack.empty()) {
        TGdTreeNode* node = stack.back();
        stack.pop_back();
        Out.push_back(node);
        for (auto it = node->FChildren.rbegin(); it != node->FChildren.rend(); ++it) stack.push_back(it->get());
    }
}

// Outside the tree the text is only stored. While the tree updates, the change is only marked
// pending and the tree told, instead of one TextChanged per call.
void TGdTreeNode::SetText(const WideString& Value) {
    FText = Value;
    if (!InTree()) return;
    if (FTree->IsUpdating()) {
        FTextPending = true;
        FTree->TextChangedWhileUpdating();
    } else {
        FTree->Notify(GdTreeChange::TextChanged, FIndex, 1, 0);
    }
}

void TGdTreeNode::SetDataInterface(std::shared_ptr<IGdTreeNodeData> Value) {
    if (FDataInterface) FDataInterface->Detach(*this);
    FDataInterface = std::move(Value);
    if (FDataInterface) FDataInterface->Attach(*this);
}

void TGdTreeNode::GetFieldValue(const WideString& FieldName, TGdVariant& Value) {
    RequireField(FieldName);
    Value = TGdVariant();
}

// Without StrictFields an unknown field is no error, and GetFieldValue gives an empty variant.
void TGdTreeNode::RequireField(const WideString& FieldName) {
    if (FTree && FTree->StrictFields) throw EGdTree(u"字段" + FieldName + u"不存在");
}

void TGdTreeNode::Assign(const TGdTreeNode& Source) {
    FData = Source.FData;
    // The text goes through SetText, so a node in the tree notifies its row.
    SetText(Source.FText);
}

TGdTreeNode* TGdTreeNode::AddNewChild() { return InsertNode(-1, FTree->CreateNode()); }

TGdTreeNode* TGdTreeNode::InsertNewChild(int Position) { return InsertNode(Position, FTree->CreateNode()); }

TGdTreeNode* TGdTreeNode::InsertNode(int Position, std::unique_ptr<TGdTreeNode> Node) {
    if (!Node) throw EGdTree(u"Node is nil");
    if (Position < -1 || Position > ChildCount()) throw EGdTree(GdTreeChildOutOfBounds(Position));
    if (Position == -1) Position = ChildCount();
    TGdTree& tree = *FTree;
    if (this != tree.Root() && !InTree()) {
        // A node outside the tree gathers a subtree to be inserted later: no rows yet.
        Node->FParent = this;
        Node->FTree = &tree;
        TGdTreeNode* node = Node.get();
        if (!HasChildren() && tree.AutoExpand) FExpanded = true;
        FChildren.insert(FChildren.begin() + Position, std::move(Node));
        return node;
    }
    // A first child goes right after the node; a later one goes after the last row of the previous
    // sibling's subtree. With a node at 4 and children at 5 (subtree 5..6) and 7, position 2 gives
    // flat 8 and position 0 gives 5.
    const int flat = Position == 0 ? FIndex + 1 : FChildren[static_cast<size_t>(Position - 1)]->LastRow() + 1;
    std::vector<TGdTreeNode*> block;
    Node->CollectBlock(block);
    const int count = static_cast<int>(block.size());
    // Listeners hear the whole block's count before anything changes, so one can refuse (the grid
    // refuses rows past its maximum) while the tree is untouched.
    tree.FListeners.NotifyChanging(tree, GdTreeChange::Inserted, flat, count);

    TGdTreeNode* node = Node.get();
    const bool hadChildren = HasChildren();
    node->FParent = this == tree.Root() ? nullptr : this;
    FChildren.insert(FChildren.begin() + Position, std::move(Node));
    if (!hadChildren && tree.AutoExpand) FExpanded = true;
    // A row is shown only when its parent is shown and expanded, all the way down the block.
    for (TGdTreeNode* entry : block) {
        entry->FTree = &tree;
        const TGdTreeNode* parent = entry->ParentOrRoot();
        entry->FVisible = parent->FVisible && parent->FExpanded;
    }
    tree.FNodes.insert(tree.FNodes.begin() + flat, block.begin(), block.end());
    tree.Renumber(flat);
    // Rows are announced one at a time in order, each after the list and indexes already hold the
    // whole block.
    for (int i = 0; i < count; ++i) tree.Notify(GdTreeChange::Inserted, flat + i, 1, 0);
    return node;
}

// The node leaves its parent's children first. Then each row of its subtree, from the last up, is
// announced as Deleting while it still stands at its index, and erased. Delete drops the returned
// owner, freeing the subtree; Detach hands it to the caller.
std::unique_ptr<TGdTreeNode> TGdTreeNode::TakeOut() {
    TGdTree& tree = *FTree;
    TGdTreeNode* parent = ParentOrRoot();
    auto& siblings = parent->FChildren;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    std::unique_ptr<TGdTreeNode> self = std::move(*it);
    siblings.erase(it);
    const int first = FIndex;
    for (int row = LastRow(); row >= first; --row) {
        tree.Notify(GdTreeChange::Deleting, row, 1, 0);
        tree.FNodes.erase(tree.FNodes.begin() + row);
    }
    tree.Renumber(first);
    FIndex = -1;
    // The former parent's check state is recomputed from the children it has left.
    if (tree.CascadeChecks && parent != tree.Root()) parent->RecomputeAncestors();
    return self;
}

void TGdTreeNode::Delete() { TakeOut(); }

std::unique_ptr<TGdTreeNode> TGdTreeNode::Detach() { return TakeOut(); }

void TGdTreeNode::DeleteChildren() {
    if (!HasChildren()) return;
    TGdTree& tree = *FTree;
    const int first = FIndex + 1;
    for (int row = LastRow(); row >= first; --row) {
        tree.Notify(GdTreeChange::Deleting, row, 1, 0);
        tree.FNodes.erase(tree.FNodes.begin() + row);
    }
    FChildren.clear();
    tree.Renumber(first);
    // A parent that was Mixed has no children left to be mixed, so it becomes unchecked.
    if (tree.CascadeChecks && FCheckState == GdCheckState::Mixed) SetChecked(false);
}
