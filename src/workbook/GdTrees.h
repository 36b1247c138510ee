#pragma once

#include "core/GdVariant.h"
#include "platform/GdError.h"
#include "platform/WideString.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class IGdProgress;
class TGdTree;
class TGdTreeNode;

// A failure of a tree operation (a bad index, a missing node, a field a node does not have).
class EGdTree : public EGdError {
public:
    using EGdError::EGdError;
};

// "Index out of Bounds(%d)", the message of a child position out of range.
WideString GdTreeChildOutOfBounds(int Position);

// What a tree tells its listeners. Index is a flat index; rows are reported one at a time.
namespace GdTreeChange {
inline constexpr std::uint8_t Inserted = 0;     // after a row was inserted
inline constexpr std::uint8_t Deleting = 1;     // before a row goes
inline constexpr std::uint8_t Visibility = 2;   // a row's Visible may have changed
inline constexpr std::uint8_t LevelChanged = 3; // a node was promoted or demoted
inline constexpr std::uint8_t Repaint = 4;      // listeners repaint Count rows (never sent by the tree)
inline constexpr std::uint8_t Moving = 6;       // a row moves by Count (signed); Extra 1 down, -1 up
inline constexpr std::uint8_t Moved = 7;        // a move is complete; Index is the node's new row
inline constexpr std::uint8_t Expanding = 8;
inline constexpr std::uint8_t Expanded = 9;     // also sent when expanding failed
inline constexpr std::uint8_t Collapsing = 10;
inline constexpr std::uint8_t Collapsed = 11;   // also sent when collapsing failed
inline constexpr std::uint8_t LoadChildren = 12; // a lazy node is expanded: add its children now
inline constexpr std::uint8_t TextChanged = 13;
inline constexpr std::uint8_t NodeRepaint = 14; // listeners repaint the node (never sent by the tree)
inline constexpr std::uint8_t CheckChanged = 15;
// Every sibling group was reordered at once; TGdTree::ReorderedFrom() gives, for each new flat
// index, the row the node had before. Index 0, Count = the node count.
inline constexpr std::uint8_t Reordered = 16;
} // namespace GdTreeChange

// A view of a tree. TreeChanging comes before a change that moves or adds rows and may refuse it
// by throwing; nothing has changed then.
class IGdTreeListener {
public:
    virtual ~IGdTreeListener() = default;
    virtual void TreeChanged(TGdTree& Tree, std::uint8_t Kind, int Index, int Count, int Extra) = 0;
    virtual void TreeChanging(TGdTree&, std::uint8_t /*Kind*/, int /*Index*/, int /*Count*/) {}
    // The tree is being destroyed: forget it.
    virtual void TreeDestroyed(TGdTree&) {}
};

// The listeners of one tree, each once, called in registration order except the current source
// (the listener whose own change the tree is mirroring).
class TGdTreeListenerManager {
public:
    void AddListener(IGdTreeListener* Listener);
    void RemoveListener(IGdTreeListener* Listener);
    void SetCurrentSource(IGdTreeListener* Listener) { FCurrentSource = Listener; }
    IGdTreeListener* CurrentSource() const { return FCurrentSource; }
    void Notify(TGdTree& Tree, std::uint8_t Kind, int Index, int Count, int Extra);
    void NotifyChanging(TGdTree& Tree, std::uint8_t Kind, int Index, int Count);
    void NotifyDestroyed(TGdTree& Tree);

private:
    // Calls Tell for every listener but the current source. A listener may remove itself while
    // being told, so a copy is walked; the usual few listeners are copied onto the stack, since
    // a notification goes out for every row shown or hidden.
    template <typename TTell>
    void ForEachListener(TTell&& Tell) {
        constexpr std::size_t OnStack = 4;
        const auto tellAll = [&](std::span<IGdTreeListener* const> Listeners) {
            for (IGdTreeListener* listener : Listeners)
                if (listener != FCurrentSource) Tell(listener);
        };
        if (FListeners.size() > OnStack) {
            const std::vector<IGdTreeListener*> copy = FListeners;
            tellAll(copy);
            return;
        }
        std::array<IGdTreeListener*, OnStack> copy{};
        std::copy(FListeners.begin(), FListeners.end(), copy.begin());
        tellAll(std::span(copy.data(), FListeners.size()));
    }

