/*
 * Checks three drawn controls: the colour box's active index, palette lookup, hit testing and
 * painting; where the popup panel places its window and when it reports closing; and which border
 * line the border preview finds under a point and how it paints lines. Tests that need geometry or
 * painting attach a TGdFakeWindowHost first. They then drive the control through its mouse methods
 * or setters and read back its state, callback counts or the recording canvas.
 */
#include "app/GdBorderPreview.h"
#include "app/GdColorBox.h"
#include "app/GdPopupPanel.h"
#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorBoxTest, ActiveIndexKeepsToMinusOneToFiftyFive)
{
    TGdColorBox box;
    int changes = 0;
    box.OnChange = [&](TGdColorBox&) { ++changes; };
    // Traced in order: 5 is taken and notifies; 5 again is silent; -2 is refused and keeps 5
    // silently; 55 is the top index; 56 falls back to -1 and notifies; -1 again is silent; 0
    // notifies, making four notices.
    const struct {
        int Set;
        int Expected;
        int Changes;
    } steps[] = {{5, 5, 1}, {5, 5, 1}, {-2, 5, 1}, {55, 55, 2}, {56, -1, 3}, {-1, -1, 3}, {0, 0, 4}};
    for (const auto& step : steps) {
        box.SetActiveIndex(step.Set);
        EXPECT_EQ(box.GetActiveIndex(), step.Expected) << step.Set;
        EXPECT_EQ(changes, step.Changes) << step.Set;
    }
}

TEST(ColorBoxTest, SelectColorTakesTheFirstEqualEntry)
{
    TGdColorBox box;
    box.SelectColor(box.Palette()[41]); // the same colour as entry 30
    // Palette entries 30 and 41 hold one colour, and the lookup stops at the lower index.
    EXPECT_EQ(box.GetActiveIndex(), 30);
    EXPECT_EQ(box.SelectedColor(), box.Palette()[30]);
    box.SelectColor(0x123456);
    // A colour the palette lacks clears the selection rather than keeping the old index.
    EXPECT_EQ(box.GetActiveIndex(), -1);
    EXPECT_EQ(box.SelectedColor(), clNone);
    EXPECT_EQ(box.Palette()[0], clBlack);
    EXPECT_EQ(box.Palette()[39], clWhite);
}

TEST(ColorBoxTest, PressesSelectTheCellUnderThePointer)
{
    TGdColorBox box;
    TGdFakeWindowHost host(box, {TGdColorBox::DefaultWidth, TGdColorBox::DefaultHeight});
    const TRect strip = box.AutoRect();
    ASSERT_GT(strip.Bottom, 0);
    const TRect first = box.CellRect(0);
    const TRect belowGap = box.CellRect(40);
    // The first swatch row starts right under the Auto strip, and entry 40 sits at least 7 pixels
    // below the bottom of entry 32, leaving a gap that belongs to no cell.
    EXPECT_EQ(first.Top, strip.Bottom);
    EXPECT_GE(belowGap.Top, box.CellRect(32).Bottom + 7);

    int clicks = 0;
    box.OnClick = [&](TGdColorBox&) { ++clicks; };
    const struct {
        TPoint At;
        int Expected;
    } presses[] = {
        {{first.Left + 1, first.Top + 1}, 0},
        {{belowGap.Right - 1, belowGap.Bottom - 1}, 40},
        {{5, 5}, -1},                                        // the "Auto" strip
        {{20, box.CellRect(32).Bottom + 2}, -1},             // in the gap: nothing changes
        {{box.CellRect(55).Left + 2, box.CellRect(55).Top + 2}, 55},
    };
    // Each press is a down then an up at one point; the Auto strip press gives -1 and fires
    // OnClick, while the gap press leaves the -1 from the press before it.
    for (const auto& press : presses) {
        box.MouseDown(TMouseButton::mbLeft, {ssLeft}, press.At.X, press.At.Y);
        box.MouseUp(TMouseButton::mbLeft, {}, press.At.X, press.At.Y);
        EXPECT_EQ(box.GetActiveIndex(), press.Expected) << press.At.X << "," << press.At.Y;
    }
    EXPECT_EQ(clicks, 4); // not the press in the gap

    box.MouseDown(TMouseButton::mbLeft, {ssLeft}, first.Left + 1, first.Top + 1);
    // Dragging with the button held moves the active index to the cell under the pointer before
    // any button-up.
    box.MouseMove({ssLeft}, box.CellRect(3).Left + 1, box.CellRect(3).Top + 1);
    EXPECT_EQ(box.GetActiveIndex(), 3);
    box.MouseUp(TMouseButton::mbLeft, {}, box.CellRect(3).Left + 1, box.CellRect(3).Top + 1);

    // Without the strip the cells fill the whole box from its top.
    box.SetShowAuto(false);
    EXPECT_EQ(box.CellRect(0).Top, 0);
    EXPECT_EQ(box.IndexAt(5, 5), 0);
    // first.Bottom - strip.Bottom was the height of cell 0 under the strip, so the cells grow once
    // the strip's space is theirs.
    EXPECT_GT(box.CellRect(0).Bottom, first.Bottom - strip.Bottom);
}

