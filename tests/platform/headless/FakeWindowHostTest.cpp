/*
 * Tests the headless fake window host against a probe control that records update rectangles,
 * timer ticks stamped with the host clock, typed characters, and focus and resize counts. The
 * tests cover invalidation and painting, scrolling, the manual timer clock, and the state the host
 * keeps for the control: scroll info, cursor, capture, focus and hint. They also cover input
 * method text and the fake child controls, including leaving the host's child list when destroyed
 * and outliving the host.
 */
#include "platform/GdControl.h"
#include "platform/headless/FakeChildControls.h"
#include "platform/headless/FakeWindowHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills its whole client area red and notes what the host delivered.
class TProbeControl final : public TGdControl {
public:
    // The update rectangle is recorded, then the whole area is filled with Fill, so the pixels
    // show which area the host actually let through.
    void Paint(TGdCanvas& canvas, const TRect& updateRect) override
    {
        Updates.push_back(updateRect);
        canvas.SetBrush(TGdBrush::Solid(Fill));
        canvas.FillRect({0, 0, 1000, 1000});
    }
    void Timer(int id) override
    {
        // Host() is cast to the fake host to read its clock, which only works while the control is
        // hosted by TGdFakeWindowHost.
        Ticks.push_back({id, static_cast<TGdFakeWindowHost*>(Host())->Now()});
        // Timer 2 is killed inside its own tick, so it fires once.
        if (id == 2) Host()->KillTimer(2); // a one-shot timer
    }
    void KeyPress(char16_t& key) override { Typed.push_back(key); }
    void FocusIn() override { ++FocusChanges; }
    void FocusOut() override { ++FocusChanges; }
    void Resize() override { ++Resizes; }

    // Pairs a timer id with the clock time it fired at; the defaulted equality lets whole vectors
    // compare.
    struct TTick {
        int Id;
        int At;
        friend bool operator==(const TTick&, const TTick&) = default;
    };
    TColor Fill = clRed;
    std::vector<TRect> Updates;
    std::vector<TTick> Ticks;
    WideString Typed;
    int FocusChanges = 0;
    int Resizes = 0;
};

TEST(FakeWindowHost, PaintsOnlyWhatIsInvalid)
{
    TProbeControl control;
    TGdFakeWindowHost host(control, {100, 50});
    EXPECT_EQ(control.Host(), &host);
    // The first Paint covers the whole 100 by 50 area, and afterwards nothing stays invalid.
    EXPECT_EQ(host.Paint().Pixel(99, 49), clRed); // a new window is wholly invalid
    EXPECT_TRUE(host.InvalidRegion().IsEmpty());

    control.Fill = clBlue;
    host.Invalidate({10, 10, 20, 20});
    // Clipping gives {90, 40, 100, 50}. With {10, 10, 20, 20} the bounding box is {10, 10, 100,
    // 50}, which is the update rectangle checked below.
    host.Invalidate({90, 40, 200, 200}); // clipped to the client area
    const TGdRecordingCanvas& screen = host.Paint();
    EXPECT_EQ(control.Updates.back(), (TRect{10, 10, 100, 50}));
    EXPECT_EQ(screen.Pixel(15, 15), clBlue);
    EXPECT_EQ(screen.Pixel(95, 45), clBlue);
    // This pixel lies in the bounding box but in neither invalid rectangle, so painting is clipped
    // to the region and not to the box.
    EXPECT_EQ(screen.Pixel(50, 30), clRed); // inside the update box but not invalid
    EXPECT_EQ(host.Invalidations().back(), (TRect{90, 40, 100, 50}));
    // Two paints have run but the returned canvas lists one call, so its call list holds the
    // latest paint only.
    EXPECT_EQ(screen.Calls().size(), 1u);
}

