/*
 * Tests the sheet tab strip hosted in a fake window: tab measurement, hit testing, and scrolling
 * through its navigation buttons. Further tests cover press reports, the popup menu, the "*"
 * new-tab tab, splitter drags that resize its scroll bar, passing on scroll information, in-place
 * renaming and painting. The TabStrip fixture loads three sheet tabs and "*", and it logs each
 * callback as a line of text, so a sequence of mouse events can be checked as one vector. Derived
 * fixtures narrow the strip or open a rename first.
 */
#include "workbook/GdTabScrollControl.h"

#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// With the fixed metrics and the default font a Latin character is 6 pixels wide, so "Sheet1" is
// 36 + 24 = 60 pixels wide and "*" 6 + 24 = 30; the strip is 17 pixels high, so the navigation
// buttons take 68. Tabs overlap by 9: they start at 68, 119, 170 and 221.
constexpr int StripHeight = 17;

// The strip stores sheets only to tell them from "*"; it never touches them.
TVelaGridSheet* FakeSheet(int n)
{
    // Four bytes of static storage give four distinct addresses, so n must lie from 0 to 3.
    static std::array<std::byte, 4> addresses;
    return reinterpret_cast<TVelaGridSheet*>(&addresses[static_cast<std::size_t>(n)]);
}

