#include "support/TestWorkbook.h"

#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// With the fixed metrics "Sheet1" is 60 pixels wide and the strip 17 pixels high: the navigation
// buttons take 68, so the tabs start at 68, 119 and 170, and "*" at 221; the tab area ends at
// 400 - 17 (the sheet's vertical bar) - 150 (the strip's bar) - 5 = 228.
constexpr int TabX[] = {90, 140, 190, 225};

// A workbook of three sheets in a 400 x 300 window.
class SheetControlWindow : public ::testing::Test {
protected:
    SheetControlWindow()
    {
        Host.Resize({400, 300});
        Book.Control.ActivateSheetIndex(0);
    }

    static TGdFakeChildWindow& Fake(IGdChildWindow* Window)
    {
        auto* fake = dynamic_cast<TGdFakeChildWindow*>(Window);
        if (!fake) throw std::logic_error("no window");
        return *fake;
    }
    TGdFakeWindowHost& StripHost() { return Fake(Book.Control.TabStripWindow()).ContentHost(); }
    template <typename FakeChild>
    FakeChild* StripChild()
    {
        for (IGdChildControl* child : StripHost().Children())
            if (auto* fake = dynamic_cast<FakeChild*>(child)) return fake;
        return nullptr;
    }
    void ClickTab(int Tab)
    {
        Book.Control.TabStrip().MouseDown(TMouseButton::mbLeft, {}, TabX[Tab], 5);
        Book.Control.TabStrip().MouseUp(TMouseButton::mbLeft, {}, TabX[Tab], 5);
    }
    bool Shows(int Sheet) { return Book.Control.SheetWindow(Book.Sheet(Sheet))->IsVisible(); }
    TGdFakeWindowHost& SheetHost(const TVelaGridSheet& Sheet) { return Fake(Book.Control.SheetWindow(Sheet)).ContentHost(); }
    // Opens the editor on Sheet's current cell and types Text after the "=".
    TGdFakeEdit& StartFormula(TVelaGridSheet& Sheet, const WideString& Text)
    {
        char16_t equals = u'=';
        Sheet.KeyPress(equals);
        for (IGdChildControl* child : SheetHost(Sheet).Children())
            if (auto* edit = dynamic_cast<TGdFakeEdit*>(child)) {
                edit->Type(Text);
                return *edit;
            }
        throw std::logic_error("no editor");
    }

    TGdGlobalSheetManager Manager;
    TTestWorkbook Book{Manager, 3};
    TGdFakeWindowHost Host{Book.Control};
};

} // namespace

TEST_F(SheetControlWindow, ActiveSheetFillsTheAreaAboveTheStrip)
{
    ASSERT_NE(Book.Control.TabStripWindow(), nullptr);
    EXPECT_EQ(Book.Control.TabStripWindow()->GetBounds(), (TRect{0, 283, 400, 300}));
    EXPECT_TRUE(Book.Control.TabStripWindow()->IsVisible());
    EXPECT_EQ(Book.Control.SheetWindow(Book.Sheet(0))->GetBounds(), (TRect{0, 0, 400, 283}));
    EXPECT_EQ(Book.Sheet(0).Host()->ClientSize(), (TSize{400, 283}));
    EXPECT_TRUE(Shows(0));
    EXPECT_FALSE(Shows(1));
    EXPECT_FALSE(Shows(2));

    Host.Resize({500, 200});
    EXPECT_EQ(Book.Control.SheetWindow(Book.Sheet(0))->GetBounds(), (TRect{0, 0, 500, 183}));
    Book.Control.SetShowTabset(false);
    EXPECT_FALSE(Book.Control.TabStripWindow()->IsVisible());
    EXPECT_EQ(Book.Control.SheetWindow(Book.Sheet(0))->GetBounds(), (TRect{0, 0, 500, 200}));
}

