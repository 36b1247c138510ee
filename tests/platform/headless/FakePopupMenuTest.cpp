/*
 * Tests the headless window host's popup menu scripting and its child windows. A fixture menu
 * writes each OnPopup, each submenu BeforeOpen and each click into one log by name. Each test
 * scripts caption paths into the host, shows the menu and compares the log. The tests check that
 * one scripted choice is taken per shown menu, that a path naming a hidden or absent item throws
 * EGdError, and that a child window gives its content its own fake host, sized and placed from the
 * child's bounds and the parent's screen origin.
 */
#include "platform/GdControl.h"
#include "platform/GdError.h"
#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Paints its client area blue and notes the mouse presses it gets.
class TPanel final : public TGdControl {
public:
    // The fill rectangle is larger than any client area used here, so every client pixel turns
    // blue; the child window test reads the far corner of the footer.
    void Paint(TGdCanvas& canvas, const TRect&) override
    {
        canvas.SetBrush(TGdBrush::Solid(clBlue));
        canvas.FillRect({0, 0, 1000, 1000});
    }
    // Only the position is kept; the button and shift state are ignored.
    void MouseDown(TMouseButton, TShiftState, int x, int y) override { Presses.push_back({x, y}); }
    std::vector<TPoint> Presses;
};

// 复制(&C), 粘贴 (disabled), 隐藏 (hidden), -, 显示列 > built before it opens, 冻结 > (disabled)
// Every click is noted by caption; the log also notes each OnPopup and each BeforeOpen.
struct TMenuFixture {
    TGdPopupMenu Menu;
    std::vector<std::string> Log;

    // Scripted paths name these captions, so the captions must match the strings used by the tests
    // below.
    TMenuFixture()
    {
        Menu.OnPopup = [this](TGdPopupMenu&) { Log.push_back("popup"); };
        TGdMenuItem& items = Menu.Items();
        Clickable(items.Add(u"复制(&C)"), "copy");
        Clickable(items.Add(u"粘贴"), "paste").Enabled = false;
        Clickable(items.Add(u"隐藏"), "hidden").Visible = false;
        items.Add(u"-");
        TGdMenuItem& columns = items.Add(u"显示列");
        // This placeholder is removed by Clear in OnBeforeOpen, so after opening only 第1列 and 第2列
        // exist and a path to 第3列 must fail.
        columns.Add(u"dump");
        columns.OnBeforeOpen = [this](TGdMenuItem& item) {
            Log.push_back("build columns");
            item.Clear();
            Clickable(item.Add(u"第1列"), "column 1");
            Clickable(item.Add(u"第2列"), "column 2");
        };
        // Disabled but given a builder, so the log proves the builder never runs: no case expects
        // "build frozen".
        TGdMenuItem& frozen = items.Add(u"冻结");
        frozen.Enabled = false;
        frozen.OnBeforeOpen = [this](TGdMenuItem&) { Log.push_back("build frozen"); };
        Clickable(frozen.Add(u"行"), "rows");
    }

    // Returns the item so callers can set Enabled or Visible on the same expression.
    TGdMenuItem& Clickable(TGdMenuItem& item, std::string name)
    {
        // The name is captured by value because the lambda is called long after this parameter is
        // gone.
        item.OnClick = [this, name](TGdMenuItem&) { Log.push_back(name); };
        return item;
    }
};