TEST(FakeWindowHost, ScrollingMovesPixelsAndInvalidatesTheUncoveredStrip)
{
    TProbeControl control;
    TGdFakeWindowHost host(control, {100, 50});
    host.Paint();
    control.Fill = clBlue;
    host.Invalidate({0, 0, 10, 10});
    host.Paint();

    // Scrolling down by 20 moves the blue square at (0, 0, 10, 10) to rows 20 to 30 and leaves the
    // top 20 rows uncovered, and those rows become invalid.
    host.ScrollWindow(0, 20, {0, 0, 100, 50});
    EXPECT_EQ(host.Scrolls().back(), (TGdFakeWindowHost::TScrollRecord{0, 20, {0, 0, 100, 50}}));
    EXPECT_EQ(host.Screen().Pixel(5, 25), clBlue); // moved down with the rest
    EXPECT_EQ(host.InvalidRegion(), TGdRegion(TRect{0, 0, 100, 20}));
}

TEST(FakeWindowHost, TimersFireAsTheManualClockAdvances)
{
    TProbeControl control;
    TGdFakeWindowHost host(control);
    host.SetTimer(1, 200);
    host.SetTimer(2, 300);
    EXPECT_TRUE(host.TimerRunning(1));
    EXPECT_EQ(host.TimerInterval(1), 200);
    host.AdvanceTime(199);
    EXPECT_TRUE(control.Ticks.empty());
    // At 700, timer 1 has fired at 200, 400 and 600, and timer 2 at 300 before killing itself; the
    // ticks come in time order.
    host.AdvanceTime(501); // now 700
    const std::vector<TProbeControl::TTick> expected = {{1, 200}, {2, 300}, {1, 400}, {1, 600}};
    EXPECT_EQ(control.Ticks, expected);
    EXPECT_FALSE(host.TimerRunning(2));
    // Restarting at 700 with 30 makes the next tick come at 730, not at the old period.
    host.SetTimer(1, 30); // restarting counts from now
    host.AdvanceTime(30);
    EXPECT_EQ(control.Ticks.back(), (TProbeControl::TTick{1, 730}));
    host.KillTimer(1);
    host.AdvanceTime(1000);
    // Killing timer 1 stops it, so the count stays at the four earlier ticks plus the one at 730.
    EXPECT_EQ(control.Ticks.size(), 5u);
}

TEST(FakeWindowHost, KeepsWhatTheControlAskedFor)
{
    TProbeControl control;
    TGdFakeWindowHost host(control, {100, 50});
    host.SetScrollInfo(TGdScrollBarKind::sbVertical, {0, 99, 10, 5, true});
    EXPECT_EQ(host.GetScrollInfo(TGdScrollBarKind::sbVertical), (TGdScrollInfo{0, 99, 10, 5, true}));
    // A bar that was never set reports itself as not visible.
    EXPECT_FALSE(host.GetScrollInfo(TGdScrollBarKind::sbHorizontal).Visible);

    host.SetCursor(crGridColSelect);
    EXPECT_EQ(host.Cursor(), crGridColSelect);
    host.SetCapture();
    EXPECT_TRUE(host.HasCapture());
    host.ReleaseCapture();
    EXPECT_FALSE(host.HasCapture());

    // A second SetFocus while focused gives no second FocusIn, so only one FocusIn and one
    // FocusOut are counted.
    host.SetFocus();
    host.SetFocus();
    host.LoseFocus();
    EXPECT_EQ(control.FocusChanges, 2);

    // The hint point is given in screen coordinates, and converting it back yields the client
    // point again.
    host.ShowHint(u"宽度", host.ClientToScreen({10, 20}));
    EXPECT_EQ(host.HintText(), u"宽度");
    EXPECT_EQ(host.ScreenToClient(host.HintPoint()), (TPoint{10, 20}));
    host.HideHint();
    EXPECT_TRUE(host.HintText().empty());

    EXPECT_EQ(host.SystemMetric(TGdSystemMetric::smWheelScrollLines), 3);
    // Resizing notifies the control once and replaces the client rectangle.
    host.Resize({60, 40});
    EXPECT_EQ(control.Resizes, 1);
    EXPECT_EQ(host.ClientRect(), (TRect{0, 0, 60, 40}));
}

