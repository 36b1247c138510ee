// The tree grid: its settings, the tree it shows, and the row operations that mirror the tree.
#include "workbook/GdTreeGrid.h"

#include "grid/model/GdGridRange.h"
#include "platform/GdProgress.h"
#include "workbook/GdTreeCell.h"

#include <algorithm>
#include <utility>

TGdTreeGridRow::TGdTreeGridRow(TGxGridRow& Row, std::function<void()> OnStyleChange, TGdCustomTreeGrid& Grid)
    : TGdGridRow(Row, std::move(OnStyleChange)), FGrid(Grid)
{
}

int TGdTreeGridRow::GetLevel() const
{
    // NodeOfRow may create nodes for rows that have none yet, and a row above the tree has level
    // -1.
    const TGdTreeNode* node = FGrid.NodeOfRow(GetRowIndex());
    return node ? node->Level() : -1;
}

void TGdTreeGridRow::SetLevel(int Value)
{
    if (TGdTreeNode* node = FGrid.NodeOfRow(GetRowIndex())) node->SetLevel(Value);
}

TGdCustomTreeGrid::TGdCustomTreeGrid(const TFormulaHostFactory& MakeFormulaHost) : TGdCustomDataGrid(MakeFormulaHost)
{
    FOwnTree.Listeners().AddListener(this);
    FOwnTree.CascadeChecks = true;
    // The tree column defaults to the first non-fixed column.
    FTreeColumn = GetFixedColCount();
    ApplyTreeCellClass();
    SetOptions(GetOptions().Include(goShowTreeLine));
    SetOptionsEx(GetOptionsEx().Include(goxSupportFormula).Include(goxAutoCalculate));
    FFirstTreeRow = GetFixedRowCount();
    // RowOffset places tree node 0 at FFirstTreeRow, so node rows and grid rows stay in step.
    FOwnTree.RowOffset = FFirstTreeRow;
    AddLineListener(*this);
    // The rows the grid starts with get their nodes.
    LineCountChanged(TGdGridAxis::gaRows, GetRowCount(), GetRowCount());
}

TGdCustomTreeGrid::~TGdCustomTreeGrid()
{
    RemoveLineListener(*this);
    // The listener is removed from both the shown tree and the own tree.
    FTree->Listeners().RemoveListener(this);
    FOwnTree.Listeners().RemoveListener(this);
}

std::unique_ptr<TGdGridRow> TGdCustomTreeGrid::CreateRowData(TGxGridRow& Row)
{
    // A row's style change repaints that row across every column.
    return std::make_unique<TGdTreeGridRow>(
        Row, [this, &Row] { InvalidateCells({0, Row.GetIndex(), GetColCount() - 1, Row.GetIndex()}); }, *this);
}

void TGdCustomTreeGrid::SetTreeColumn(int Col)
{
    if (Col == FTreeColumn) return;
    // The old column gets its default cell class back before the tree cells move.
    if (FTreeColumn >= 0) ClearColumnCellClass(FTreeColumn);
    FTreeColumn = Col;
    ApplyTreeCellClass();
    InvalidateGrid();
}

void TGdCustomTreeGrid::SetTreeCellClass(const TGdCellClass* Class)
{
    FTreeCellClass = Class;
    ApplyTreeCellClass();
}

void TGdCustomTreeGrid::ApplyTreeCellClass()
{
    // Without a custom class, the tree column uses TGdTreeCell.
    if (FTreeColumn >= 0) SetColumnCellClass(FTreeColumn, FTreeCellClass ? FTreeCellClass : &CellClassOf<TGdTreeCell>());
}

void TGdCustomTreeGrid::SetTreeOptions(std::uint8_t Value)
{
    FTreeOptions = Value;
    InvalidateGrid();
}

void TGdCustomTreeGrid::SetShowCheckBoxes(bool Value)
{
    FShowCheckBoxes = Value;
    InvalidateGrid();
}

void TGdCustomTreeGrid::SetIndentation(int Value)
{
    FIndentation = std::max(Value, 0);
    InvalidateGrid();
}

void TGdCustomTreeGrid::SetNodeImages(const std::vector<TGdPicture>* Images)
{
    FNodeImages = Images;
    InvalidateGrid();
}

void TGdCustomTreeGrid::SetFirstTreeRow(int Row)
{
    // A row inside the fixed area cannot become the first tree row.
    if (Row == FFirstTreeRow || Row < GetFixedRowCount()) return;
    FFirstTreeRow = Row;
    FTree->RowOffset = Row;
    InvalidateGrid();
}

int TGdCustomTreeGrid::OutlineLevel(const TGdTreeNode& Node) const
{
    // HideRootLevel draws every node one level lower, which makes top nodes -1.
    return Node.Level() - ((FTreeOptions & GdTreeOption::HideRootLevel) ? 1 : 0);
}

