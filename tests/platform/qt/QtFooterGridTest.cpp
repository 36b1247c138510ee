#include "cells/GdFooterGrid.h"
#include "cells/VelaDataGrid.h"
#include "platform/qt/QtControlHost.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QColor ToQColor(TColor color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

} // namespace

// The footer lives in a child control host docked at the bottom of the grid's widget, follows
// its size, and paints its own pixels there: its top grid line over the grid's data.
TEST(QtFooterGrid, DocksAChildHostAtTheBottom)
{
    TVelaDataGrid grid;
    TGdQtControlHost host(grid);
    host.resize(300, 200);
    host.show();
    grid.SetFooterRowCount(2);

    const TGdFooterGrid& footer = *grid.GetFooterGrid();
    auto* footerHost = dynamic_cast<TGdQtControlHost*>(footer.Host());
    ASSERT_NE(footerHost, nullptr);
    EXPECT_EQ(footerHost->parentWidget(), &host);
    EXPECT_TRUE(footerHost->isVisible());
    const int height = footer.RowsHeight();
    ASSERT_GT(height, 0);
    TSize client = host.ClientSize(); // above the grid's own scroll bar
    EXPECT_EQ(footerHost->geometry(), QRect(0, client.cy - height, client.cx, height));
    EXPECT_EQ(grid.ViewSize(), (TSize{client.cx, client.cy - height}));

    const QImage shot = host.grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, client.cy - height), ToQColor(footer.GetGridLineColor()));

    host.resize(320, 240);
    client = host.ClientSize();
    EXPECT_EQ(footerHost->geometry(), QRect(0, client.cy - height, client.cx, height));
    grid.SetFooterRowCount(0);
    EXPECT_FALSE(footerHost->isVisible());
    EXPECT_EQ(grid.ViewSize(), host.ClientSize());
}