TEST_F(SheetControlWindow, TabsFollowTheSheetsCaptionsAndOrder)
{
    const auto captions = [this] {
        std::vector<WideString> texts;
        for (const TGdSheetTab& tab : Book.Control.TabStrip().Tabs()) texts.push_back(tab.Caption);
        return texts;
    };
    EXPECT_EQ(captions(), (std::vector<WideString>{u"Sheet1", u"Sheet2", u"Sheet3", u"*"}));
    Book.Sheet(1).SetCaption(u"一月");
    Book.Sheet(2).SetTabVisible(false);
    Book.Control.MoveSheet(Book.Sheet(0), 1);
    EXPECT_EQ(captions(), (std::vector<WideString>{u"一月", u"Sheet1", u"*"}));
    EXPECT_EQ(Book.Control.TabStrip().GetTabIndex(), 1) << "the current tab stays on the active sheet";
    Book.Control.SetShowNewTab(false);
    EXPECT_EQ(captions(), (std::vector<WideString>{u"一月", u"Sheet1"}));
}

TEST_F(SheetControlWindow, TabClicksSwitchSheetsAndStarAddsOne)
{
    Book.Control.SheetWindow(Book.Sheet(0))->SetFocus();
    ClickTab(2);
    EXPECT_EQ(Book.Control.GetActiveSheet(), &Book.Sheet(2));
    EXPECT_TRUE(Shows(2));
    EXPECT_FALSE(Shows(0));
    EXPECT_TRUE(Book.Control.SheetWindow(Book.Sheet(2))->Focused());
    EXPECT_EQ(Book.Control.TabStrip().GetTabIndex(), 2);

    ClickTab(3);
    ASSERT_EQ(Book.Control.SheetCount(), 4);
    EXPECT_EQ(Book.Sheet(3).GetCaption(), u"Sheet4");
    EXPECT_EQ(Book.Control.GetActiveSheet(), &Book.Sheet(3));
    EXPECT_TRUE(Shows(3));
    EXPECT_FALSE(Shows(2));
    EXPECT_EQ(Book.Control.SheetWindow(Book.Sheet(3))->GetBounds(), (TRect{0, 0, 400, 283}));
}

TEST_F(SheetControlWindow, DeletingTheActiveSheetShowsTheNextAndDropsItsWindow)
{
    const std::size_t children = Host.Children().size();
    Book.Control.DeleteSheet(0);
    EXPECT_EQ(Host.Children().size(), children - 1);
    EXPECT_EQ(Book.Control.GetActiveSheet(), &Book.Sheet(0));
    EXPECT_EQ(Book.Sheet(0).GetCaption(), u"Sheet2");
    EXPECT_TRUE(Shows(0));
}

TEST_F(SheetControlWindow, StripBarScrollsTheActiveSheetAndFollowsIt)
{
    auto* bar = StripChild<TGdFakeScrollBar>();
    ASSERT_NE(bar, nullptr);
    TVelaGridSheet& sheet = Book.Sheet(0);
    EXPECT_EQ(bar->GetScrollInfo(), sheet.HorzScrollInfo());
    EXPECT_TRUE(bar->GetScrollInfo().Visible);
    EXPECT_FALSE(sheet.Host()->GetScrollInfo(TGdScrollBarKind::sbHorizontal).Visible) << "the sheet's own bar is hidden";

    bar->Scroll(TGdScrollCode::scThumbPosition, 5);
    EXPECT_EQ(sheet.GetLeftCol(), 5);
    EXPECT_EQ(bar->GetScrollInfo().Position, 5);
    bar->Scroll(TGdScrollCode::scPageUp, 0);
    EXPECT_EQ(sheet.GetLeftCol(), 1) << "a page is the columns in view";

    sheet.SetLeftCol(3); // the sheet scrolled by itself (keys, a click)
    EXPECT_EQ(bar->GetScrollInfo().Position, 3);

    Book.Sheet(1).SetColCount(2); // everything fits
    Book.Control.ActivateSheetIndex(1);
    EXPECT_FALSE(bar->GetScrollInfo().Visible);
    Book.Sheet(0).SetLeftCol(4); // an inactive sheet does not move the bar
    EXPECT_FALSE(bar->GetScrollInfo().Visible);
}