TGdTreeNode* TGdCustomTreeGrid::FindNodeOfRow(int Row) const { return FTree->GetNode(Row - FFirstTreeRow); }

TGdTreeNode* TGdCustomTreeGrid::NodeOfRow(int Row)
{
    if (Row < FFirstTreeRow) return nullptr;
    // Grid rows that have no node yet get empty top-level nodes appended. FMuted makes
    // TreeChanging and TreeChanged ignore these inserts, because the rows already exist, and the
    // counter is lowered again on a throw before rethrowing.
    if (Row < GetRowCount() && Row - FFirstTreeRow >= FTree->Count()) {
        ++FMuted;
        try {
            while (FTree->Count() <= Row - FFirstTreeRow) FTree->AddChild(nullptr);
        } catch (...) {
            --FMuted;
            throw;
        }
        --FMuted;
    }
    return FindNodeOfRow(Row);
}

void TGdCustomTreeGrid::SetTree(TGdTree* Tree)
{
    // A null tree means the grid's own tree.
    TGdTree* next = Tree ? Tree : &FOwnTree;
    if (next == FTree) return;
    FTree->Listeners().RemoveListener(this);
    // FMirroring is raised around row changes that only mirror the tree. The old tree's rows go
    // before the switch.
    ++FMirroring;
    DoDeleteRows(FFirstTreeRow, FTree->Count());
    --FMirroring;
    FTree = next;
    FTree->RowOffset = FFirstTreeRow;
    FTree->Listeners().AddListener(this);
    AddTreeRows();
}

void TGdCustomTreeGrid::TreeDestroyed(TGdTree& Tree)
{
    // Only the loss of an external tree that is being shown matters, and the grid then falls back
    // to its own tree.
    if (&Tree != FTree || FTree == &FOwnTree) return;
    ++FMirroring;
    DoDeleteRows(FFirstTreeRow, Tree.Count());
    --FMirroring;
    FTree = &FOwnTree;
    FTree->RowOffset = FFirstTreeRow;
    FTree->Listeners().AddListener(this);
    AddTreeRows();
}

void TGdCustomTreeGrid::AddTreeRows()
{
    ++FMirroring;
    // Each node gets a row, then its hidden state and its text in the tree column. Edit history is
    // cleared because its commands refer to the old rows.
    DoInsertRows(FFirstTreeRow, FTree->Count());
    --FMirroring;
    for (int i = 0; i < FTree->Count(); ++i) {
        const TGdTreeNode& node = *FTree->Nodes(i);
        if (!node.Visible()) DoSetRowVisible(FFirstTreeRow + i, false);
        if (!node.Text().empty()) ShowNodeText(node);
    }
    ForgetEditHistory();
    InvalidateGrid();
}

void TGdCustomTreeGrid::ShowNodeText(const TGdTreeNode& Node)
{
    if (FTreeColumn >= 0) Cells(FTreeColumn, FFirstTreeRow + Node.Index()).SetAsWideString(Node.Text());
}

void TGdCustomTreeGrid::ForgetEditHistory()
{
    if (IGdGridCommandSink* history = GetCommandSink()) history->RemoveCommandsOf(*this);
}

void TGdCustomTreeGrid::SelectRows(int Top, int Bottom)
{
    const TGdGridSelection& selection = GetSelection();
    // The new row span keeps the columns of the last selection range.
    const TGdGridRange& range = selection.GetRanges(selection.GetRangeCount() - 1);
    GetSelection().SelectRange(range.GetLeft(), Top, range.GetRight(), Bottom);
}

void TGdCustomTreeGrid::FireNodeEvent(const TNodeEvent& Event, int Index)
{
    if (!Event) return;
    if (TGdTreeNode* node = FTree->GetNode(Index)) Event(*this, *node);
}

// The nodes a load adds are its progress (of an amount it does not know), so a long load shows
// busy; the load that was running around this one (a node expanded while loading) counts again after.
void TGdCustomTreeGrid::LoadChildren(int Index)
{
    // A total of 0 makes the progress indeterminate. The scope replaces FLoadProgress and restores
    // the outer one, also on a throw.
    TGdProgressScope progress(GetProgress(), u"正在加载子节点", 0);
    TGdProgressScope* const outer = std::exchange(FLoadProgress, &progress);
    try {
        FireNodeEvent(OnLoadChildren, Index);
    } catch (...) {
        FLoadProgress = outer;
        throw;
    }
    FLoadProgress = outer;
}

void TGdCustomTreeGrid::TreeChanging(TGdTree&, std::uint8_t Kind, int Index, int Count)
{
    if (FMuted) return;
    const int row = FFirstTreeRow + Index;
    switch (Kind) {
    case GdTreeChange::Inserted:
        // An insert is refused before it happens when it would take the data rows past
        // GdMaxClientRows.
        if (Count > GetFixedRowCount() + GdMaxClientRows - GetRowCount()) throw EGdTree(u"树的节点数超出表格的最大行数");
        // A stop asked for during a load refuses the next node, before it goes in.
        if (FLoadProgress) FLoadProgress->Step(Count);
        break;
    case GdTreeChange::Moving:
    // Moving or reordering is refused when a merged cell spans the affected rows.
    case GdTreeChange::Reordered: CheckNoMergeBetween(TGdGridAxis::gaRows, row, row + Count - 1); break;
    default: break;
    }
}

