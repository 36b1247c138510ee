/*
 * Drives a TGdQtControlHost wrapped around a probe control by sending it Qt events, then reads
 * back what reached the control: keys and characters, input-method text, wheel steps, scroll-bar
 * moves, timer ticks, paints and mouse presses. Each test builds its own control and then the host
 * over it. Child edits, popup lists and popup windows are made through the host. Destroying a
 * returned edit or popup window removes its widget or clears the content's host again.
 */
#include "platform/qt/QtControlHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Paints itself green and notes every call the host made.
class TProbeControl final : public TGdControl {
public:
    // Fills far beyond any size the tests give the host, so every client pixel reads as clGreen,
    // which the grabs below compare as RGB 0,128,0.
    void Paint(TGdCanvas& canvas, const TRect&) override
    {
        canvas.SetBrush(TGdBrush::Solid(clGreen));
        canvas.FillRect({0, 0, 1000, 1000});
    }
    // Each key arrives as a virtual key with its shift state, while KeyPress and InputText collect
    // typed characters and committed composition text separately.
    void KeyDown(TVirtualKey& key, TShiftState shift) override { Keys.push_back({key, shift}); }
    void KeyPress(char16_t& key) override { Typed.push_back(key); }
    void InputText(const WideString& text) override { Composed += text; }
    bool MouseWheel(int delta, TShiftState, int, int) override
    {
        Wheel.push_back(delta);
        return true;
    }
    void Timer(int id) override { Ticks.push_back(id); }
    void ScrollBar(TGdScrollBarKind kind, TGdScrollCode code, int position) override
    {
        Scrolls.push_back({kind, code, position});
        // Reads the host's current information back and sets a position of its own, so a test can
        // see that the bar follows the control rather than the user's move.
        TGdScrollInfo info = Host()->GetScrollInfo(kind);
        info.Position = 7; // the control, not the bar, decides
        Host()->SetScrollInfo(kind, info);
    }
    void MouseDown(TMouseButton, TShiftState, int x, int y) override { Presses.push_back({x, y}); }
    // Only Tab is claimed, so the host hands Tab to KeyDown instead of using it to move the focus.
    bool WantsKey(TVirtualKey key, TShiftState) const override { return key == VK_TAB; }
    // Given as left, top, right, bottom, the host reports this as a 40 by 20 rectangle at 10,20.
    TRect CompositionArea() const override { return {10, 20, 50, 40}; }
    TGdWindowFrame Frame() const override { return OwnFrame; }

    struct TKey {
        TVirtualKey Key;
        TShiftState Shift;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TScroll {
        TGdScrollBarKind Kind;
        TGdScrollCode Code;
        int Position;
        friend bool operator==(const TScroll&, const TScroll&) = default;
    };
    std::vector<TKey> Keys;
    WideString Typed;
    WideString Composed;
    std::vector<int> Wheel;
    std::vector<int> Ticks;
    std::vector<TScroll> Scrolls;
    std::vector<TPoint> Presses;
    TGdWindowFrame OwnFrame;
};

// Delivers the event synchronously, so the control's records are filled when the call returns.
void Send(QWidget& widget, QEvent& event) { QApplication::sendEvent(&widget, &event); }

TEST(QtControlHost, KeysReachTheControlAsVirtualKeysAndCharacters)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    // Ctrl+C carries no text, yet the control still receives 0x03 as a typed character, derived
    // from the key and its modifier.
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QString());
    Send(host, copy);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    Send(host, letter);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    Send(host, tab); // the control wants Tab, so it does not move the focus

    const std::vector<TProbeControl::TKey> expected = {
        {'C', {ssCtrl}}, {'A', {ssShift}}, {VK_TAB, {}}};
    EXPECT_EQ(control.Keys, expected);
    EXPECT_EQ(control.Typed, (WideString{u'\x03', u'A', u'\t'}));

    // A committed input-method string goes to InputText in one piece, not through KeyPress.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("中文"));
    Send(host, composed);
    EXPECT_EQ(control.Composed, u"中文");
    // The candidate window opens over the control's composition area (the current cell).
    EXPECT_EQ(static_cast<QWidget&>(host).inputMethodQuery(Qt::ImCursorRectangle).toRect(), QRect(10, 20, 40, 20));
}