// Each case builds a fresh panel, host and fixture, so no scripted choice or log entry carries
// into the next case.
TEST(FakePopupMenu, TheScriptedChoiceRunsAfterThePopupHook)
{
    struct TCase {
        std::string Name;
        // An unset script and an empty path both end in dismissal; the table covers both.
        std::optional<WideString> Script; // none: nothing scripted
        std::vector<std::string> Log;
    };
    const std::vector<TCase> cases = {
        {"an entry", u"复制(&C)", {"popup", "copy"}},
        {"nothing scripted dismisses", std::nullopt, {"popup"}},
        {"an empty path dismisses", u"", {"popup"}},
        {"a disabled entry does nothing", u"粘贴", {"popup"}},
        {"a submenu builds its items before they are looked at", u"显示列\\第2列", {"popup", "build columns", "column 2"}},
        {"opening a submenu only chooses nothing", u"显示列", {"popup", "build columns"}},
        {"a disabled submenu does not open", u"冻结\\行", {"popup"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPanel panel;
        TGdFakeWindowHost host(panel);
        TMenuFixture fixture;
        if (c.Script) host.ScriptMenuChoice(*c.Script);
        host.ShowPopupMenu(fixture.Menu, {150, 160});
        EXPECT_EQ(fixture.Log, c.Log);
        // The one scripted choice is consumed even when it dismisses or lands on a disabled entry.
        EXPECT_EQ(host.PendingMenuChoices(), 0u);
        // The host keeps a record of every shown menu with the screen point it was given.
        ASSERT_EQ(host.ShownMenus().size(), 1u);
        EXPECT_EQ(host.ShownMenus()[0].Menu, &fixture.Menu);
        EXPECT_EQ(host.ShownMenus()[0].ScreenPoint, (TPoint{150, 160}));
    }
}

// Three choices feed four shows: the first opens the submenu and clicks 第1列, the empty path
// dismisses, the third clicks copy, and the fourth finds the queue empty, so it only logs "popup".
TEST(FakePopupMenu, ChoicesAreTakenOnePerMenuInOrder)
{
    TPanel panel;
    TGdFakeWindowHost host(panel);
    TMenuFixture fixture;
    host.ScriptMenuChoice(u"显示列\\第1列");
    host.ScriptMenuChoice(u"");
    host.ScriptMenuChoice(u"复制(&C)");
    for (int i = 0; i < 4; ++i) host.ShowPopupMenu(fixture.Menu, {i, i});
    EXPECT_EQ(fixture.Log, (std::vector<std::string>{"popup", "build columns", "column 1", "popup", "popup", "copy", "popup"}));
    EXPECT_EQ(host.ShownMenus().size(), 4u);
    EXPECT_EQ(host.ShownMenus()[3].ScreenPoint, (TPoint{3, 3}));
}

TEST(FakePopupMenu, AChoiceTheMenuDoesNotShowIsAScriptError)
{
    // Each path fails differently: an absent caption, a hidden item, an item the submenu builder
    // does not add, and a path that continues past a leaf item.
    for (const WideString path : {u"剪切", u"隐藏", u"显示列\\第3列", u"复制(&C)\\更多"}) {
        TPanel panel;
        TGdFakeWindowHost host(panel);
        TMenuFixture fixture;
        host.ScriptMenuChoice(path);
        EXPECT_THROW(host.ShowPopupMenu(fixture.Menu, {}), EGdError);
    }
}

TEST(FakeChildWindow, ShowsItsContentInTheParentsClientArea)
{
    TPanel grid;
    // The parent client area is 400 by 300, and its screen origin is moved to (100, 50).
    TGdFakeWindowHost host(grid, {400, 300});
    host.SetScreenOrigin({100, 50});
    TPanel footer;
    std::unique_ptr<IGdChildWindow> child = host.CreateChildWindow(footer);
    EXPECT_EQ(&child->Content(), &footer);
    // A new child starts hidden.
    EXPECT_FALSE(child->IsVisible());
    child->SetBounds({0, 260, 400, 300});
    child->SetVisible(true);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_EQ(child->GetBounds(), (TRect{0, 260, 400, 300}));

    TGdFakeWindowHost& footerHost = dynamic_cast<TGdFakeChildWindow&>(*child).ContentHost();
    EXPECT_EQ(footer.Host(), &footerHost);
    // The size comes from the bounds: 400 - 0 wide and 300 - 260 = 40 tall.
    EXPECT_EQ(footerHost.ClientSize(), (TSize{400, 40}));
    // Parent origin (100, 50) plus the bounds' top-left (0, 260) gives (100, 310).
    EXPECT_EQ(footerHost.ClientToScreen({0, 0}), (TPoint{100, 310}));
    EXPECT_EQ(footerHost.Paint().Pixel(399, 39), clBlue);
    // MouseDown is called straight on the control, so this only checks the control's own record.
    footer.MouseDown(TMouseButton::mbLeft, {}, 5, 6);
    EXPECT_EQ(footer.Presses, (std::vector<TPoint>{{5, 6}}));

    child->SetBounds({0, 240, 300, 300}); // the footer grows: its client area follows
    // New bounds give 300 - 0 = 300 wide and 300 - 240 = 60 tall.
    EXPECT_EQ(footerHost.ClientSize(), (TSize{300, 60}));

    EXPECT_EQ(host.Children(), (std::vector<IGdChildControl*>{child.get()}));
    // Destroying the child removes it from the parent's list and unhooks its content, while the
    // parent control keeps its host.
    child.reset();
    EXPECT_TRUE(host.Children().empty());
    EXPECT_EQ(footer.Host(), nullptr);
    EXPECT_EQ(grid.Host(), &host);
}

} // namespace