TEST(ColorBoxTest, PaintsEverySwatchInItsColourAndTheActiveCellPushed)
{
    TGdColorBox box;
    TGdFakeWindowHost host(box, {TGdColorBox::DefaultWidth, TGdColorBox::DefaultHeight});
    box.SetActiveIndex(13);
    const TGdRecordingCanvas& screen = host.Paint();
    std::vector<TColor> fills;
    // Only fill-rect calls are gathered, in paint order, so their brush colours line up with the
    // palette after the background.
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coFillRect)) fills.push_back(call->Brush.Color);
    ASSERT_EQ(fills.size(), 1u + ColorBoxColors); // the background, then the swatches
    for (int i = 0; i < ColorBoxColors; ++i) EXPECT_EQ(fills[static_cast<std::size_t>(i) + 1], box.Palette()[static_cast<std::size_t>(i)]);
    // The pushed cell's top-left edge is the dark one.
    const TRect active = box.CellRect(13);
    bool pushed = false;
    // Cell 13 counts as pushed when a shadow-coloured polyline starts at its bottom-left pixel
    // (Left, Bottom - 1).
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyline))
        pushed = pushed || (call->Pen.Color == clBtnShadow && call->Points[0].front() == TPoint{active.Left, active.Bottom - 1});
    EXPECT_TRUE(pushed);
}

TEST(PopupPanelTest, BoundsBelowTheAnchorByAlignment)
{
    const TRect anchor{100, 50, 180, 70};
    const struct {
        TGdPopupAlignment Alignment;
        TRect Expected;
    } cases[] = {
        {TGdPopupAlignment::paLeft, {100, 70, 244, 223}},
        {TGdPopupAlignment::paRight, {36, 70, 180, 223}},
        {TGdPopupAlignment::paCenter, {68, 70, 212, 223}},
    };
    // The panel is 144 by 153 and its top is the anchor's bottom, 70: paLeft starts at the
    // anchor's left, 100, and ends at 244; paRight ends at its right, 180, so it starts at 36;
    // paCenter centres on 140, giving 140 - 72 = 68 to 212.
    for (const auto& c : cases) EXPECT_EQ(PopupBounds(anchor, {144, 153}, c.Alignment), c.Expected);
}