TEST_F(SheetControlWindow, DoubleClickRenamesThroughTheEdit)
{
    TGdTabScrollControl& strip = Book.Control.TabStrip();
    strip.DblClick(TMouseButton::mbLeft, {ssDouble}, TabX[1], 5);
    EXPECT_EQ(Book.Control.GetActiveSheet(), &Book.Sheet(1));
    auto* edit = StripChild<TGdFakeEdit>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsVisible());

    edit->Type(u"sheet3"); // replaces the selected caption; another sheet has it
    edit->PressKey(VK_RETURN);
    EXPECT_TRUE(edit->IsVisible());
    EXPECT_EQ(Book.Errors(), (std::vector<WideString>{u"工作表名称已存在"}));
    EXPECT_EQ(Book.Sheet(1).GetCaption(), u"Sheet2");

    edit->SetText(u"汇总");
    edit->PressKey(VK_RETURN);
    EXPECT_FALSE(edit->IsVisible());
    EXPECT_EQ(Book.Sheet(1).GetCaption(), u"汇总");
    EXPECT_EQ(strip.Tabs()[1].Caption, u"汇总");
    EXPECT_TRUE(Book.Control.SheetWindow(Book.Sheet(1))->Focused()) << "the sheet takes the focus back";
}

TEST_F(SheetControlWindow, FrameFollowsBorderStyleAndLook)
{
    struct TCase {
        TGdBorderStyle Border;
        TGdGridVisualStyle Look;
        TGdWindowFrame Frame;
    };
    const TCase cases[] = {
        {TGdBorderStyle::bsSingle, TGdGridVisualStyle::vsExcel2007, {1, 0x00AF8C68}},
        {TGdBorderStyle::bsSingle, TGdGridVisualStyle::vsDefault, {1, clWindowFrame}},
        {TGdBorderStyle::bsNone, TGdGridVisualStyle::vsExcel2007, {0, clNone}},
    };
    for (const TCase& c : cases) {
        const int changes = Host.FrameChangeCount();
        Book.Control.SetBorderStyle(c.Border);
        Book.Control.SetVisualStyle(c.Look);
        const TGdWindowFrame frame = Book.Control.Frame();
        EXPECT_EQ(frame.Width, c.Frame.Width);
        EXPECT_EQ(frame.Color, c.Frame.Color);
        EXPECT_GT(Host.FrameChangeCount(), changes);
        EXPECT_EQ(Book.Sheet(0).Frame().Width, 0) << "the sheets draw none";
    }
}

// While a formula is typed on Sheet1, what is selected on another sheet goes into it with the
// sheet's name, quoted when the name needs it; Enter there brings the formula's sheet back and
// commits it. Leaving a sheet in the middle of any other edit commits the edit.
TEST_F(SheetControlWindow, PicksARangeOnAnotherSheetIntoTheFormula)
{
    TVelaGridSheet& first = Book.Sheet(0);
    TVelaGridSheet& second = Book.Sheet(1);
    second.SetCaption(u"1月");
    Book.Enter(1, u"B2", u"2");
    first.GetSelection().SetCurrent({1, 1});
    TGdFakeEdit* edit = &StartFormula(first, u"1+");

    ClickTab(1);
    EXPECT_EQ(Book.Control.GetActiveSheet(), &second);
    EXPECT_EQ(Book.Control.GetEditingSheet(), &first);
    EXPECT_TRUE(first.IsEditing());
    second.GetSelection().SetCurrent({3, 3});
    second.GetSelection().ExtendTo({4, 4});
    EXPECT_EQ(edit->GetText(), u"=1+'1月'!C3:D4");
    second.GetSelection().SetCurrent({2, 2}); // another pick replaces the one before
    EXPECT_EQ(edit->GetText(), u"=1+'1月'!B2");

    TVirtualKey enter = VK_RETURN;
    second.KeyDown(enter, {});
    EXPECT_EQ(Book.Control.GetActiveSheet(), &first);
    EXPECT_EQ(Book.Control.GetEditingSheet(), nullptr);
    EXPECT_FALSE(first.IsEditing());
    EXPECT_EQ(Book.Formula(0, u"A1"), u"1+'1月'!B2");
    EXPECT_EQ(Book.Text(0, u"A1"), u"3");
    EXPECT_EQ(second.GetSelection().GetCurrent(), (TPoint{2, 2})) << "Enter did not move on the picked sheet";

    first.GetSelection().SetCurrent({1, 2});
    char16_t letter = u'x';
    first.KeyPress(letter);
    ClickTab(2);
    EXPECT_FALSE(first.IsEditing());
    EXPECT_EQ(Book.Text(0, u"A2"), u"x");
    EXPECT_EQ(Book.Control.GetEditingSheet(), nullptr);
}

