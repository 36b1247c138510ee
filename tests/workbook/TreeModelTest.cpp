/*
 * Tests the tree model on its own. A recording listener logs every change as a (kind, index,
 * count, extra) tuple, so table cases can compare exact notification sequences, with indices given
 * as flat preorder positions. Further tests check structure after promote, demote, collapse,
 * detach and reinsert, as well as Assign, exact error messages, listeners refusing changes, a very
 * deep chain, destruction notices and attach/detach calls on node data.
 */
#include "workbook/GdTrees.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TChange = std::tuple<int, int, int, int>; // kind, index, count, extra

// Only TreeChanged is overridden. The other listener callbacks keep the base class behaviour.
class TRecordingListener : public IGdTreeListener {
public:
    std::vector<TChange> Changes;
    void TreeChanged(TGdTree&, std::uint8_t Kind, int Index, int Count, int Extra) override {
        Changes.emplace_back(Kind, Index, Count, Extra);
    }
};

struct TNotificationCase {
    const char* Name;
    std::function<void(TGdTree&)> Setup;
    std::function<void(TGdTree&)> Action;
    std::vector<TChange> Expected;
};

// Position counts among the root's children only, unlike Tree.Nodes, which indexes every node in
// preorder.
TGdTreeNode* Top(TGdTree& Tree, int Position) { return Tree.Root()->Children(Position); }

// A: two children; B: a leaf.
void ParentWithTwoChildren(TGdTree& Tree) {
    // A takes index 0 and its children 1 and 2. No node B is added here.
    TGdTreeNode* a = Tree.AddChild(nullptr);
    Tree.AddChild(a);
    Tree.AddChild(a);
}

// The leaf takes index 0, A index 1, and A's children 2 and 3.
void LeafThenParent(TGdTree& Tree) {
    Tree.AddChild(nullptr);
    ParentWithTwoChildren(Tree);
}

TEST(TreeModelTest, NotificationsOfEachOperation) {
    // In these expectations each added node yields kind 0 with its own index, and deletions yield
    // kind 1 from the highest index down. A collapse brackets one kind-2 entry per child between
    // kinds 10 and 11, and an expand does the same between 8 and 9.
    const std::vector<TNotificationCase> cases = {
        {"two children of a new node", [](TGdTree&) {}, ParentWithTwoChildren, {{0, 0, 1, 0}, {0, 1, 1, 0}, {0, 2, 1, 0}}},
        {"collapse", ParentWithTwoChildren, [](TGdTree& t) { Top(t, 0)->SetExpanded(false); },
         {{10, 0, 1, 0}, {2, 1, 1, 0}, {2, 2, 1, 0}, {11, 0, 1, 0}}},
        {"collapse a leaf", [](TGdTree& t) { t.AddChild(nullptr); }, [](TGdTree& t) { Top(t, 0)->SetExpanded(false); }, {}},
        {"expand again", [](TGdTree& t) { ParentWithTwoChildren(t); Top(t, 0)->SetExpanded(false); },
         [](TGdTree& t) { Top(t, 0)->SetExpanded(true); }, {{8, 0, 1, 0}, {2, 1, 1, 0}, {2, 2, 1, 0}, {9, 0, 1, 0}}},
        {"demote the second top-level node", [](TGdTree& t) { t.AddChild(nullptr); t.AddChild(nullptr); },
         [](TGdTree& t) { Top(t, 1)->Demote(); }, {{8, 0, 1, 0}, {9, 0, 1, 0}, {3, 1, 1, 0}}},
        {"move a parent up past a leaf", LeafThenParent, [](TGdTree& t) { Top(t, 1)->MoveUp(); },
         {{6, 1, -1, -1}, {6, 2, -1, -1}, {6, 3, -1, -1}, {2, 0, 1, 0}, {2, 1, 1, 0}, {2, 2, 1, 0}, {2, 3, 1, 0}, {7, 0, 1, 1}}},
        {"move a leaf down past a parent", LeafThenParent, [](TGdTree& t) { Top(t, 0)->MoveDown(); },
         {{6, 0, 3, 1}, {2, 0, 1, 0}, {2, 1, 1, 0}, {2, 2, 1, 0}, {2, 3, 1, 0}, {7, 3, 1, 1}}},
        {"delete a parent", ParentWithTwoChildren, [](TGdTree& t) { Top(t, 0)->Delete(); }, {{1, 2, 1, 0}, {1, 1, 1, 0}, {1, 0, 1, 0}}},
        {"delete the children", ParentWithTwoChildren, [](TGdTree& t) { Top(t, 0)->DeleteChildren(); }, {{1, 2, 1, 0}, {1, 1, 1, 0}}},
        {"check a parent", ParentWithTwoChildren, [](TGdTree& t) { Top(t, 0)->SetChecked(true); },
         {{15, 0, 1, 0}, {15, 1, 1, 0}, {15, 2, 1, 0}}},
        {"uncheck one child of a checked parent", [](TGdTree& t) { ParentWithTwoChildren(t); Top(t, 0)->SetChecked(true); },
         [](TGdTree& t) { Top(t, 0)->Children(0)->SetChecked(false); }, {{15, 1, 1, 0}, {15, 0, 1, 0}}},
        {"expand a lazy node", [](TGdTree& t) { t.AddChild(nullptr)->SetLazyChildren(true); },
         [](TGdTree& t) { Top(t, 0)->SetExpanded(true); }, {{8, 0, 1, 0}, {12, 0, 1, 0}, {9, 0, 1, 0}}},
        {"text", [](TGdTree& t) { t.AddChild(nullptr); }, [](TGdTree& t) { Top(t, 0)->SetText(u"x"); }, {{13, 0, 1, 0}}},
        {"text while updating arrives at the end",
         [](TGdTree& t) { t.AddChild(nullptr); t.AddChild(nullptr); },
         [](TGdTree& t) {
             // Updates nest. The text change is held back until the outer EndUpdate, and only then
             // is the single kind-13 entry sent.
             t.BeginUpdate();
             Top(t, 1)->SetText(u"x");
             t.BeginUpdate();
             t.EndUpdate();
             EXPECT_TRUE(t.IsUpdating());
             t.EndUpdate();
         },
         {{13, 1, 1, 0}}},
        {"promote the first of three children",
         [](TGdTree& t) { ParentWithTwoChildren(t); t.AddChild(Top(t, 0)); },
         [](TGdTree& t) { Top(t, 0)->Children(0)->Promote(); }, {{3, 1, 1, 0}}},
    };
    // The listener is added after Setup, so only the Action's notifications are recorded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGdTree tree;
        c.Setup(tree);
        TRecordingListener listener;
        tree.Listeners().AddListener(&listener);
        c.Action(tree);
        EXPECT_EQ(listener.Changes, c.Expected);
        tree.Listeners().RemoveListener(&listener);
    }
}

