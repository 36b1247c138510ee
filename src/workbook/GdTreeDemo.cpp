/*
 * Builds a sample tree grid for trying the tree out. The constructor makes two drawn images, sets
 * up the grid's columns and header texts, and connects the load callback. It then builds the
 * outline from a flat table of levels and adds a footer formula in the amount column. The grid
 * keeps a pointer to FImages, and because FImages is declared before FGrid, it outlives the grid.
 * LoadChildren fills the lazy nodes on their first expansion: the bulk node gets BulkRows numbered
 * rows, and any other lazy node gets two fixed children.
 */
#include "workbook/GdTreeDemo.h"

#include "cells/GdFooterGrid.h"
#include "platform/GdBitmap.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheet.h"

#include <string>

namespace {

// A 16 x 16 picture: a filled square in one colour with a darker frame.
TGdPicture SquareImage(TColor Fill, TColor Frame)
{
    // The bitmap stays white except for a 12 by 12 square, whose outer ring at 2 and 13 is the
    // frame.
    TGdBitmap bitmap(16, 16, clWhite);
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) bitmap.SetPixel(x, y, x == 2 || y == 2 || x == 13 || y == 13 ? Frame : Fill);
    return TGdPicture::FromBitmap(bitmap);
}

// Level is a depth. A node's parent is the nearest earlier entry one level up, and an Amount of 0
// writes no amount cell.
struct TSampleNode {
    int Level;
    const char16_t* Text;
    int Amount;
    int Image;
};

// Entries come in depth-first order, so each one follows its parent.
constexpr TSampleNode Outline[] = {
    {0, u"华北区", 0, 0},   {1, u"北京", 120, 1},   {2, u"朝阳门店", 70, 1}, {2, u"西单门店", 50, 1},
    {1, u"天津", 80, 1},    {0, u"华东区", 0, 0},   {1, u"上海", 200, 1},    {1, u"杭州", 90, 1},
    {0, u"华南区", 0, 0},   {1, u"广州", 150, 1},   {1, u"深圳", 170, 1},
};

} // namespace

TGdTreeDemo::TGdTreeDemo(IGdPrompts* Prompts, IGdProgress* Progress)
{
    FImages = {SquareImage(0x00D0A040, 0x00805010), SquareImage(0x0060C060, 0x00207020)};
    FGrid = MakeTreeGrid(FGraph, {.Prompts = Prompts, .Progress = Progress});
    TGdTreeGrid& grid = *FGrid;
    grid.SetColCount(3);
    // The grid starts with header rows only, so every data row comes from the tree.
    grid.SetRowCount(grid.GetFixedRowCount());
    grid.SetColWidth(TextCol, 220);
    grid.SetColWidth(AmountCol, 100);
    grid.Cells(TextCol, 0).SetAsWideString(u"区域");
    grid.Cells(AmountCol, 0).SetAsWideString(u"销售额");
    grid.SetNodeImages(&FImages);
    grid.OnLoadChildren = [this](TGdCustomTreeGrid&, TGdTreeNode& Node) { LoadChildren(Node); };
    BuildOutline();
    grid.SetFooterRowCount(1);
    grid.GetFooterGrid()->Cells(AmountCol, 1).SetEditText(u"=SumNodes(0,2)");
}

void TGdTreeDemo::BuildOutline()
{
    TGdTree& tree = FGrid->GetTree();
    std::vector<TGdTreeNode*> parents;
    for (const TSampleNode& sample : Outline) {
        // Cutting the ancestor chain to Level leaves the parent at the back. For example, a
        // level-1 entry after a level-2 one keeps only the region.
        parents.resize(static_cast<std::size_t>(sample.Level));
        TGdTreeNode* node = tree.AddChild(parents.empty() ? nullptr : parents.back());
        node->SetText(sample.Text);
        node->SetImageIndex(sample.Image);
        node->SetCheckState(GdCheckState::Unchecked);
        if (sample.Amount) FGrid->Cells(AmountCol, node->GetRow()).SetAsInteger(sample.Amount);
        parents.push_back(node);
    }
    // Region totals, and a region whose stores load on first expanding.
    for (int i = 0; i < tree.Root()->ChildCount(); ++i) {
        TGdTreeNode* region = tree.Root()->Children(i);
        int total = 0;
        // A region's total sums only the amounts of its direct children, and a child with no
        // amount cell adds 0. For example, 华北区 = 120 + 80 = 200.
        for (int c = 0; c < region->ChildCount(); ++c)
            if (const TGdCell* cell = FGrid->FindCell(AmountCol, region->Children(c)->GetRow())) total += cell->GetAsInteger();
        FGrid->Cells(AmountCol, region->GetRow()).SetAsInteger(total);
    }
    // FBulk is kept so LoadChildren can tell the bulk node from the other lazy node.
    FBulk = tree.AddChild(nullptr);
    FBulk->SetText(u"明细（展开时加载 " + Utf8ToWide(std::to_string(BulkRows)) + u" 行）");
    FBulk->SetLazyChildren(true);
    TGdTreeNode* lazy = tree.AddChild(nullptr);
    lazy->SetText(u"西部区（展开时加载）");
    lazy->SetImageIndex(0);
    lazy->SetLazyChildren(true);
    lazy->SetCheckState(GdCheckState::Unchecked);
    // This collapses the first child of node 0, so that branch starts closed.
    tree.Nodes(0)->Children(0)->SetExpanded(false);
}

void TGdTreeDemo::LoadChildren(TGdTreeNode& Node)
{
    TGdTree& tree = FGrid->GetTree();
    if (&Node != FBulk) {
        for (const char16_t* text : {u"第一季度", u"第二季度"}) {
            TGdTreeNode* child = tree.AddChild(&Node);
            child->SetText(text);
            child->SetImageIndex(1);
            child->SetCheckState(GdCheckState::Unchecked);
        }
        return;
    }
    // Amounts in a scrambled order, so that sorting has work to do.
    for (int i = 0; i < BulkRows; ++i) {
        TGdTreeNode* child = tree.AddChild(&Node);
        child->SetText(u"明细 " + Utf8ToWide(std::to_string(i + 1)));
        // The amounts run from 0 to 999 in a jumbled order: i = 1 gives 919 and i = 2 gives 838.
        // The product is kept in 64 bits.
        FGrid->Cells(AmountCol, child->GetRow()).SetAsInteger(static_cast<int>((i * 7919LL) % 1000));
    }
}