// The picked range shows as the marching picking outline in place of the selection's frame, until
// the picking ends; on the formula's own sheet it shows while the mouse drags it out.
TEST_F(SheetControlWindow, APickedRangeShowsTheMarchingPickingOutline)
{
    TVelaGridSheet& first = Book.Sheet(0);
    TVelaGridSheet& second = Book.Sheet(1);
    first.GetSelection().SetCurrent({1, 1});
    TGdFakeEdit& edit = StartFormula(first, u"1+");
    const TRect c3 = first.CellRectToPixelsWithLines({3, 3, 3, 3});
    first.MouseDown(TMouseButton::mbLeft, {}, c3.Left + 5, c3.Top + 5);
    EXPECT_TRUE(SheetHost(first).TimerRunning(gtPickingOutline));
    first.MouseUp(TMouseButton::mbLeft, {}, c3.Left + 5, c3.Top + 5);
    SheetHost(first).AdvanceTime(TGdCopyOutline::Interval);
    EXPECT_FALSE(SheetHost(first).TimerRunning(gtPickingOutline)) << "nothing picked any more";
    ASSERT_TRUE(first.IsEditing());
    edit.Type(u"+");

    ClickTab(1);
    ASSERT_EQ(Book.Control.GetEditingSheet(), &first);
    EXPECT_TRUE(second.GetReferencePicking());
    EXPECT_FALSE(first.GetReferencePicking());
    second.GetSelection().SetCurrent({3, 3});
    second.GetSelection().ExtendTo({4, 4});
    EXPECT_FALSE(second.IsSelectionFrameShown());
    TGdFakeWindowHost& host = SheetHost(second);
    EXPECT_TRUE(host.TimerRunning(gtPickingOutline));
    host.InvalidateAll();
    host.Paint();
    // The band runs one pixel outside the range's grid lines; dashes of four from its corner.
    const TRect lines = second.CellRectToPixelsWithLines({3, 3, 4, 4});
    const TPoint corner{lines.Left - 1, lines.Top - 1};
    EXPECT_EQ(host.Screen().Pixel(corner.X, corner.Y), clBlack);
    EXPECT_EQ(host.Screen().Pixel(corner.X + 4, corner.Y), clWhite);
    host.AdvanceTime(TGdCopyOutline::Interval);
    EXPECT_TRUE(host.InvalidRegion().Contains(corner));
    host.Paint();
    EXPECT_EQ(host.Screen().Pixel(corner.X, corner.Y), clWhite) << "marched one pixel";
    EXPECT_EQ(host.Screen().Pixel(corner.X + 1, corner.Y), clBlack);

    TVirtualKey enter = VK_RETURN;
    second.KeyDown(enter, {});
    EXPECT_FALSE(second.GetReferencePicking());
    host.AdvanceTime(TGdCopyOutline::Interval);
    EXPECT_FALSE(host.TimerRunning(gtPickingOutline));
    EXPECT_EQ(Book.Formula(0, u"A1"), u"1+C3+Sheet2!C3:D4");
}