TEST(QtControlHost, WheelDeltasGatherIntoWholeSteps)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    // Three vertical deltas of 40 add up to 120 and reach the control as one step of 120, so the
    // host adds partial deltas up between events.
    for (int i = 0; i < 3; ++i) {
        QWheelEvent fine(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 40), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        Send(host, fine);
    }
    QWheelEvent sideways(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(360, 0), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    Send(host, sideways); // a sideways swipe does not scroll the rows
    // A full -240 passes through as -240, so whole steps keep their size and are not split into
    // single notches.
    QWheelEvent notch(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    Send(host, notch);
    EXPECT_EQ(control.Wheel, (std::vector<int>{120, -240}));
}

TEST(QtControlHost, PaintsTheControlAndKeepsTheScrollBarsItsOwn)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    host.resize(200, 100);
    // Range 0 to 99, page 10, position 5; showing the vertical bar takes width from the client
    // area but not height.
    host.SetScrollInfo(TGdScrollBarKind::sbVertical, {0, 99, 10, 5, true});
    EXPECT_LT(host.ClientSize().cx, 200);
    EXPECT_EQ(host.ClientSize().cy, 100);

    const QImage shot = host.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(3, 3)), QColor(0, 128, 0));

    auto* bar = host.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    QScrollBar* vertical = nullptr;
    for (QScrollBar* candidate : host.findChildren<QScrollBar*>())
        if (candidate->orientation() == Qt::Vertical) vertical = candidate;
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->maximum(), 90); // the last thumb position leaves a page
    EXPECT_EQ(vertical->value(), 5);
    // One line down would put the bar at 6. The control is told scLineDown with 6 and then sets 7
    // itself, and the bar shows the control's 7.
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(control.Scrolls.size(), 1u);
    EXPECT_EQ(control.Scrolls[0], (TProbeControl::TScroll{TGdScrollBarKind::sbVertical, TGdScrollCode::scLineDown, 6}));
    EXPECT_EQ(vertical->value(), 7);
}

// The control's frame lies outside its client area: painting, the mouse, the input method, screen
// mapping, scroll bars and child widgets all keep to client coordinates inside it.
TEST(QtControlHost, TheControlsFrameSurroundsTheClientArea)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    host.resize(200, 100);
    // The 2-pixel frame takes effect after FrameChanged, which shrinks the client by 2 on each
    // side: 200 by 100 becomes 196 by 96.
    control.OwnFrame = {2, clRed};
    host.FrameChanged();
    EXPECT_EQ(host.ClientSize(), (TSize{196, 96}));

    const QImage shot = host.grab().toImage();
    // These points lie on each edge of the frame, including row 98 inside the bottom two-pixel
    // band, and must all be red.
    for (const QPoint frame : {QPoint(0, 0), QPoint(1, 50), QPoint(199, 99), QPoint(100, 98)})
        EXPECT_EQ(QColor(shot.pixel(frame)), QColor(Qt::red)) << frame.x() << "," << frame.y();
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(0, 128, 0));
    EXPECT_EQ(QColor(shot.pixel(197, 97)), QColor(0, 128, 0));

    // A press at widget point 10,10 reaches the control as 8,8 once the frame's 2 pixels are taken
    // off.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), host.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    Send(host, press);
    EXPECT_EQ(control.Presses, (std::vector<TPoint>{{8, 8}}));
    const QPoint global = host.mapToGlobal(QPoint(2, 2));
    EXPECT_EQ(host.ClientToScreen({0, 0}), (TPoint{global.x(), global.y()}));
    EXPECT_EQ(host.ScreenToClient({global.x(), global.y()}), (TPoint{0, 0}));
    // The composition area shifts by the frame too: 10,20 becomes 12,22.
    EXPECT_EQ(static_cast<QWidget&>(host).inputMethodQuery(Qt::ImCursorRectangle).toRect(), QRect(12, 22, 40, 20));

    host.SetScrollInfo(TGdScrollBarKind::sbVertical, {0, 99, 10, 5, true});
    for (QScrollBar* bar : host.findChildren<QScrollBar*>()) {
        if (bar->orientation() == Qt::Vertical) {
            // The bar's right edge sits at 197, the last client column, not on the frame.
            EXPECT_EQ(bar->geometry().right(), 197);
        }
    }

    // Child edits are placed in client coordinates, so bounds at 0,0 put the Qt widget at 2,2
    // while GetBounds still answers in client terms.
    std::unique_ptr<IGdTextControl> edit = host.CreateEdit(false);
    edit->SetBounds({0, 0, 50, 20});
    EXPECT_EQ(host.findChild<QPlainTextEdit*>()->geometry().topLeft(), QPoint(2, 2));
    EXPECT_EQ(edit->GetBounds(), (TRect{0, 0, 50, 20}));
}

TEST(QtControlHost, TimersFireByTheirIds)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    // Timer id 5 with interval 1. The loop pumps events until the first tick or two seconds, so a
    // missing tick fails instead of hanging.
    host.SetTimer(5, 1);
    QElapsedTimer clock;
    clock.start();
    while (control.Ticks.empty() && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(control.Ticks.empty());
    EXPECT_EQ(control.Ticks.front(), 5);
    host.KillTimer(5);
}