class TabStrip : public ::testing::Test {
protected:
    // Strip is declared before Host, so it exists when Host is built around it. TabsChanged
    // follows the tab assignment so that widths are measured again.
    explicit TabStrip(int width = 400) : Host(Strip, {width, StripHeight})
    {
        Strip.Tabs() = {{u"Sheet1", FakeSheet(0)}, {u"Sheet2", FakeSheet(1)}, {u"Sheet3", FakeSheet(2)}, {u"*", nullptr}};
        Strip.TabsChanged();
        Strip.SetTabIndex(0);
        // A log line carries the button as a number and the tab position; judging by the logs
        // below, left is 0, right is 1 and middle is 2.
        Strip.OnTabClick = [this](int position) { Log.push_back("click " + std::to_string(position)); };
        Strip.OnNewTabClick = [this] { Log.push_back("new"); };
        Strip.OnTabMouseDown = [this](TMouseButton button, TShiftState, int position) {
            Log.push_back("down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(position));
        };
        Strip.OnTabMouseUp = [this](TMouseButton button, TShiftState, int position) {
            Log.push_back("up " + std::to_string(static_cast<int>(button)) + " " + std::to_string(position));
        };
        Strip.OnRenameEnded = [this] { Log.push_back("ended"); };
    }

    // Returns the first host child of the given fake type, or nullptr when there is none.
    template <typename Fake>
    Fake* Child()
    {
        for (IGdChildControl* child : Host.Children())
            if (auto* fake = dynamic_cast<Fake*>(child)) return fake;
        return nullptr;
    }

    // A press and a release at the same point, which is what the strip needs to report a click.
    void Click(int x, TMouseButton button = TMouseButton::mbLeft)
    {
        Strip.MouseDown(button, {}, x, 5);
        Strip.MouseUp(button, {}, x, 5);
    }

    TGdTabScrollControl Strip;
    TGdFakeWindowHost Host;
    std::vector<std::string> Log;
};

class NarrowTabStrip : public TabStrip {
protected:
    // The tab area ends at 300 - 150 - 5 = 145, so the tabs (183 wide) scroll by up to 106.
    NarrowTabStrip() : TabStrip(300) {}
};

TEST_F(TabStrip, MeasuresTabsByTheirCaptions)
{
    // Traced: 4 buttons x 17 = 68, 6x6 + 24 = 60, and 68 + 2 x (60 - 9) = 170. The total is 183,
    // and the tab area ends at 245.
    EXPECT_EQ(Strip.NavWidth(), 4 * StripHeight);
    EXPECT_EQ(Strip.TabWidth(0), 60);
    EXPECT_EQ(Strip.TabWidth(3), 30);
    EXPECT_EQ(Strip.TabLeft(2), 170);
    EXPECT_EQ(Strip.TotalTabsWidth(), 3 * 60 + 30 - 3 * 9);
    EXPECT_EQ(Strip.RightEdge(), 400);
    EXPECT_EQ(Strip.TabAreaRight(), 400 - 150 - 5);
    EXPECT_EQ(TabStripHeight(Host), StripHeight);

    // Room is left for the active sheet's vertical bar.
    Strip.SetSheetVertScrollBarShown(true);
    // The vertical bar takes the strip's height, 17 pixels, off the right edge.
    EXPECT_EQ(Strip.RightEdge(), 383);
    EXPECT_EQ(Strip.TabAreaRight(), 383 - 150 - 5);
}

TEST_F(TabStrip, HitTestsEveryPart)
{
    struct TCase {
        int X;
        TGdTabHitCode Code;
        int Position;
    };
    // The buttons are 17 pixels wide each, starting at 0, 17, 34 and 51. Where tabs overlap, the
    // later tab is hit, so x 119 belongs to tab 1 though tab 0 reaches 127. Then follow a gap, the
    // splitter from 245 to 250, and nothing past it.
    const TCase cases[] = {
        {0, TGdTabHitCode::thFirst, -1},     {16, TGdTabHitCode::thFirst, -1},    {17, TGdTabHitCode::thPrevious, -1},
        {40, TGdTabHitCode::thNext, -1},     {67, TGdTabHitCode::thLast, -1},     {68, TGdTabHitCode::thTab, 0},
        {118, TGdTabHitCode::thTab, 0},      {119, TGdTabHitCode::thTab, 1},      {220, TGdTabHitCode::thTab, 2},
        {221, TGdTabHitCode::thTab, 3},      {241, TGdTabHitCode::thTab, 3},      {242, TGdTabHitCode::thNone, -1},
        {245, TGdTabHitCode::thSplitter, -1}, {250, TGdTabHitCode::thSplitter, -1}, {251, TGdTabHitCode::thNone, -1},
        {399, TGdTabHitCode::thNone, -1},
    };
    for (const TCase& c : cases) {
        const TGdTabHit hit = Strip.HitTest(c.X, 8);
        EXPECT_EQ(hit.Code, c.Code) << "x " << c.X;
        EXPECT_EQ(hit.Position, c.Position) << "x " << c.X;
    }
}

TEST_F(NarrowTabStrip, NavigationButtonsScrollTheTabs)
{
    struct TCase {
        int ButtonX; // a press on that button
        int Offset;  // the offset after it
    };
    // 40 is on "next", 20 on "previous", 0 on "first" and 60 on "last". Each step moves 20 pixels,
    // clamped between 0 and 251 - 145 = 106.
    const TCase cases[] = {
        {20, 0},   // previous at the start stays
        {40, 20},  {40, 40}, {40, 60}, {40, 80}, {40, 100},
        {40, 106}, // next stops where the last tab ends at the tab area's right
        {40, 106}, {20, 86}, {0, 0}, {60, 106},
    };
    for (const TCase& c : cases) {
        Click(c.ButtonX);
        EXPECT_EQ(Strip.GetScrollOffset(), c.Offset) << "button at " << c.ButtonX;
    }
    // Scrolled tabs are hit where they are shown.
    EXPECT_EQ(Strip.HitTest(68, 8).Position, 2);
    EXPECT_TRUE(Log.empty());
}

TEST_F(TabStrip, LastButtonDoesNotScrollTabsThatFit)
{
    // The single "*" tab is 30 wide and fits, so the limit is 0 and "last" scrolls nothing.
    Strip.Tabs() = {{u"*", nullptr}};
    Strip.TabsChanged();
    Click(60);
    EXPECT_EQ(Strip.GetScrollOffset(), 0);
}

TEST_F(TabStrip, ReportsPressesAndLeavesActivationToTheOwner)
{
    // Only a left press reports a click, between its down and up. Other buttons report down and up
    // only, and "*" reports nothing for them.
    Click(130);                         // Sheet2, left
    Click(80, TMouseButton::mbRight);   // Sheet1, right
    Click(230, TMouseButton::mbRight);  // "*", right: never reported
    Click(175, TMouseButton::mbMiddle); // Sheet3, middle
    EXPECT_EQ(Log, (std::vector<std::string>{"down 0 1", "click 1", "up 0 1", "down 1 0", "up 1 0", "down 2 2", "up 2 2"}));
    // The strip reports clicks but does not change its current tab itself.
    EXPECT_EQ(Strip.GetTabIndex(), 0);
}

TEST_F(TabStrip, RightClickShowsTheStripsMenuAfterReportingTheRelease)
{
    TGdPopupMenu menu;
    menu.OnPopup = [this](TGdPopupMenu&) { Log.push_back("menu"); };
    // Without a menu, and for buttons other than the right one, nothing is shown.
    Click(80, TMouseButton::mbLeft);
    Click(230, TMouseButton::mbMiddle);
    EXPECT_TRUE(Host.ShownMenus().empty()); // no menu yet, and none for other buttons
    Strip.SetPopupMenu(&menu);
    Log.clear();
    Click(80, TMouseButton::mbRight);
    Click(230, TMouseButton::mbRight); // on "*" too, though it reports no press
    Strip.MouseUp(TMouseButton::mbRight, {}, 80, 5); // a release without its press
    // The menu opens after the up report. A right release without a matching press is reported,
    // but it shows no menu.
    EXPECT_EQ(Log, (std::vector<std::string>{"down 1 0", "up 1 0", "menu", "menu", "up 1 0"}));
    ASSERT_EQ(Host.ShownMenus().size(), 2u);
    EXPECT_EQ(Host.ShownMenus()[0].Menu, &menu);
    // The menu is placed at the release point converted to screen coordinates.
    EXPECT_EQ(Host.ShownMenus()[0].ScreenPoint, Host.ClientToScreen({80, 5}));
}

TEST_F(TabStrip, NewTabNeedsAFullClickOnStar)
{
    Click(230);
    EXPECT_EQ(Log, std::vector<std::string>{"new"});
    Log.clear();
    Strip.MouseDown(TMouseButton::mbLeft, {}, 230, 5); // pressed on "*", released on a tab
    Strip.MouseUp(TMouseButton::mbLeft, {}, 130, 5);
    Strip.MouseDown(TMouseButton::mbLeft, {}, 260, 5); // pressed beside the tabs, released on "*"
    Strip.MouseUp(TMouseButton::mbLeft, {}, 230, 5);
    Strip.MouseDown(TMouseButton::mbLeft, {}, 230, 5); // a lost mouse cancels the click
    Strip.CancelMode();
    Strip.MouseUp(TMouseButton::mbLeft, {}, 230, 5);
    // Only the release on Sheet2 is reported. A press beside the tabs released on "*", and a click
    // cancelled by CancelMode, add nothing.
    EXPECT_EQ(Log, std::vector<std::string>{"up 0 1"});
}

TEST_F(TabStrip, SplitterDragResizesTheScrollBarWithinTheStrip)
{
    auto* bar = Child<TGdFakeScrollBar>();
    ASSERT_NE(bar, nullptr);
    // The bar starts just right of the splitter and fills the strip to its right edge.
    EXPECT_EQ(bar->GetBounds(), (TRect{250, -1, 400, StripHeight}));

    Strip.MouseMove({}, 247, 5);
    EXPECT_EQ(Host.Cursor(), crHSplit);
    Strip.MouseDown(TMouseButton::mbLeft, {}, 247, 5); // grabbed 2 pixels into the splitter
    EXPECT_TRUE(Host.HasCapture());
    struct TCase {
        int X;
        int Length;
    };
    // While grabbed, the length is 397 - x, clamped from 0 to 395. For example, x 202 gives 195,
    // and x 2 gives the maximum 395 (the strip's 400 less the splitter's 5).
    const TCase cases[] = {{202, 195}, {-500, 395}, {1000, 0}, {2, 395}, {397, 0}, {396, 1}};
    for (const TCase& c : cases) {
        Strip.MouseMove({}, c.X, 5);
        EXPECT_EQ(Strip.GetHorzScrollBarLength(), c.Length) << "x " << c.X;
        EXPECT_EQ(bar->GetBounds(), (TRect{400 - c.Length, -1, 400, StripHeight})) << "x " << c.X;
    }
    Strip.MouseUp(TMouseButton::mbLeft, {}, 396, 5);
    EXPECT_FALSE(Host.HasCapture());
    // After the release, moving no longer resizes the bar and the cursor returns to default.
    Strip.MouseMove({}, 100, 5);
    EXPECT_EQ(Strip.GetHorzScrollBarLength(), 1);
    EXPECT_EQ(Host.Cursor(), crDefault);
}

TEST_F(TabStrip, ScrollBarCarriesTheSheetsInformationAndReportsMoves)
{
    auto* bar = Child<TGdFakeScrollBar>();
    ASSERT_NE(bar, nullptr);
    const TGdScrollInfo info{0, 40, 10, 7, true};
    // The information is passed to the bar unchanged.
    Strip.SetScrollInfo(info);
    EXPECT_EQ(bar->GetScrollInfo(), info);

    std::vector<std::pair<TGdScrollCode, int>> moves;
    Strip.OnScroll = [&](TGdScrollCode code, int position) { moves.emplace_back(code, position); };
    bar->Scroll(TGdScrollCode::scLineDown, 7);
    bar->Scroll(TGdScrollCode::scThumbTrack, 25);
    // The bar's scroll events reach OnScroll with their code and position as they came.
    EXPECT_EQ(moves, (std::vector<std::pair<TGdScrollCode, int>>{{TGdScrollCode::scLineDown, 7}, {TGdScrollCode::scThumbTrack, 25}}));
}

class RenamingTabStrip : public TabStrip {
protected:
    RenamingTabStrip()
    {
        Strip.SetTabIndex(1);
        // Records every offered name and accepts any that is not empty; the rename always concerns
        // tab 1.
        Strip.OnRename = [this](int position, const WideString& text, bool& accept) {
            Names.push_back(text);
            accept = !text.empty();
            EXPECT_EQ(position, 1);
        };
        Strip.StartRename();
        Edit = Child<TGdFakeEdit>();
    }

