#pragma once

#include "cells/GdDataGrid.h"
#include "formula/GdFormulaFunctions.h"
#include "workbook/GdTrees.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TGdCustomTreeGrid;
class TGdFormulaCalcGraph;
class TGdProgressScope;
struct TVelaSheetServices;

// Bits of TGdCustomTreeGrid::TreeOptions: which Ctrl keys act on the tree, and whether the top
// level gets no button or line column.
namespace GdTreeOption {
inline constexpr std::uint8_t CtrlInsert = 0x01;
inline constexpr std::uint8_t CtrlDelete = 0x02;
inline constexpr std::uint8_t CtrlUp = 0x04;
inline constexpr std::uint8_t CtrlDown = 0x08;
inline constexpr std::uint8_t CtrlLeft = 0x10;
inline constexpr std::uint8_t CtrlRight = 0x20;
inline constexpr std::uint8_t HideRootLevel = 0x40;
inline constexpr std::uint8_t Default = 0x3F;
} // namespace GdTreeOption

// A row of a tree grid: its Level is its node's (-1 without one); setting it promotes or demotes.
class TGdTreeGridRow : public TGdGridRow {
public:
    TGdTreeGridRow(TGxGridRow& Row, std::function<void()> OnStyleChange, TGdCustomTreeGrid& Grid);
    int GetLevel() const;
    void SetLevel(int Value);

private:
    TGdCustomTreeGrid& FGrid;
};

// A data grid that shows a tree from its first tree row on: grid row r holds the node with flat
// index r - FirstTreeRow, the tree column draws the outline, and collapsed subtrees are hidden
// rows. Tree notifications become raw row operations; the grid's row operations inside the tree
// become tree operations. Tree operations are not undoable: they drop the grid's commands from
// its edit history, which store row positions.
class TGdCustomTreeGrid : public TGdCustomDataGrid, public IGdTreeListener, private IGdGridLineListener {
public:
    using TNodeEvent = std::function<void(TGdCustomTreeGrid& Sender, TGdTreeNode& Node)>;

    explicit TGdCustomTreeGrid(const TFormulaHostFactory& MakeFormulaHost = {});
    ~TGdCustomTreeGrid() override;

    TGdTree& GetTree() const { return *FTree; }
    // Shows another object's tree (nil: the grid's own); the rows follow it.
    void SetTree(TGdTree* Tree);
    int GetTreeColumn() const { return FTreeColumn; }
    void SetTreeColumn(int Col);
    // The cell class of the tree column; nil = TGdTreeCell.
    void SetTreeCellClass(const TGdCellClass* Class);
    std::uint8_t GetTreeOptions() const { return FTreeOptions; }
    void SetTreeOptions(std::uint8_t Value);
    bool GetShowCheckBoxes() const { return FShowCheckBoxes; }
    void SetShowCheckBoxes(bool Value);
    int GetIndentation() const { return FIndentation; }
    void SetIndentation(int Value);
    int GetFirstTreeRow() const { return FFirstTreeRow; }
    void SetFirstTreeRow(int Row);
    // Node images: equal-size pictures, indexed by the nodes' ImageIndex (not owned).
    const std::vector<TGdPicture>* GetNodeImages() const { return FNodeImages; }
    void SetNodeImages(const std::vector<TGdPicture>* Images);
    virtual int GetImageIndex(const TGdTreeNode& Node) const { return Node.ImageIndex(); }

    // The node of a row; rows past the tree's end get top-level nodes first. Nil above the tree.
    TGdTreeNode* NodeOfRow(int Row);
    // The node of a row when there is one; never creates.
    TGdTreeNode* FindNodeOfRow(int Row) const;
    // The node's level as the outline draws it (one less when the top level is hidden).
    int OutlineLevel(const TGdTreeNode& Node) const;

    // Inside the tree's rows these become tree operations.
    void InsertRows(int Index, int Count) override;
    void DeleteRows(int Index, int Count) override;
    void KeyDown(TVirtualKey& Key, TShiftState Shift) override;
    // Sorts every group of siblings by the columns, children staying under their parents.
    void SortColumns(int FromCol, int ToCol, bool Ascending) override;
    // Adds "SumNodes" and "AvgNodes" to a formula registry's functions.
    void RegisterTreeFunctions(TGdUserFunctionList& Functions);

    void TreeChanged(TGdTree& Tree, std::uint8_t Kind, int Index, int Count, int Extra) override;
    // Refuses, before the tree changes, rows past the grid's maximum and moves across a merge.
    void TreeChanging(TGdTree& Tree, std::uint8_t Kind, int Index, int Count) override;
    // Another object's tree going: the grid shows its own again.
    void TreeDestroyed(TGdTree& Tree) override;

    TNodeEvent OnExpanded, OnExpanding, OnLoadChildren, OnNodeInserted, OnCollapsed, OnCollapsing, OnNodeDeleting,
        OnNodeLevelChanged;

protected:
    std::unique_ptr<TGdGridRow> CreateRowData(TGxGridRow& Row) override;
    void LineCountChanged(TGdGridAxis Axis, int OldCount, int NewCount) override;

private:
    void LinesShifted(TGdCustomGrid& Grid, TGdGridAxis Axis, int Index, int Delta) override;
    void LineMoved(TGdCustomGrid&, TGdGridAxis, int, int) override {}
    void RowsReordered(TGdCustomGrid&, int, int) override {}
    void LineCountChanged(TGdCustomGrid&, TGdGridAxis, int, int) override {}

    void ApplyTreeCellClass();
    // Rows for every node of the tree from the first tree row on, as the tree shows them.
    void AddTreeRows();
    void ShowNodeText(const TGdTreeNode& Node);
    void ForgetEditHistory();
    void SelectRows(int Top, int Bottom);
    void FireNodeEvent(const TNodeEvent& Event, int Index);
    void LoadChildren(int Index);
    // The sum of the number cells of a column on the rows of the top-level nodes, and their count.
    void SumTopLevel(int Col, double& Sum, int& Count) const;
    void RegisterTreeFunction(TGdUserFunctionList& Functions, WideStringView Name, bool Average);

    TGdTree FOwnTree;
    TGdTree* FTree = &FOwnTree;
    int FTreeColumn = 0;
    const TGdCellClass* FTreeCellClass = nullptr;
    std::uint8_t FTreeOptions = GdTreeOption::Default;
    bool FShowCheckBoxes = false;
    int FIndentation = 20;
    int FFirstTreeRow = 0;
    const std::vector<TGdPicture>* FNodeImages = nullptr;
    int FMuted = 0;        // tree notifications change no rows
    int FMirroring = 0;    // rows change because the tree did
    TGdProgressScope* FLoadProgress = nullptr; // the lazy load running, counting the nodes it adds
};

// The tree grid an application places on its window.
class TGdTreeGrid : public TGdCustomTreeGrid {
public:
    using TGdCustomTreeGrid::TGdCustomTreeGrid;
};

// A tree grid whose formula registry is bound to the workbook's graph, with "SumNodes" and
// "AvgNodes" registered; given the services as a sheet is.
std::unique_ptr<TGdTreeGrid> MakeTreeGrid(TGdFormulaCalcGraph& Graph, const TVelaSheetServices& Services);