TEST(FakeWindowHost, InputMethodTextArrivesAsCharacters)
{
    TProbeControl control;
    // InputText hands each character to KeyPress and needs no host.
    control.InputText(u"中文ab");
    EXPECT_EQ(control.Typed, u"中文ab");
}

TEST(FakeWindowHost, ChildControlsBehaveAndLeaveTheListWhenDestroyed)
{
    TProbeControl control;
    TGdFakeWindowHost host(control);
    std::unique_ptr<IGdTextControl> edit = host.CreateEdit(false);
    int changes = 0;
    edit->OnChange = [&] { ++changes; };
    edit->SetText(u"=A1+");
    // Selects the two characters "A1", which InsertText replaces; the caret then ends after "B2",
    // at 3. SetText and InsertText each fire OnChange once.
    edit->SetSelection(1, 2);
    edit->InsertText(u"B2");
    EXPECT_EQ(edit->GetText(), u"=B2+");
    EXPECT_EQ(edit->GetSelStart(), 3);
    EXPECT_EQ(changes, 2);
    auto& fakeEdit = dynamic_cast<TGdFakeEdit&>(*edit);
    edit->OnKeyPress = [](char16_t& key) {
        // Setting the key to 0 tells the edit to drop it.
        if (key == u'x') key = 0; // consumed
    };
    // Type runs OnKeyPress first: 'x' is dropped, and 'y' is inserted at the caret, 3, giving
    // "=B2y+".
    fakeEdit.Type(u'x');
    fakeEdit.Type(u'y');
    EXPECT_EQ(edit->GetText(), u"=B2y+");

    std::unique_ptr<IGdListControl> list = host.CreatePopupList();
    list->SetItems({u"Apple", u"Apricot"});
    int clicked = -1;
    list->OnItemClick = [&](int index) { clicked = index; };
    dynamic_cast<TGdFakePopupList&>(*list).ClickItem(1);
    EXPECT_EQ(clicked, 1);
    bool cancelled = false;
    list->OnCancel = [&] { cancelled = true; };
    dynamic_cast<TGdFakePopupList&>(*list).ClickOutside();
    EXPECT_TRUE(cancelled);
    // Index 5 is out of range for two items, so the list keeps -1.
    list->SetItemIndex(5);
    EXPECT_EQ(list->GetItemIndex(), -1);

    std::unique_ptr<IGdComboControl> combo = host.CreateComboBox();
    combo->SetItems({u"甲", u"乙"});
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->GetText(), u"乙");

    TProbeControl calendar;
    std::unique_ptr<IGdPopupWindow> popup = host.CreatePopupWindow(calendar);
    // A popup's bounds are in screen coordinates: the content host gets 120 by 100, and its origin
    // is the bounds' top-left.
    popup->SetBounds({300, 200, 420, 300});
    auto& popupHost = dynamic_cast<TGdFakePopupWindow&>(*popup).ContentHost();
    EXPECT_EQ(calendar.Host(), &popupHost);
    EXPECT_EQ(popupHost.ClientSize(), (TSize{120, 100}));
    EXPECT_EQ(popupHost.ClientToScreen({0, 0}), (TPoint{300, 200}));

    // The four children are the edit, list, combo and popup.
    EXPECT_EQ(host.Children().size(), 4u);
    list.reset();
    EXPECT_EQ(host.Children().size(), 3u);
    popup.reset();
    EXPECT_EQ(calendar.Host(), nullptr);
}

// The host is destroyed first and unhooks the control; the edit destroyed later must not touch it.
TEST(FakeWindowHost, ChildrenOutliveTheirHostSafely)
{
    TProbeControl control;
    std::unique_ptr<IGdTextControl> edit;
    {
        TGdFakeWindowHost host(control);
        edit = host.CreateEdit(true);
        EXPECT_TRUE(edit->IsMultiLine());
    }
    EXPECT_EQ(control.Host(), nullptr);
    edit.reset(); // must not reach the destroyed host
}

} // namespace