    TGdFakeEdit* Edit = nullptr;
    std::vector<WideString> Names;
};

TEST_F(RenamingTabStrip, EditLiesOverTheCurrentTabAndGrowsWithTheText)
{
    ASSERT_NE(Edit, nullptr);
    EXPECT_TRUE(Edit->IsVisible());
    EXPECT_TRUE(Edit->Focused());
    EXPECT_FALSE(Edit->IsMultiLine());
    EXPECT_EQ(Edit->GetText(), u"Sheet2");
    EXPECT_EQ(Edit->GetSelStart(), 0);
    EXPECT_EQ(Edit->GetSelLength(), 6);
    EXPECT_EQ(Edit->Font(), Strip.GetFont());
    // The edit spans from the tab's left plus 12 to its right minus 8, and from y 2 to 16.
    EXPECT_EQ(Edit->GetBounds(), (TRect{119 + 12, 2, 119 + 60 - 8, StripHeight - 1}));

    Edit->Type(u"Budget2024");
    // The tab widens as text is typed: 10 x 6 + 24 = 84, and the next tab shifts to 119 + 84 - 9 =
    // 194.
    EXPECT_EQ(Strip.TabWidth(1), 10 * 6 + 24);
    EXPECT_EQ(Edit->GetBounds(), (TRect{119 + 12, 2, 119 + 84 - 8, StripHeight - 1}));
    EXPECT_EQ(Strip.TabLeft(2), 119 + 84 - 9);
}

TEST_F(RenamingTabStrip, EnterCommitsEscapeCancels)
{
    ASSERT_NE(Edit, nullptr);
    Edit->Type(u"Q1");
    Edit->PressKey(VK_RETURN);
    EXPECT_FALSE(Strip.IsRenaming());
    EXPECT_EQ(Strip.Tabs()[1].Caption, u"Q1");
    EXPECT_EQ(Names, std::vector<WideString>{u"Q1"});

    Strip.StartRename();
    Edit->Type(u"Q2");
    // Escape ends the rename without offering the text, so only "Q1" reached OnRename; both
    // endings logged "ended".
    Edit->PressKey(VK_ESCAPE);
    EXPECT_FALSE(Strip.IsRenaming());
    EXPECT_EQ(Strip.Tabs()[1].Caption, u"Q1");
    EXPECT_EQ(Names, std::vector<WideString>{u"Q1"});
    EXPECT_EQ(Log, (std::vector<std::string>{"ended", "ended"}));
}

TEST_F(RenamingTabStrip, RefusedNameKeepsTheEditOpenAndThePressUndone)
{
    ASSERT_NE(Edit, nullptr);
    Edit->PressKey(VK_DELETE); // the selected caption goes
    Edit->PressKey(VK_RETURN);
    EXPECT_TRUE(Strip.IsRenaming());
    EXPECT_EQ(Strip.Tabs()[1].Caption, u"Sheet2");
    // The strip press first offers the pending name. Refused, it keeps the edit open and swallows
    // the press, so nothing is logged.
    Click(80); // a press on the strip offers the name again: still refused, the press does nothing
    EXPECT_TRUE(Strip.IsRenaming());
    EXPECT_TRUE(Log.empty());

    Edit->Type(u"Plan");
    // An accepted name ends the rename, logs "ended", and the same press then carries on as a
    // normal click on tab 0.
    Click(80); // now the press commits, then goes on
    EXPECT_FALSE(Strip.IsRenaming());
    EXPECT_EQ(Strip.Tabs()[1].Caption, u"Plan");
    EXPECT_EQ(Names, (std::vector<WideString>{u"", u"", u"Plan"}));
    EXPECT_EQ(Log, (std::vector<std::string>{"ended", "down 0 0", "click 0", "up 0 0"}));
}

TEST_F(RenamingTabStrip, EndsWhenItsTabStopsBeingCurrent)
{
    ASSERT_NE(Edit, nullptr);
    Edit->Type(u"Lost");
    // Moving to another tab ends the rename without offering the typed text, so both captions stay
    // as they were.
    Strip.SetTabIndex(2);
    EXPECT_FALSE(Strip.IsRenaming());
    EXPECT_EQ(Strip.Tabs()[1].Caption, u"Sheet2");
    EXPECT_EQ(Strip.Tabs()[2].Caption, u"Sheet3");
    EXPECT_TRUE(Names.empty());
}

TEST_F(TabStrip, DoubleClickRenamesTheTabTheOwnerActivated)
{
    // The rename starts only if the click handler made the double-clicked tab current; here x 175
    // makes Sheet3 current.
    Strip.OnTabClick = [this](int position) { Strip.SetTabIndex(position); };
    Strip.DblClick(TMouseButton::mbLeft, {ssDouble}, 175, 5);
    EXPECT_TRUE(Strip.IsRenaming());
    ASSERT_NE(Child<TGdFakeEdit>(), nullptr);
    EXPECT_EQ(Child<TGdFakeEdit>()->GetText(), u"Sheet3");

    // "*" and refused activations rename nothing.
    Strip.OnTabClick = nullptr;
    Child<TGdFakeEdit>()->PressKey(VK_ESCAPE);
    // Without a handler tab 0 never becomes current, and "*" cannot be renamed, so neither double
    // click starts a rename.
    Strip.DblClick(TMouseButton::mbLeft, {ssDouble}, 80, 5);
    Strip.DblClick(TMouseButton::mbLeft, {ssDouble}, 230, 5);
    EXPECT_FALSE(Strip.IsRenaming());
}

TEST_F(TabStrip, PaintsTabsUnderTheCurrentOne)
{
    Strip.SetTabIndex(1);
    const TGdRecordingCanvas& screen = Host.Paint();

    std::vector<const TGdCanvasCall*> tabs;
    // Tabs are the four-point polygons; the arrows counted below are the three-point ones.
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolygon))
        if (call->Points[0].size() == 4) tabs.push_back(call);
    ASSERT_EQ(tabs.size(), 4u);
    // Other tabs first, in order, then the current one in the window colour.
    const int lefts[] = {68, 170, 221, 119};
    const int widths[] = {60, 60, 30, 60};
    for (std::size_t i = 0; i < 4; ++i) {
        const int l = lefts[i];
        const int w = widths[i];
        // Each tab is a trapezoid: full width at the top, inset 8 on each side at the bottom.
        EXPECT_EQ(tabs[i]->Points[0], (std::vector<TPoint>{{l, 0}, {l + w, 0}, {l + w - 8, StripHeight - 1}, {l + 8, StripHeight - 1}}))
            << "tab " << i;
        EXPECT_EQ(tabs[i]->Brush.Color, i == 3 ? clWindow : clBtnFace) << "tab " << i;
    }
    // Where the current tab overlaps its neighbours it shows; the next tab lies under the one before.
    EXPECT_EQ(screen.Pixel(175, 1), screen.ToRGB(clWindow));
    EXPECT_EQ(screen.Pixel(122, 1), screen.ToRGB(clWindow));
    EXPECT_NE(screen.Pixel(224, 1), screen.ToRGB(clWindow));

    // Captions sit 12 pixels right of their tab's left, in painting order, with the current one
    // last.
    EXPECT_EQ(screen.TextRuns(), (std::vector<TGdTextRun>{{{80, 2}, u"Sheet1"},
                                                           {{182, 2}, u"Sheet3"},
                                                           {{233, 2}, u"*"},
                                                           {{131, 2}, u"Sheet2"}}));
    const TGdCanvasCall* caption = screen.FindText(u"Sheet2");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Font.GetColor(), TColor{0x8B4215});
    EXPECT_EQ(caption->Brush.Style, TBrushStyle::bsClear);

    // Four arrows and the splitter as a push button.
    std::size_t arrows = 0;
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolygon)) arrows += call->Points[0].size() == 3;
    EXPECT_EQ(arrows, 4u);
    const std::vector<const TGdCanvasCall*> glyphs = screen.CallsOf(TGdCanvasOp::coDrawGlyph);
    ASSERT_EQ(glyphs.size(), 1u);
    // The splitter is drawn as a push-button glyph over 245 to 250, one pixel taller than the
    // strip.
    EXPECT_EQ(glyphs[0]->Rect, (TRect{245, 0, 250, StripHeight + 1}));
    EXPECT_EQ(glyphs[0]->Glyph, TGdGlyphKind::gkPushButton);
}