TEST(QtControlHost, EditChildOffersKeysToItsOwnerFirst)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    std::unique_ptr<IGdTextControl> edit = host.CreateEdit(false);
    std::vector<TVirtualKey> seen;
    // The owner sees each key before the edit does, and setting the key to 0 keeps the edit from
    // acting on it.
    edit->OnKeyDown = [&](TVirtualKey& key, TShiftState) {
        seen.push_back(key);
        if (key == VK_DOWN) key = 0; // the grid takes the arrow
    };
    edit->SetText(u"abc");
    // Selects the single character b, which InsertText then replaces, giving a中c.
    edit->SetSelection(1, 1);
    EXPECT_EQ(edit->GetSelStart(), 1);
    EXPECT_EQ(edit->GetSelLength(), 1);
    edit->InsertText(u"中");
    EXPECT_EQ(edit->GetText(), u"a中c");

    auto* widget = host.findChild<QPlainTextEdit*>();
    ASSERT_NE(widget, nullptr);
    // Return still goes to the owner first, but the single-line edit adds no line break.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Send(*widget, enter);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    Send(*widget, down);
    EXPECT_EQ(seen, (std::vector<TVirtualKey>{VK_RETURN, VK_DOWN}));
    EXPECT_EQ(edit->GetText(), u"a中c"); // a single-line edit takes no line break
    edit.reset();
    EXPECT_EQ(host.findChild<QPlainTextEdit*>(), nullptr);
}

// A multi-line edit counts its wrapped lines: the caret on the second shown line of one long
// paragraph is not on the first line.
TEST(QtChildControls, CaretLinesCountWrappedLines)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    host.resize(300, 200);
    host.show();
    std::unique_ptr<IGdTextControl> edit = host.CreateEdit(true);
    // A width of 60 makes the one paragraph wrap, and processEvents lets the layout run before the
    // caret is tested.
    edit->SetBounds({0, 0, 60, 120});
    edit->SetVisible(true);
    edit->SetText(u"wrapped words wrapped words wrapped words");
    QApplication::processEvents();
    edit->SetSelection(0, 0);
    EXPECT_TRUE(edit->CaretOnFirstLine());
    EXPECT_FALSE(edit->CaretOnLastLine());
    edit->SetSelection(static_cast<int>(edit->GetText().size()), 0);
    EXPECT_FALSE(edit->CaretOnFirstLine());
    EXPECT_TRUE(edit->CaretOnLastLine());
}

} // namespace

namespace {

TEST(QtControlHost, PopupsAreTopLevelWindowsOfTheHost)
{
    TProbeControl control;
    TGdQtControlHost host(control);
    host.show();

    std::unique_ptr<IGdListControl> list = host.CreatePopupList();
    list->SetItems({u"Apple", u"Apricot", u"香蕉"});
    list->SetItemIndex(2);
    EXPECT_EQ(list->GetItemIndex(), 2);
    // An index past the three items gives -1, not a clamped index.
    list->SetItemIndex(7);
    EXPECT_EQ(list->GetItemIndex(), -1);
    EXPECT_GT(list->ItemHeight(), 0);
    // These are screen coordinates of a 100 by 60 window. The shadow follows at 304,204 with the
    // same size, and it moves and resizes with each SetBounds.
    list->SetBounds({300, 200, 400, 260});
    list->SetVisible(true);
    EXPECT_TRUE(list->IsVisible());
    EXPECT_EQ(list->GetBounds(), (TRect{300, 200, 400, 260}));
    // A shadow window lies 4 pixels right of and below the list while it shows.
    const auto shadow = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("popupShadow") && window->isVisible()) return window;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_NE(shadow(), nullptr);
    EXPECT_EQ(shadow()->geometry(), QRect(304, 204, 100, 60));
    list->SetBounds({310, 200, 420, 230});
    EXPECT_EQ(shadow()->geometry(), QRect(314, 204, 110, 30));
    int cancels = 0;
    list->OnCancel = [&] { ++cancels; };
    // A press on the host while the list shows calls OnCancel once, and after the list is hidden
    // the same press calls nothing.
    const QPointF outside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, outside, host.mapToGlobal(outside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    Send(host, press);
    EXPECT_EQ(cancels, 1); // a click elsewhere asks the list to close
    list->SetVisible(false);
    EXPECT_EQ(shadow(), nullptr);
    Send(host, press);
    EXPECT_EQ(cancels, 1);

    TProbeControl calendar;
    // The content gets a host of its own that is a top-level window, and destroying the popup
    // leaves the content with no host.
    std::unique_ptr<IGdPopupWindow> popup = host.CreatePopupWindow(calendar);
    auto* calendarHost = dynamic_cast<TGdQtControlHost*>(calendar.Host());
    ASSERT_NE(calendarHost, nullptr);
    EXPECT_TRUE(calendarHost->isWindow());
    EXPECT_EQ(&popup->Content(), &calendar);
    popup.reset();
    EXPECT_EQ(calendar.Host(), nullptr);
}

} // namespace