TEST(PopupPanelTest, OpensBelowItsComboAndClosesOnAClickOutside)
{
    TGdColorBox owner; // stands for the dialog's window
    TGdFakeWindowHost host(owner);
    TGdColorBox box;
    TGdPopupPanel panel(box, {TGdColorBox::DefaultWidth, TGdColorBox::DefaultHeight});
    int closed = 0;
    panel.OnClose = [&](TGdPopupPanel&) { ++closed; };
    panel.Popup(host, {10, 20, 90, 40}, TGdPopupAlignment::paLeft);
    ASSERT_TRUE(panel.IsOpen());
    auto& window = static_cast<TGdFakePopupWindow&>(*panel.Window());
    // The window starts at the anchor's bottom-left corner, so the box's default size is 144 by
    // 153.
    EXPECT_EQ(window.GetBounds(), (TRect{10, 40, 154, 193}));
    EXPECT_TRUE(window.Focused());
    EXPECT_EQ(&window.Content(), &box);

    window.ClickOutside();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(closed, 1);
    panel.ClosePopup(); // already closed: no second notice
    EXPECT_EQ(closed, 1);

    panel.Popup(host, {10, 20, 90, 40}, TGdPopupAlignment::paLeft); // the window is reused
    EXPECT_EQ(panel.Window(), &window);
    panel.ClosePopup();
    EXPECT_EQ(closed, 2);
}

TEST(BorderPreviewTest, ClicksFindTheNearestOfferedLine)
{
    TGdBorderPreview preview;
    TGdFakeWindowHost host(preview, {168, 128});
    TGdBorderHelper one(false, false, true);
    preview.SetBorders(&one);
    const TRect r = preview.SampleRect();
    // Right and Bottom are exclusive, so the midpoints come from the last pixel: Left 10 and Right
    // 110 give (10 + 109) / 2 = 59.
    const int midX = (r.Left + r.Right - 1) / 2;
    const int midY = (r.Top + r.Bottom - 1) / 2;
    const struct {
        TPoint At;
        std::optional<int> Line;
    } cases[] = {
        {{r.Left + 1, midY + 20}, 0}, {{midX + 30, r.Top + 2}, 1}, {{r.Right - 2, midY + 20}, 2},
        {{midX + 30, r.Bottom - 2}, 3}, {{midX, midY + 40}, std::nullopt}, {{midX + 30, midY + 30 * (midY - r.Top) / (midX - r.Left) + 1}, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(preview.LineAt(c.At.X, c.At.Y), c.Line) << c.At.X << "," << c.At.Y;

    TGdBorderHelper four(true, true, false);
    preview.SetBorders(&four);
    // With this helper the same point below the centre finds an inner line, so which lines are
    // offered depends on the helper.
    EXPECT_EQ(preview.LineAt(midX, midY + 40), InnerVerticalLine);
    int clicked = -1;
    preview.OnLineClick = [&](int line) { clicked = line; };
    // A left button-down alone reports the line under it through OnLineClick.
    preview.MouseDown(TMouseButton::mbLeft, {ssLeft}, midX + 40, midY);
    EXPECT_EQ(clicked, InnerHorizontalLine);
}

TEST(BorderPreviewTest, PresentLinesInTheirColourMixedOnesGrey)
{
    TGdBorderPreview preview;
    TGdFakeWindowHost host(preview, {168, 128});
    TGdBorderHelper borders(true, false, false);
    borders.SetLine(0, 1, true, 0x0000FF);
    borders.LoadLine(1, {clNone, false, 1, true});
    preview.SetBorders(&borders);
    const TGdRecordingCanvas& screen = host.Paint();
    std::vector<std::pair<TColor, std::vector<TPoint>>> lines;
    // Only two-point polylines with distinct ends are taken as border lines, which leaves other
    // strokes of the paint out.
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolyline))
        if (call->Points[0].size() == 2 && call->Points[0][0] != call->Points[0][1]) lines.push_back({call->Pen.Color, call->Points[0]});
    const auto drawn = [&](int line, TColor color) {
        const auto [a, b] = preview.LineEnds(line);
        return std::find(lines.begin(), lines.end(), std::make_pair(color, std::vector<TPoint>{a, b})) != lines.end();
    };
    EXPECT_TRUE(drawn(0, 0x0000FF));
    EXPECT_TRUE(drawn(1, 0xD7D7D7));
    EXPECT_FALSE(drawn(2, clBlack));
    EXPECT_EQ(screen.TextRuns().size(), 2u); // "文本" in each of two stacked cells
}

} // namespace