// A sheet moving to another workbook commits its open edit there first and leaves its window
// and tab behind; the next sheet shows in its place.
TEST_F(SheetControlWindow, AMovedSheetCommitsItsEditAndLeavesItsWindow)
{
    TTestWorkbook other(Manager, 1);
    TVelaGridSheet& second = Book.Sheet(1);
    ClickTab(1);
    second.GetSelection().SetCurrent({1, 1});
    StartFormula(second, u"2*3");
    ASSERT_TRUE(second.IsEditing());
    ASSERT_TRUE(Book.Control.MoveSheetToControl(second, other.Control));
    EXPECT_FALSE(second.IsEditing());
    EXPECT_EQ(other.Text(1, u"A1"), u"6");
    EXPECT_EQ(Book.Control.SheetWindow(second), nullptr);
    EXPECT_EQ(Book.Control.GetActiveSheet(), &Book.Sheet(1));
    EXPECT_EQ(Book.Sheet(1).GetCaption(), u"Sheet3");
    EXPECT_TRUE(Shows(1));
    std::vector<WideString> tabs;
    for (const TGdSheetTab& tab : Book.Control.TabStrip().Tabs()) tabs.push_back(tab.Caption);
    EXPECT_EQ(tabs, (std::vector<WideString>{u"Sheet1", u"Sheet3", u"*"}));
    EXPECT_FALSE(Book.Control.CommandHistory().CanUndo()) << "the commit left with the sheet";
    EXPECT_FALSE(other.Control.CommandHistory().CanUndo());
}

namespace {

// A tab font taller than the scroll bar makes the strip taller, so that captions keep their
// lower part; a small one leaves it as high as the bar.
TEST_F(SheetControlWindow, TheStripFitsItsCaptions)
{
    TGdFont font = Book.Control.GetFont();
    font.SetSize(30);
    Book.Control.SetFont(font);
    const int height = 2 + TestTextMetrics().FontMetrics(font).Height + 2;
    ASSERT_GT(height, 17);
    EXPECT_EQ(Book.Control.TabStripWindow()->GetBounds(), (TRect{0, 300 - height, 400, 300}));
    EXPECT_EQ(Book.Control.SheetWindow(Book.Sheet(0))->GetBounds(), (TRect{0, 0, 400, 300 - height}));

    font.SetSize(6);
    Book.Control.SetFont(font);
    EXPECT_EQ(Book.Control.TabStripWindow()->GetBounds(), (TRect{0, 283, 400, 300}));
}

} // namespace

namespace {

// Presses and releases on sheet tabs reach the control's events with the tab's position, for
// every button; "*" reports nothing. A right click then shows the tabs' menu.
TEST_F(SheetControlWindow, TabMouseEventsAndTheTabsMenu)
{
    std::vector<std::string> events;
    const auto record = [&events](const char* Kind) {
        return [&events, Kind](TVelaSheetControl&, TMouseButton Button, TShiftState, int Tab) {
            events.push_back(std::string(Kind) + (Button == TMouseButton::mbRight ? " right " : " left ") + std::to_string(Tab));
        };
    };
    Book.Control.OnTabSetMouseDown = record("down");
    Book.Control.OnTabSetMouseUp = record("up");
    TGdPopupMenu menu;
    menu.Items().AddPath(u"删除工作表");
    Book.Control.SetTabsetPopupMenu(&menu);
    EXPECT_EQ(Book.Control.GetTabsetPopupMenu(), &menu);

    ClickTab(1);
    Book.Control.TabStrip().MouseDown(TMouseButton::mbRight, {}, TabX[2], 5);
    Book.Control.TabStrip().MouseUp(TMouseButton::mbRight, {}, TabX[2], 5);
    ClickTab(3);
    EXPECT_EQ(events, (std::vector<std::string>{"down left 1", "up left 1", "down right 2", "up right 2"}));
    ASSERT_EQ(StripHost().ShownMenus().size(), 1u);
    EXPECT_EQ(StripHost().ShownMenus()[0].Menu, &menu);
    Book.Control.SetTabsetPopupMenu(nullptr);
}

} // namespace
