#pragma once

#include "history/GdGridUnRedo.h"
#include "platform/headless/FakeWindowHost.h"
#include "platform/headless/RecordingProgress.h"
#include "platform/headless/ScriptedPrompts.h"
#include "support/TestGrid.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/GdTreeGrid.h"
#include "workbook/VelaSheet.h"

#include <gtest/gtest.h>

#include <memory>

// A tree grid as an application makes it, in a 600 x 400 window, its tree column 1 and rows
// starting with no nodes; its long work reports to a recording progress.
struct TTreeSheet {
    TScriptedPrompts Prompts;
    TVelaGridCommandHistory History;
    TRecordingProgress Progress;
    TGdFormulaCalcGraph Graph;
    const std::unique_ptr<TGdTreeGrid> Owned =
        MakeTreeGrid(Graph, {.Prompts = &Prompts, .History = &History, .TextMetrics = &TestTextMetrics(), .Progress = &Progress});
    TGdTreeGrid& Grid = *Owned;
    TGdFakeWindowHost Host{Grid, {600, 400}};
    TGdTree& Tree = Grid.GetTree();

    TTreeSheet()
    {
        Grid.SetColCount(4);
        Grid.SetRowCount(Grid.GetFixedRowCount());
    }
    TGdTreeNode* Add(TGdTreeNode* Parent, const char16_t* Text)
    {
        TGdTreeNode* node = Tree.AddChild(Parent);
        node->SetText(Text);
        return node;
    }
    WideString TextOf(int Row) const
    {
        const TGdCell* cell = Grid.FindCell(1, Row);
        return cell ? cell->GetAsWideString() : WideString();
    }
    void Press(TVirtualKey Key, TShiftState Shift = {})
    {
        Grid.KeyDown(Key, Shift);
        Grid.KeyUp(Key, Shift);
    }
    void SelectRow(int Row) { Grid.GetSelection().SetCurrent({1, Row}); }
};

// The grid's rows, texts and hidden rows are those of the tree.
inline void ExpectRowsMatchTree(TTreeSheet& S)
{
    ASSERT_EQ(S.Grid.GetRowCount(), S.Grid.GetFirstTreeRow() + S.Tree.Count());
    for (int i = 0; i < S.Tree.Count(); ++i) {
        const TGdTreeNode* node = S.Tree.Nodes(i);
        const int row = S.Grid.GetFirstTreeRow() + i;
        ASSERT_EQ(S.Grid.GetRowVisible(row), node->Visible()) << "row " << row;
        ASSERT_EQ(S.TextOf(row), node->Text()) << "row " << row;
    }
}