TEST(TreeModelTest, StructureAfterTheEdgeOperations) {
    TGdTree tree;
    ParentWithTwoChildren(tree);
    TGdTreeNode* a = Top(tree, 0);
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(tree.Nodes(2)->Index(), 2);
    // Collapsing A hides its children while A stays visible.
    a->SetExpanded(false);
    EXPECT_FALSE(a->IsExpanded());
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(tree.Nodes(1)->Visible());

    // Promoting the first of three children gives it the other two.
    TGdTree three;
    ParentWithTwoChildren(three);
    three.AddChild(Top(three, 0));
    TGdTreeNode* first = Top(three, 0)->Children(0);
    // The first of three children moves to top level right after A, at position 1. It takes its
    // two following siblings as children, so A ends up empty.
    ASSERT_TRUE(first->Promote());
    EXPECT_EQ(first->ChildCount(), 2);
    EXPECT_EQ(first->Level(), 0);
    EXPECT_EQ(Top(three, 0)->ChildCount(), 0);
    EXPECT_EQ(first->Index(), 1);
    EXPECT_TRUE(first->Expanded()); // gained its first children
    // At level 0 there is nothing above to promote to, so the call returns false.
    EXPECT_FALSE(first->Promote());

    // Checking cascades down and mixes up.
    Top(three, 1)->SetChecked(true);
    first->Children(0)->SetChecked(false);
    EXPECT_EQ(first->CheckState(), GdCheckState::Mixed);
    EXPECT_EQ(first->Children(1)->CheckState(), GdCheckState::Checked);
}