void TGdCustomTreeGrid::TreeChanged(TGdTree&, std::uint8_t Kind, int Index, int Count, int)
{
    if (FMuted) return;
    const int row = FFirstTreeRow + Index;
    const TGdTreeNode* node = FTree->GetNode(Index);
    switch (Kind) {
    case GdTreeChange::Inserted: {
        ++FMirroring;
        // Rows for the whole batch are inserted, but visibility and text are applied here only to
        // the node at Index.
        DoInsertRows(row, Count);
        --FMirroring;
        if (!node) break;
        if (!node->Visible()) DoSetRowVisible(row, false);
        if (!node->Text().empty()) ShowNodeText(*node);
        ForgetEditHistory();
        if (!IsUpdating()) {
            // Outside an update, the new rows are selected. The tree column is repainted from the
            // previous sibling's row down, so its connector lines reach the new node.
            if (node->Visible()) SelectRows(row, row + Count - 1);
            const TGdTreeNode* previous = node->PrevSibling();
            if (FTreeColumn >= 0)
                InvalidateCells({FTreeColumn, previous ? previous->GetRow() : std::max(row - 1, 0), FTreeColumn, row});
        }
        FireNodeEvent(OnNodeInserted, Index);
        break;
    }
    case GdTreeChange::Deleting:
        // Deleting events fire before the rows go, while the nodes can still be found.
        for (int i = 0; i < Count; ++i) FireNodeEvent(OnNodeDeleting, Index + i);
        ++FMirroring;
        DoDeleteRows(row, Count);
        --FMirroring;
        ForgetEditHistory();
        if (FTreeColumn >= 0) InvalidateColumns(FTreeColumn);
        break;
    case GdTreeChange::Visibility:
        for (int i = 0; i < Count; ++i)
            if (const TGdTreeNode* shown = FTree->GetNode(Index + i)) DoSetRowVisible(row + i, shown->Visible());
        break;
    case GdTreeChange::LevelChanged:
        if (!IsUpdating() && FTreeColumn >= 0 && node) {
            const TGdTreeNode* last = node->LastDescendant();
            // The tree column is repainted from the first tree row to the node's last descendant,
            // whose lines depend on its level.
            InvalidateCells({FTreeColumn, FFirstTreeRow, FTreeColumn, (last ? last : node)->GetRow()});
        }
        // Which nodes are top level changed: the tree's sums read other rows now.
        if (GetFormulaHost() && GetOptionsEx().Contains(goxAutoCalculate)) RecalcAll();
        FireNodeEvent(OnNodeLevelChanged, Index);
        break;
    case GdTreeChange::Repaint: InvalidateCells({0, row, GetColCount() - 1, row + Count - 1}); break;
    case GdTreeChange::Moving:
        ++FMirroring;
        DoMoveRow(row, row + Count);
        --FMirroring;
        ForgetEditHistory();
        if (!IsUpdating()) InvalidateGrid();
        break;
    case GdTreeChange::Moved:
        if (!IsUpdating()) SelectRows(row, row + Count - 1);
        break;
    case GdTreeChange::Expanding:
    case GdTreeChange::Collapsing:
        // The BeginUpdate on Expanding is matched by the EndUpdate on Expanded or Collapsed, so
        // the rows shown or hidden in between are repainted once.
        BeginUpdate();
        FireNodeEvent(Kind == GdTreeChange::Expanding ? OnExpanding : OnCollapsing, Index);
        break;
    case GdTreeChange::Expanded:
    case GdTreeChange::Collapsed:
        FireNodeEvent(Kind == GdTreeChange::Expanded ? OnExpanded : OnCollapsed, Index);
        EndUpdate(false);
        // Repainting starts at the expanded or collapsed node's row.
        InvalidateRows(std::max(row, 0));
        break;
    case GdTreeChange::LoadChildren: LoadChildren(Index); break;
    case GdTreeChange::TextChanged:
        if (node) ShowNodeText(*node);
        break;
    case GdTreeChange::NodeRepaint:
    case GdTreeChange::CheckChanged:
        if (FTreeColumn >= 0) InvalidateCell(FTreeColumn, row);
        break;
    case GdTreeChange::Reordered:
        ++FMirroring;
        // The tree's ReorderedFrom mapping reorders the grid rows in the same way.
        DoReorderRows(FFirstTreeRow, FTree->ReorderedFrom());
        --FMirroring;
        ForgetEditHistory();
        break;
    default: break;
    }
}
