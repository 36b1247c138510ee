/*
 * Hosts the tree demo's grid in a real Qt control and checks tree behaviour. Clicking a node's
 * expand button collapses the node, hides its child rows and reopens them on a second click. A
 * lazy node loads its two children only when first expanded, which adds rows to the grid. The
 * footer grid is also checked for the region's total.
 */
#include "cells/GdFooterGrid.h"
#include "platform/qt/QtControlHost.h"
#include "support/VelaApplicationTest.h"
#include "workbook/GdTreeCell.h"
#include "workbook/GdTreeDemo.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using DemoTree = VelaApplicationTest;

TEST_F(DemoTree, ClickOnAButtonCollapsesItsNode)
{
    TGdTreeDemo demo;
    TGdTreeGrid& grid = demo.Grid();
    TGdQtControlHost host(grid);
    host.resize(TGdTreeDemo::Width, TGdTreeDemo::Height);
    host.show();
    // Processing events lets the host show and lay out the grid before any cell rectangle is
    // measured.
    QApplication::processEvents();

    const int row = grid.GetFirstTreeRow(); // the first region, expanded
    TGdTreeNode* region = grid.FindNodeOfRow(row);
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(region->IsExpanded());
    // Footer row 1 of the amount column shows the region's total, read while the region is still
    // expanded.
    EXPECT_EQ(grid.GetFooterGrid()->Cells(TGdTreeDemo::AmountCol, 1).GetText(), u"810");
    // The button's position comes from laying out the tree cell inside the text column's inner
    // rectangle for this row.
    const TGdTreeCellLayout layout =
        LayOutTreeCell(grid, *region, grid.CellInsideRect(TGdTreeDemo::TextCol, row));
    ASSERT_TRUE(layout.Button);
    // Layout coordinates are relative to the grid, so the host's client origin is added to get a
    // point for the click.
    const QPoint at = host.ClientOrigin() + QPoint(layout.X, layout.Y);
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(region->IsExpanded());
    // Row + 1 is the region's first child. Collapsing the region hides it, and the second click
    // shows it again.
    EXPECT_FALSE(grid.GetRowVisible(row + 1));
    QTest::mouseClick(&host, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(grid.GetRowVisible(row + 1));
}

TEST_F(DemoTree, LazyRegionLoadsItsChildrenOnFirstExpand)
{
    TGdTreeDemo demo;
    // The host is never shown, so expanding the node is tested through the tree itself and not by
    // a click.
    TGdQtControlHost host(demo.Grid());
    TGdTree& tree = demo.Grid().GetTree();
    // The lazy region is the root's last child, and it has no children until it is expanded.
    TGdTreeNode* lazy = tree.Root()->LastChild();
    ASSERT_TRUE(lazy->LazyChildren());
    const int rows = demo.Grid().GetRowCount();
    lazy->SetExpanded(true);
    EXPECT_EQ(lazy->ChildCount(), 2);
    // Expanding inserts one grid row per loaded child directly below the node, so the first
    // child's text appears at GetRow() + 1.
    EXPECT_EQ(demo.Grid().GetRowCount(), rows + 2);
    EXPECT_EQ(demo.Grid().Cells(TGdTreeDemo::TextCol, lazy->GetRow() + 1).GetAsWideString(), u"第一季度");
}

} // namespace