TEST(TreeModelTest, ChildrenOfACollapsedParentAreHidden) {
    TGdTree tree;
    TGdTreeNode* a = tree.AddChild(nullptr);
    tree.AddChild(a);
    a->SetExpanded(false);
    // CreateNode returns a node outside the tree. InsertNode takes ownership and returns the
    // node's address inside the tree.
    std::unique_ptr<TGdTreeNode> sub = tree.CreateNode();
    sub->InsertNewChild(0);
    // The inserted node and its own child both start hidden, because their new parent is
    // collapsed.
    TGdTreeNode* inserted = a->InsertNode(0, std::move(sub));
    EXPECT_FALSE(inserted->Visible());
    EXPECT_FALSE(inserted->Children(0)->Visible());
    a->SetExpanded(true);
    EXPECT_TRUE(inserted->Visible());
    EXPECT_TRUE(inserted->Children(0)->Visible());
}

TEST(TreeModelTest, PromotedNodeKeepsItsCollapsedStateForTheSiblingsItTakes) {
    TGdTree tree;
    TGdTreeNode* a = tree.AddChild(nullptr);
    TGdTreeNode* b = tree.AddChild(a);
    tree.AddChild(b);
    tree.AddChild(a);
    b->SetExpanded(false);
    // b already had one child and takes A's second child as well. Because b is still collapsed,
    // the node it took is hidden.
    ASSERT_TRUE(b->Promote());
    EXPECT_EQ(b->ChildCount(), 2);
    EXPECT_FALSE(b->Children(1)->Visible());
}

TEST(TreeModelTest, DetachedSubtreeGoesBackWhole) {
    TGdTree tree;
    ParentWithTwoChildren(tree);
    tree.AddChild(nullptr)->SetText(u"B");
    // Detaching removes A and both children: 4 nodes become 1, and B becomes index 0.
    std::unique_ptr<TGdTreeNode> a = Top(tree, 0)->Detach();
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(Top(tree, 0)->Index(), 0);
    // Index -1 appends A at the end, so B stays at 0, A becomes 1 and its children 2 and 3.
    tree.Root()->InsertNode(-1, std::move(a));
    EXPECT_EQ(tree.Count(), 4);
    EXPECT_EQ(tree.Nodes(3)->Index(), 3);
    EXPECT_EQ(tree.Nodes(3)->Parent(), tree.Nodes(1));
}

TEST(TreeModelTest, AssignCopiesShapeTextsAndData) {
    TGdTree source;
    ParentWithTwoChildren(source);
    Top(source, 0)->SetText(u"P");
    Top(source, 0)->SetData(7);
    Top(source, 0)->Children(1)->SetText(u"C");
    TGdTree copy;
    copy.AddChild(nullptr);
    TRecordingListener listener;
    copy.Listeners().AddListener(&listener);
    // The copy's single existing node is replaced by source's 3 nodes, with the same parent links,
    // texts and data.
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Nodes(0)->Text(), u"P");
    EXPECT_EQ(copy.Nodes(0)->Data(), 7);
    EXPECT_EQ(copy.Nodes(2)->Text(), u"C");
    EXPECT_EQ(copy.Nodes(2)->Parent(), copy.Nodes(0));
    // The texts set meanwhile reach the listeners once the update ends.
    EXPECT_EQ(listener.Changes.back(), TChange(13, 2, 1, 0));
    copy.Listeners().RemoveListener(&listener);
}

TEST(TreeModelTest, BadInputIsRefusedWithItsMessage) {
    TGdTree tree;
    tree.AddChild(nullptr);
    // The lambda returns the EGdTree message, or "no error" when the call does not throw.
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EGdTree& e) {
            return e.Message();
        }
        return WideString(u"no error");
    };
    EXPECT_EQ(message([&] { tree.Nodes(1); }), u"Index out of Bounds (1)");
    EXPECT_EQ(message([&] { tree.Nodes(-1); }), u"Index out of Bounds (-1)");
    // The messages are compared exactly, including whether a space precedes the bracket.
    EXPECT_EQ(message([&] { tree.Root()->Children(3); }), u"Index out of Bounds(3)");
    EXPECT_EQ(message([&] { tree.Root()->InsertNode(0, nullptr); }), u"Node is nil");
    EXPECT_EQ(message([&] { tree.Root()->InsertNewChild(5); }), u"Index out of Bounds(5)");
    EXPECT_EQ(message([] { TGdTree(nullptr, 1); }), u"树只支持父节点在前的顺序");
    TGdVariant value;
    EXPECT_EQ(message([&] { tree.Nodes(0)->GetFieldValue(u"Name", value); }), u"字段Name不存在");
    tree.StrictFields = false;
    // With StrictFields off, an unknown field is not an error and the value is left empty.
    EXPECT_EQ(message([&] { tree.Nodes(0)->GetFieldValue(u"Name", value); }), u"no error");
    EXPECT_TRUE(value.IsEmptyOrNull());
    // GetNode returns null for an out-of-range index, where Nodes throws.
    EXPECT_EQ(tree.GetNode(1), nullptr);
}

