#pragma once

#include "platform/Color.h"
#include "platform/GdChildControls.h"
#include "platform/GdCursors.h"
#include "platform/GdPopupMenu.h"
#include "platform/GdRegion.h"
#include "platform/GdScrollInfo.h"
#include "platform/GdTextMetrics.h"
#include "platform/Geometry.h"
#include "platform/WideString.h"

#include <memory>

enum class TGdSystemMetric {
    smCxVScroll,          // width of a vertical scroll bar
    smCyHScroll,          // height of a horizontal scroll bar
    smCxHThumb,           // width of a horizontal scroll bar's thumb
    smCyVThumb,           // height of a vertical scroll bar's thumb
    smCyVScrollArrow,     // height of a vertical scroll bar's arrow button
    smCxDrag,             // how far the mouse moves before a drag starts
    smCyDrag,
    smWheelScrollLines,   // lines scrolled per wheel step
    smScreenPixelsPerInch,
    smCxScreen,
    smCyScreen,
};

// One wheel step, in the units of TGdControl::MouseWheel.
constexpr int WheelDelta = 120;

// What a control asks of the window it lives in. The host calls the control (TGdControl); the
// control calls the host for everything that belongs to the window: repainting, scrolling the
// pixels, scroll bars, timers, the cursor, capture, focus, tips, coordinates and child controls.
class IGdWindowHost {
public:
    virtual ~IGdWindowHost() = default;

    virtual TSize ClientSize() const = 0;
    TRect ClientRect() const { return {0, 0, ClientSize().cx, ClientSize().cy}; }

    // Repainting: marks pixels as needing paint; the paint comes later, or at once with Update.
    virtual void Invalidate(const TRect& rect) = 0;
    virtual void InvalidateRegion(const TGdRegion& region) = 0;
    void InvalidateAll() { Invalidate(ClientRect()); }
    virtual void Update() = 0;
    // Moves the pixels of the area by (dx, dy) and invalidates the part that was uncovered.
    virtual void ScrollWindow(int dx, int dy, const TRect& area) = 0;
    // The control's Frame changed: the window lays out its client area anew and repaints.
    virtual void FrameChanged() = 0;

    virtual void SetScrollInfo(TGdScrollBarKind kind, const TGdScrollInfo& info) = 0;
    virtual TGdScrollInfo GetScrollInfo(TGdScrollBarKind kind) const = 0;

    // Timers by id; setting a running timer again restarts it with the new interval.
    virtual void SetTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;

    virtual void SetCursor(TGdCursor cursor) = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasCapture() const = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;

    // The window system's warning sound, for input the control refuses.
    virtual void Beep() = 0;
    // A tip showing text near a screen point; an empty text hides it.
    virtual void ShowHint(const WideString& text, TPoint screenPoint) = 0;
    void HideHint() { ShowHint({}, {}); }

    virtual TPoint ClientToScreen(TPoint point) const = 0;
    virtual TPoint ScreenToClient(TPoint point) const = 0;
    // The mouse position in screen coordinates.
    virtual TPoint CursorPos() const = 0;
    virtual int SystemMetric(TGdSystemMetric metric) const = 0;
    virtual const IGdPalette& Palette() const = 0;
    // Measuring text outside painting, with the same results as the host's canvases.
    virtual const IGdTextMetrics& TextMetrics() const = 0;

    virtual std::unique_ptr<IGdTextControl> CreateEdit(bool multiLine) = 0;
    virtual std::unique_ptr<IGdComboControl> CreateComboBox() = 0;
    virtual std::unique_ptr<IGdListControl> CreatePopupList() = 0;
    // A pop-up window showing the control, which it attaches to its own host.
    virtual std::unique_ptr<IGdPopupWindow> CreatePopupWindow(TGdControl& content) = 0;
    // A child window inside this one showing the control, which it attaches to its own host;
    // hidden until shown.
    virtual std::unique_ptr<IGdChildWindow> CreateChildWindow(TGdControl& content) = 0;
    // A horizontal scroll bar inside this window, hidden until shown.
    virtual std::unique_ptr<IGdScrollBarControl> CreateScrollBar() = 0;

    // Shows the menu at a screen point and waits until it closes; the item the user chose, if
    // any, is clicked after that, so its handler runs with the menu gone.
    void ShowPopupMenu(TGdPopupMenu& menu, TPoint screenPoint)
    {
        if (menu.OnPopup) menu.OnPopup(menu);
        if (TGdMenuItem* chosen = ChoosePopupMenuItem(menu, screenPoint)) chosen->Click();
    }

protected:
    // Shows the menu modally (running each submenu's BeforeOpen before it opens) and answers
    // the item chosen, or nil when the menu was dismissed.
    virtual TGdMenuItem* ChoosePopupMenuItem(TGdPopupMenu& menu, TPoint screenPoint) = 0;
};