TEST_F(NarrowTabStrip, PaintsTabsOnlyInTheTabArea)
{
    // At offset 106, tab 0 spans -38 to 22, wholly under the buttons, so it is not painted.
    Click(60); // scrolled to the end: the first tab lies under the navigation buttons
    const TGdRecordingCanvas& screen = Host.Paint();
    int painted = 0;
    for (const TGdCanvasCall* call : screen.CallsOf(TGdCanvasOp::coPolygon)) {
        if (call->Points[0].size() != 4) continue;
        ++painted;
        // Every tab is clipped to the region between the navigation buttons and the tab area's
        // right.
        EXPECT_GE(call->ClipBox.Left, Strip.NavWidth() + 1);
        EXPECT_LE(call->ClipBox.Right, Strip.TabAreaRight());
    }
    EXPECT_EQ(painted, 3); // the first tab is out of sight
}

TEST_F(RenamingTabStrip, CurrentCaptionGivesWayToTheEdit)
{
    const TGdRecordingCanvas& screen = Host.Paint();
    // While renaming, the current caption is left to the edit, and the other captions are still
    // painted.
    EXPECT_EQ(screen.FindText(u"Sheet2"), nullptr);
    EXPECT_NE(screen.FindText(u"Sheet1"), nullptr);
}

} // namespace
