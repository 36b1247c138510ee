/*
 * Checks the standalone scroll bar a host creates and the tab strip that places one. The bar shows
 * only what its owner sets. A user action is reported through OnScroll with the position it would
 * reach, while the thumb stays where the owner last put it. Information set from code moves the
 * bar without raising OnScroll.
 */
#include "platform/qt/QtControlHost.h"
#include "workbook/GdTabScrollControl.h"

#include <QScrollBar>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using TMove = std::pair<TGdScrollCode, int>;

// The host's scroll bars that are not its own standard ones (those stay hidden here).
QScrollBar* ChildBar(const QWidget& host)
{
    // Returns the first shown scroll bar, skipping the host's hidden standard bars.
    for (QScrollBar* bar : host.findChildren<QScrollBar*>())
        if (!bar->isHidden()) return bar;
    return nullptr;
}

TEST(QtScrollBarControl, ShowsItsOwnersInformationAndReportsTheUsersMoves)
{
    TGdControl content;
    TGdQtControlHost host(content);
    host.resize(300, 100);
    std::unique_ptr<IGdScrollBarControl> control = host.CreateScrollBar();
    EXPECT_EQ(ChildBar(host), nullptr); // hidden until shown
    control->SetVisible(true);
    // Bounds 100,10 to 250,27 place the bar at 100,10 with a size of 150 by 17.
    control->SetBounds({100, 10, 250, 27});
    QScrollBar* bar = ChildBar(host);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->geometry(), QRect(100, 10, 150, 17));

    const TGdScrollInfo info{0, 99, 10, 30, true};
    control->SetScrollInfo(info);
    EXPECT_EQ(control->GetScrollInfo(), info);
    // A range of 0 to 99 with a page of 10 gives a Qt maximum of 99 - 10 + 1 = 90.
    EXPECT_EQ(bar->maximum(), 90);
    EXPECT_EQ(bar->pageStep(), 10);
    EXPECT_EQ(bar->value(), 30);

    std::vector<TMove> moves;
    control->OnScroll = [&](TGdScrollCode code, int position) { moves.emplace_back(code, position); };
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The owner did not move it: the thumb goes back.
    EXPECT_EQ(bar->value(), 30);
    // Page up reports 30 - 10 = 20. A drag to 60 then reports track, position and end of scroll,
    // all at 60, and afterwards the thumb is back at 30.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->setSliderDown(true);
    bar->setSliderPosition(60);
    bar->setSliderDown(false);
    EXPECT_EQ(moves, (std::vector<TMove>{{TGdScrollCode::scLineDown, 31},
                                         {TGdScrollCode::scPageUp, 20},
                                         {TGdScrollCode::scThumbTrack, 60},
                                         {TGdScrollCode::scThumbPosition, 60},
                                         {TGdScrollCode::scEndScroll, 60}}));
    EXPECT_EQ(bar->value(), 30);

    // Information set while the signals are off raises no move.
    moves.clear();
    control->SetScrollInfo({0, 99, 10, 45, true});
    EXPECT_EQ(bar->value(), 45);
    EXPECT_TRUE(moves.empty());
}

TEST(QtScrollBarControl, TabStripPlacesItsBarAndPassesItsMovesOn)
{
    TGdTabScrollControl strip;
    TGdQtControlHost host(strip);
    const int h = TabStripHeight(host);
    host.resize(400, h);
    strip.Resize();
    QScrollBar* bar = ChildBar(host);
    ASSERT_NE(bar, nullptr);
    // The strip puts a 150-pixel bar at its right edge, starting one pixel above the top and one
    // pixel taller than the strip.
    EXPECT_EQ(bar->geometry(), QRect(400 - 150, -1, 150, h + 1));

    strip.SetScrollInfo({0, 49, 5, 12, true});
    EXPECT_EQ(bar->value(), 12);
    std::vector<TMove> moves;
    strip.OnScroll = [&](TGdScrollCode code, int position) { moves.emplace_back(code, position); };
    // Moving to the maximum reports scBottom with 45, the last position that leaves a page of 5
    // within 0 to 49.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(moves, (std::vector<TMove>{{TGdScrollCode::scBottom, 45}}));

    // Shortening the bar to 90 keeps it at the right edge.
    strip.SetHorzScrollBarLength(90);
    EXPECT_EQ(bar->geometry(), QRect(400 - 90, -1, 90, h + 1));
}

} // namespace
