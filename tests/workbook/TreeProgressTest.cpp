#include "TreeSheet.h"

#include "support/ProgressChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 30 top-level nodes of 4 children each, their texts in a scrambled order.
void ScrambledOutline(TTreeSheet& S)
{
    for (int top = 0; top < 30; ++top) {
        TGdTreeNode* node = S.Add(nullptr, Utf8ToWide(std::to_string((top * 17) % 30 + 10)).c_str());
        for (int child = 0; child < 4; ++child) S.Add(node, Utf8ToWide(std::to_string((child * 3) % 4 + 10)).c_str());
    }
}

std::vector<WideString> RowTexts(const TTreeSheet& S)
{
    std::vector<WideString> texts;
    for (int row = S.Grid.GetFirstTreeRow(); row < S.Grid.GetRowCount(); ++row) texts.push_back(S.TextOf(row));
    return texts;
}

// The sort reports through the grid's progress, by the cells or by the grid's own comparison.
class TreeSortProgress : public testing::TestWithParam<bool> {
protected:
    static void Prepare(TTreeSheet& S)
    {
        ScrambledOutline(S);
        if (GetParam())
            S.Grid.OnSortRowCompare = [](TGdCustomGrid& Grid, int Row1, int Row2, int Col) {
                return Grid.Cells(Col, Row1).GetAsWideString().compare(Grid.Cells(Col, Row2).GetAsWideString());
            };
    }
};

TEST_P(TreeSortProgress, SortReportsUpToItsAmount)
{
    TTreeSheet s;
    Prepare(s);
    s.Grid.SortColumn(1, true);
    EXPECT_GT(s.Progress.AmountOf(u"正在排序"), 0);
    EXPECT_TRUE(WorkShortOfItsAmount(s.Progress).empty());
    EXPECT_EQ(s.Progress.Depth(), 0);
    EXPECT_EQ(s.TextOf(1), u"10");
    EXPECT_EQ(s.TextOf(2), u"10");
    ExpectRowsMatchTree(s);
}

// Stopped at its first, a middle or its last report, the sort has moved no node and no row.
TEST_P(TreeSortProgress, StoppedSortChangesNothing)
{
    TTreeSheet probe;
    Prepare(probe);
    probe.Grid.SortColumn(1, true);
    const std::int64_t reports = probe.Progress.StepCount();
    ASSERT_GT(reports, 2);
    for (const std::int64_t at : {std::int64_t{1}, reports / 2, reports}) {
        TTreeSheet s;
        Prepare(s);
        const std::vector<WideString> before = RowTexts(s);
        s.Progress.CancelAtStep(at);
        EXPECT_THROW(s.Grid.SortColumn(1, true), EGdCancelled) << at;
        EXPECT_EQ(RowTexts(s), before) << at;
        for (int i = 0; i < s.Tree.Count(); ++i) ASSERT_EQ(s.Tree.Nodes(i)->Index(), i) << at;
        EXPECT_EQ(s.Grid.DataColumn(1).GetSortType(), cstNone) << at;
        EXPECT_EQ(s.Progress.Depth(), 0) << at;
        ExpectRowsMatchTree(s);
    }
}

INSTANTIATE_TEST_SUITE_P(ByCellsOrByEvent, TreeSortProgress, testing::Bool());

// A node whose five children load on its first expand.
struct TLazySheet : TTreeSheet {
    TGdTreeNode* Lazy;
    TLazySheet()
    {
        Add(nullptr, u"A");
        Lazy = Add(nullptr, u"L");
        Add(nullptr, u"B");
        Lazy->SetLazyChildren(true);
        Grid.OnLoadChildren = [](TGdCustomTreeGrid& Sender, TGdTreeNode& Node) {
            for (int i = 0; i < 5; ++i) Sender.GetTree().AddChild(&Node)->SetText(u"child");
        };
    }
};

TEST(TreeLoadProgress, LoadCountsTheNodesItAdds)
{
    TLazySheet s;
    s.Lazy->SetExpanded(true);
    EXPECT_EQ(s.Lazy->ChildCount(), 5);
    EXPECT_EQ(CaptionsBegun(s.Progress), std::vector<std::string>{"正在加载子节点"});
    EXPECT_EQ(s.Progress.LastDoneOf(u"正在加载子节点"), 5);
    EXPECT_EQ(s.Progress.Depth(), 0);
    ExpectRowsMatchTree(s);
}

// A stop refuses the next node and takes back the ones loaded: the node is closed and loads again
// when next expanded.
TEST(TreeLoadProgress, StoppedLoadLeavesTheNodeToLoadAgain)
{
    for (const std::int64_t at : {1, 3, 5}) {
        TLazySheet s;
        const int rows = s.Grid.GetRowCount();
        s.Progress.CancelAtStep(at);
        EXPECT_THROW(s.Lazy->SetExpanded(true), EGdCancelled) << at;
        EXPECT_FALSE(s.Lazy->HasChildren()) << at;
        EXPECT_FALSE(s.Lazy->IsExpanded()) << at;
        EXPECT_TRUE(s.Lazy->LazyChildren()) << at;
        EXPECT_EQ(s.Grid.GetRowCount(), rows) << at;
        EXPECT_EQ(s.Progress.Depth(), 0) << at;
        ExpectRowsMatchTree(s);

        s.Progress.CancelAtStep(0);
        s.Lazy->SetExpanded(true);
        EXPECT_EQ(s.Lazy->ChildCount(), 5) << at;
        EXPECT_TRUE(s.Lazy->IsExpanded()) << at;
        ExpectRowsMatchTree(s);
    }
}

} // namespace
