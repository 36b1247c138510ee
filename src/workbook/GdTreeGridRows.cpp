// The tree grid's row operations: inside the tree's rows they become tree operations; rows above
// the tree move the first tree row.
#include "workbook/GdTreeGrid.h"

#include <algorithm>

void TGdCustomTreeGrid::InsertRows(int Index, int Count)
{
    if (FTreeColumn < 0 || Index < FFirstTreeRow || Index > FFirstTreeRow + FTree->Count()) {
        TGdCustomDataGrid::InsertRows(Index, Count);
        return;
    }
    if (Count <= 0) return;
    // Before a node the new ones become its siblings; just past the last row they are appended
    // as the last top-level nodes.
    const TGdTreeNode* node = FindNodeOfRow(Index);
    TGdTreeNode* parent = node ? node->ParentOrRoot() : FTree->Root();
    const int position = node ? node->SiblingIndex() : parent->ChildCount();
    for (int i = 0; i < Count; ++i) FTree->AddChild(parent, position + i);
}

void TGdCustomTreeGrid::DeleteRows(int Index, int Count)
{
    if (Count <= 0) return;
    // The part above the tree goes as plain rows; the first tree row then moves up to Index.
    if (Index < FFirstTreeRow) {
        const int plain = std::min(Count, FFirstTreeRow - Index);
        TGdCustomDataGrid::DeleteRows(Index, plain);
        Count -= plain;
        if (Count <= 0) return;
        Index = FFirstTreeRow;
    }
    const int first = Index - FFirstTreeRow;
    if (first >= FTree->Count()) {
        TGdCustomDataGrid::DeleteRows(Index, Count);
        return;
    }
    // Last first: a node's row stays where it was while the rows after it go.
    for (int i = std::min(first + Count - 1, FTree->Count() - 1); i >= first; --i)
        if (TGdTreeNode* node = FTree->GetNode(i)) node->Delete();
    GetSelection().Validate(true);
}

void TGdCustomTreeGrid::LinesShifted(TGdCustomGrid&, TGdGridAxis Axis, int Index, int Delta)
{
    if (Axis != TGdGridAxis::gaRows || FMirroring || Index >= FFirstTreeRow) return;
    FFirstTreeRow = std::max({FFirstTreeRow + Delta, Index, GetFixedRowCount()});
    FTree->RowOffset = FFirstTreeRow;
    InvalidateGrid();
}

// A new row count: the tree gets top-level nodes for new rows and loses the nodes of rows that
// went, without any row changing again.
void TGdCustomTreeGrid::LineCountChanged(TGdGridAxis Axis, int OldCount, int NewCount)
{
    if (Axis == TGdGridAxis::gaRows && !FMirroring && !FMuted) {
        const int wanted = std::max(0, NewCount - FFirstTreeRow);
        ++FMuted;
        try {
            // The last node in the list never has children.
            while (FTree->Count() > wanted) FTree->Nodes(FTree->Count() - 1)->Delete();
            while (FTree->Count() < wanted) FTree->AddChild(nullptr);
        } catch (...) {
            --FMuted;
            throw;
        }
        --FMuted;
    }
    TGdCustomDataGrid::LineCountChanged(Axis, OldCount, NewCount);
}