    std::vector<IGdTreeListener*> FListeners;
    IGdTreeListener* FCurrentSource = nullptr;
};

// An object attached to a node; it hears when it is attached and when it is replaced or the node dies.
class IGdTreeNodeData {
public:
    virtual ~IGdTreeNodeData() = default;
    virtual void Attach(TGdTreeNode& Node) = 0;
    virtual void Detach(TGdTreeNode& Node) = 0;
};

// Check states of a node.
namespace GdCheckState {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Unchecked = 1;
inline constexpr std::uint8_t Checked = 2;
inline constexpr std::uint8_t Mixed = 3;
} // namespace GdCheckState

// One node of a tree. A node owns its children; the tree keeps every node in a flat list in
// display order (parent first), and Index is the node's position in that list.
class TGdTreeNode {
public:
    explicit TGdTreeNode(TGdTree* Tree);
    virtual ~TGdTreeNode();
    TGdTreeNode(const TGdTreeNode&) = delete;
    TGdTreeNode& operator=(const TGdTreeNode&) = delete;

    TGdTree* Tree() const { return FTree; }
    int Index() const { return FIndex; }
    TGdTreeNode* Parent() const { return FParent; }
    TGdTreeNode* ParentOrRoot() const;
    int Level() const;
    int SiblingIndex() const;
    int GetRow() const;

    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    bool HasChildren() const { return !FChildren.empty(); }
    TGdTreeNode* GetChild(int Position) const; // nil when out of range
    TGdTreeNode* Children(int Position) const; // raises when out of range
    TGdTreeNode* FirstChild() const { return GetChild(0); }
    TGdTreeNode* LastChild() const { return GetChild(ChildCount() - 1); }
    TGdTreeNode* NextSibling() const;
    TGdTreeNode* PrevSibling() const;
    TGdTreeNode* LastDescendant() const; // nil without children
    // Flat index of the last row of this node's block (its own row without descendants).
    int LastRow() const;

    bool Expanded() const { return FExpanded; }
    bool Visible() const { return FVisible; }
    virtual bool IsExpanded() const { return FExpanded && FVisible; }
    virtual void SetExpanded(bool Value);

    const WideString& Text() const { return FText; }
    void SetText(const WideString& Value);
    std::int32_t Data() const { return FData; }
    void SetData(std::int32_t Value) { FData = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }
    bool LazyChildren() const { return FLazyChildren; }
    void SetLazyChildren(bool Value) { FLazyChildren = Value; }
    virtual int GetTag() const { return FTag; }
    virtual void SetTag(int Value) { FTag = Value; }

    std::uint8_t CheckState() const { return FCheckState; }
    void SetCheckState(std::uint8_t Value);
    void SetChecked(bool Value);
    void ToggleChecked();

    const std::shared_ptr<IGdTreeNodeData>& DataInterface() const { return FDataInterface; }
    void SetDataInterface(std::shared_ptr<IGdTreeNodeData> Value);

    // Field hooks for nodes bound to records; the base node has no fields.
    virtual void GetFieldValue(const WideString& FieldName, TGdVariant& Value);
    virtual void RequireField(const WideString& FieldName);

    // Inserts Node (with its subtree) as child at Position (-1 = at the end).
    TGdTreeNode* InsertNode(int Position, std::unique_ptr<TGdTreeNode> Node);
    TGdTreeNode* AddNewChild();
    TGdTreeNode* InsertNewChild(int Position);

    // Removes the node and its subtree from the tree and frees them.
    virtual void Delete();
    // Removes the node and its subtree from the tree and hands them to the caller, who may insert
    // them again.
    std::unique_ptr<TGdTreeNode> Detach();
    virtual void DeleteChildren();

