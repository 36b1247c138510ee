/*
 * Drives a TGdTree through random operations from fixed seeds, and after each one checks that its
 * flat node list is the tree's depth-first order with matching indexes, that visibility follows
 * expanded ancestors, and that check states spread down and roll up. A second test sorts a small
 * fixed tree and checks that equal keys keep their order and that the reported old positions move
 * each subtree whole.
 */
#include "workbook/GdTrees.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Checks what must hold after every operation: each Index is the list position, rows are parent
// first, and Visible means every ancestor is expanded and shown.
void ExpectConsistent(const TGdTree& Tree) {
    // Builds the expected row order as a preorder walk; children are pushed last to first so the
    // first child is popped first.
    std::vector<TGdTreeNode*> expected;
    std::vector<TGdTreeNode*> stack;
    for (int i = Tree.Root()->ChildCount() - 1; i >= 0; --i) stack.push_back(Tree.Root()->Children(i));
    while (!stack.empty()) {
        TGdTreeNode* node = stack.back();
        stack.pop_back();
        expected.push_back(node);
        for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(node->Children(i));
    }
    // A node still listed after leaving the tree, or reachable but never listed, makes the counts
    // differ.
    ASSERT_EQ(static_cast<int>(expected.size()), Tree.Count());
    for (int i = 0; i < Tree.Count(); ++i) {
        const TGdTreeNode* node = Tree.Nodes(i);
        ASSERT_EQ(node, expected[static_cast<size_t>(i)]) << "row " << i;
        ASSERT_EQ(node->Index(), i);
        bool shown = true;
        for (const TGdTreeNode* p = node->Parent(); p; p = p->Parent()) shown = shown && p->Expanded();
        ASSERT_EQ(node->Visible(), shown) << "row " << i;
    }
}

// Rows Index+1 through LastRow are the node's descendants, which must all carry its state; each
// ancestor must then equal the state folded from its children.
void ExpectChecksCascaded(const TGdTreeNode& Node) {
    for (int row = Node.Index() + 1; row <= Node.LastRow(); ++row)
        ASSERT_EQ(Node.Tree()->Nodes(row)->CheckState(), Node.CheckState());
    for (const TGdTreeNode* p = Node.Parent(); p; p = p->Parent()) {
        bool checked = false, unchecked = false, mixed = false;
        for (int i = 0; i < p->ChildCount(); ++i) {
            const auto state = p->Children(i)->CheckState();
            checked |= state == GdCheckState::Checked;
            unchecked |= state == GdCheckState::Unchecked;
            mixed |= state == GdCheckState::Mixed;
        }
        // Mixed wins if any child is mixed or both checked and unchecked appear; otherwise the one
        // state seen, and None when no child is checked, unchecked or mixed.
        const auto expected = mixed || (checked && unchecked) ? GdCheckState::Mixed
                              : checked                       ? GdCheckState::Checked
                              : unchecked                     ? GdCheckState::Unchecked
                                                              : GdCheckState::None;
        ASSERT_EQ(p->CheckState(), expected);
    }
}

TEST(TreePropertyTest, RandomOperationsKeepTheTreeConsistent) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        TGdTree tree;
        for (int step = 0; step < 400; ++step) {
            // An empty tree gives no node, so operation 0 runs and adds one.
            TGdTreeNode* node = tree.Count() ? tree.Nodes(pick(tree.Count())) : nullptr;
            const int operation = node ? pick(13) : 0;
            switch (operation) {
            case 0: {
                TGdTreeNode* parent = node && pick(3) ? node : tree.Root();
                tree.AddChild(parent, pick(parent->ChildCount() + 2) - 1);
                break;
            }
            case 1:
                // Deleting only one time in four lets the tree keep growing over the 400 steps.
                if (pick(4) == 0) node->Delete();
                break;
            case 2: node->SetExpanded(!node->Expanded()); break;
            case 3: node->Promote(); break;
            case 4: node->Demote(); break;
            case 5: node->MoveUp(); break;
            case 6: node->MoveDown(); break;
            case 7:
                node->SetChecked(pick(2) == 0);
                ExpectChecksCascaded(*node);
                break;
            case 8:
                node->ToggleChecked();
                ExpectChecksCascaded(*node);
                break;
            case 9: node->SetLevel(pick(4)); break;
            case 10: {
                std::unique_ptr<TGdTreeNode> block = node->Detach();
                // If detaching emptied the tree, the block goes back under Root.
                TGdTreeNode* parent = tree.Count() ? tree.Nodes(pick(tree.Count())) : tree.Root();
                parent->InsertNode(-1, std::move(block));
                break;
            }
            case 11: tree.SortSiblings([](const TGdTreeNode& a, const TGdTreeNode& b) { return a.Data() < b.Data(); }); break;
            default: node->SetData(pick(5)); break;
            }
            ExpectConsistent(tree);
            // An ASSERT inside a helper only leaves that helper, so the loop stops here rather
            // than running more steps on a broken tree.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(TreePropertyTest, SortIsStableWithinEachSiblingGroup) {
    TGdTree tree;
    const int keys[] = {3, 1, 3, 2, 1};
    for (int key : keys) {
        TGdTreeNode* node = tree.AddChild(nullptr);
        node->SetData(key);
        // Count includes the children added so far, so the top nodes get b, d, f, h, j for keys 3,
        // 1, 3, 2, 1.
        node->SetText(std::u16string(1, static_cast<char16_t>(u'a' + tree.Count())));
        tree.AddChild(node)->SetData(-key);
    }
    tree.SortSiblings([](const TGdTreeNode& a, const TGdTreeNode& b) { return a.Data() < b.Data(); });
    WideString order;
    for (int i = 0; i < tree.Root()->ChildCount(); ++i) order += tree.Root()->Children(i)->Text();
    EXPECT_EQ(order, u"djhbf"); // keys 1,1,2,3,3 keeping their first order
    ExpectConsistent(tree);
    const std::vector<int> from = tree.ReorderedFrom();
    // Each entry is a new row's old row: d with its child came from rows 2 and 3, j from 8 and 9,
    // h from 6 and 7, then b and f.
    EXPECT_EQ(from, (std::vector<int>{2, 3, 8, 9, 6, 7, 0, 1, 4, 5}));
    // Row 1 is d's child, which moved with it and holds -1.
    EXPECT_EQ(tree.Nodes(1)->Data(), -1);
}

} // namespace