TEST(TreeModelTest, ListenerCanRefuseAChangeBeforeAnythingChanges) {
    struct TRefusing : TRecordingListener {
        // TreeChanging throws before every change, so each call below must fail with nothing
        // changed and no TreeChanged recorded.
        void TreeChanging(TGdTree&, std::uint8_t, int, int) override { throw EGdTree(u"no"); }
    } listener;
    TGdTree tree;
    LeafThenParent(tree);
    tree.Listeners().AddListener(&listener);
    TGdTreeNode* parent = Top(tree, 1);
    EXPECT_THROW(parent->MoveUp(), EGdTree);
    EXPECT_THROW(Top(tree, 0)->MoveDown(), EGdTree);
    EXPECT_THROW(tree.AddChild(parent), EGdTree);
    EXPECT_THROW(tree.SortSiblings([](const TGdTreeNode&, const TGdTreeNode&) { return false; }), EGdTree);
    EXPECT_EQ(parent->Index(), 1);
    EXPECT_EQ(Top(tree, 1), parent);
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(tree.Count(), 4);
    EXPECT_TRUE(listener.Changes.empty());
    tree.Listeners().RemoveListener(&listener);
}

TEST(TreeModelTest, DeepTreeNeedsNoDeepStack) {
    auto tree = std::make_unique<TGdTree>();
    TGdTreeNode* node = nullptr;
    // Each node is the only child of the one before, so the chain is 100000 levels deep.
    // LastDescendant, collapse, cascading the check and the final reset all walk the whole chain,
    // which recursion at this depth could overflow the stack.
    for (int i = 0; i < 100000; ++i) node = tree->AddChild(node);
    EXPECT_EQ(tree->Nodes(0)->LastDescendant(), node);
    tree->Nodes(0)->SetExpanded(false);
    tree->Nodes(0)->SetChecked(true);
    EXPECT_EQ(node->CheckState(), GdCheckState::Checked);
    tree.reset();
}

TEST(TreeModelTest, DestroyedTreeTellsItsListeners) {
    struct TWatcher : IGdTreeListener {
        TGdTree* Gone = nullptr;
        void TreeChanged(TGdTree&, std::uint8_t, int, int, int) override {}
        // Only the tree's address is kept; the watcher never dereferences it after destruction.
        void TreeDestroyed(TGdTree& Tree) override { Gone = &Tree; }
    } watcher;
    auto tree = std::make_unique<TGdTree>();
    TGdTree* address = tree.get();
    tree->Listeners().AddListener(&watcher);
    tree.reset();
    EXPECT_EQ(watcher.Gone, address);
}

TEST(TreeModelTest, DataInterfaceHearsAttachAndDetach) {
    struct TData : IGdTreeNodeData {
        std::vector<std::string>* Log;
        explicit TData(std::vector<std::string>* L) : Log(L) {}
        void Attach(TGdTreeNode&) override { Log->push_back("attach"); }
        void Detach(TGdTreeNode&) override { Log->push_back("detach"); }
    };
    std::vector<std::string> log;
    {
        TGdTree tree;
        TGdTreeNode* node = tree.AddChild(nullptr);
        node->SetDataInterface(std::make_shared<TData>(&log));
        node->SetDataInterface(std::make_shared<TData>(&log));
    }
    // The first interface is detached before the second one is attached, and destroying the tree
    // detaches the second.
    EXPECT_EQ(log, (std::vector<std::string>{"attach", "detach", "attach", "detach"}));
}

TEST(TreeModelTest, SetLevelDemotesAndPromotesUntilRefused) {
    TGdTree tree;
    for (int i = 0; i < 4; ++i) tree.AddChild(nullptr);
    TGdTreeNode* last = Top(tree, 3);
    // SetLevel demotes one level at a time. After becoming the third node's only child, the node
    // has no previous sibling, so it stops at level 1.
    last->SetLevel(5); // the only child of the third node has no previous sibling
    EXPECT_EQ(last->Level(), 1);
    EXPECT_EQ(last->Parent(), Top(tree, 2));
    // Promotion stops at level 0 and places the node back after the third top-level node.
    last->SetLevel(-4);
    EXPECT_EQ(last->Level(), 0);
    EXPECT_EQ(Top(tree, 3), last);
}

} // namespace