    virtual bool CanPromote() const { return FParent != nullptr; }
    virtual bool CanDemote() const { return PrevSibling() != nullptr; }
    virtual bool CanMoveUp() const { return SiblingIndex() > 0; }
    virtual bool CanMoveDown() const { return SiblingIndex() < ParentOrRoot()->ChildCount() - 1; }
    virtual bool Promote();
    virtual bool Demote();
    virtual bool MoveUp();
    virtual bool MoveDown();
    void SetLevel(int Value);

    // Copies Data and Text.
    virtual void Assign(const TGdTreeNode& Source);

private:
    friend class TGdTree;
    std::unique_ptr<TGdTreeNode> TakeOut();
    bool InTree() const;
    void CollectBlock(std::vector<TGdTreeNode*>& Out);
    void ShowDescendants();
    void HideDescendants();
    void RecomputeAncestors();
    void Expand();
    void Collapse();
    void CascadeCheck();
    std::uint8_t StateFromChildren() const;

    std::vector<std::unique_ptr<TGdTreeNode>> FChildren;
    int FIndex = -1;
    TGdTree* FTree = nullptr;
    TGdTreeNode* FParent = nullptr;
    bool FExpanded = false;
    bool FVisible = false;
    bool FLazyChildren = false;
    bool FTextPending = false; // Text changed while the tree was updating
    std::int32_t FData = 0;
    WideString FText;
    std::uint8_t FCheckState = GdCheckState::None;
    int FImageIndex = 0;
    std::shared_ptr<IGdTreeNodeData> FDataInterface;
    int FTag = -1;
};

// An ordered tree with a flat list of its nodes in display order (parent first) and row-level
// notifications of every structural change.
class TGdTree {
public:
    using TNodeFactory = std::function<std::unique_ptr<TGdTreeNode>(TGdTree&)>;

    TGdTree();
    explicit TGdTree(TNodeFactory NodeClass, int OrderMode = 0);
    virtual ~TGdTree();
    TGdTree(const TGdTree&) = delete;
    TGdTree& operator=(const TGdTree&) = delete;

    TGdTreeNode* Root() const { return FRoot.get(); }
    int Count() const { return static_cast<int>(FNodes.size()); }
    TGdTreeNode* Nodes(int Index) const; // raises when out of range
    TGdTreeNode* GetNode(int Index) const; // nil when out of range
    bool TryGetNode(int Index, TGdTreeNode*& Node) const;

    virtual std::unique_ptr<TGdTreeNode> CreateNode();
    TGdTreeNode* AddChild(TGdTreeNode* Parent, int Position = -1);
    TGdTreeNode* AddSibling(TGdTreeNode* Node, bool Before);
    void Clear();
    void Assign(const TGdTree& Source);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    bool AutoExpand = true;
    bool CascadeChecks = true;
    bool StrictFields = true;
    int RowOffset = 0;

    TGdTreeListenerManager& Listeners() { return FListeners; }
    virtual void Notify(std::uint8_t Kind, int Index, int Count, int Extra);

    // Orders every sibling group stably by Less (which sees the nodes in their old rows), then
    // reorders the flat list once and sends one Reordered notification. The orders are all found
    // before any node moves, reporting to Progress ("正在排序"): a stop (EGdCancelled) or a failing
    // Less leaves the tree as it was.
    void SortSiblings(const std::function<bool(const TGdTreeNode&, const TGdTreeNode&)>& Less,
                      IGdProgress* Progress = nullptr);
    const std::vector<int>& ReorderedFrom() const { return FReorderedFrom; }

private:
    friend class TGdTreeNode;
    void Renumber(int From, int To = -1);
    void RefreshVisibility(int From, int To);
    void TextChangedWhileUpdating() { FTextPending = true; }
    void SendPendingTexts();

    int FUpdateCount = 0;
    std::vector<TGdTreeNode*> FNodes;
    std::unique_ptr<TGdTreeNode> FRoot;
    TGdTreeListenerManager FListeners;
    TNodeFactory FNodeClass;
    std::vector<int> FReorderedFrom;
    bool FTextPending = false;
};
