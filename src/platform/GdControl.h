#pragma once

#include "platform/GdCanvas.h"
#include "platform/GdWindowHost.h"
#include "platform/Keys.h"

#include <cstdint>
#include <optional>

// The frame a control draws around its window, outside the client area and the scroll bars: a
// solid line Width pixels wide. Width 0 leaves the window without a frame of the control's own.
struct TGdWindowFrame {
    int Width = 0;
    TColor Color = clNone;
};

// A tip a control offers for a point: the text, and the area within which it stays valid.
struct TGdHint {
    WideString Text;
    TRect Area;
};

// The base of the grid and every custom-drawn control. A window host delivers painting and
// input as calls; the control answers by drawing on the canvas it gets and by calling its host.
// Coordinates are client pixels. Keys are virtual-key codes with the shift state; a handler may
// change the key or consume it by setting it to 0.
class TGdControl {
public:
    virtual ~TGdControl();
    TGdControl() = default;
    TGdControl(const TGdControl&) = delete;
    TGdControl& operator=(const TGdControl&) = delete;

    // The host attaches itself (and detaches with nullptr); a control without a host still
    // answers calls but asks nothing of a window.
    void SetHost(IGdWindowHost* host);
    IGdWindowHost* Host() const { return FHost; }

    virtual void Paint(TGdCanvas& canvas, const TRect& updateRect);
    virtual void Resize();
    // The frame the host leaves and paints around the client area; after a change the control
    // calls its host's FrameChanged.
    virtual TGdWindowFrame Frame() const;

    virtual void KeyDown(TVirtualKey& key, TShiftState shift);
    virtual void KeyUp(TVirtualKey& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    // Text composed by an input method (Chinese typing); by default each character arrives
    // as a key press.
    virtual void InputText(const WideString& text);
    // Where an input method should show the text being composed (the current cell); an empty
    // rectangle leaves the choice to the host.
    virtual TRect CompositionArea() const;
    // Whether the control takes a key that the window would otherwise use itself (Tab, Enter,
    // Escape, arrows for focus navigation).
    virtual bool WantsKey(TVirtualKey key, TShiftState shift) const;

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // The second press of a double click; shift contains ssDouble. No MouseDown precedes it.
    virtual void DblClick(TMouseButton button, TShiftState shift, int x, int y);
    // delta is in units of WheelDelta per step, positive away from the user; true when used.
    virtual bool MouseWheel(int delta, TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();

    virtual void FocusIn();
    virtual void FocusOut();
    virtual void Timer(int id);
    virtual void ScrollBar(TGdScrollBarKind kind, TGdScrollCode code, int position);
    // The window lost the mouse or a modal state ended: stop any tracking.
    virtual void CancelMode();
    virtual std::optional<TGdHint> HintAt(TPoint point);

    // The numbered messages controls exchange (the in-place editor protocol).
    virtual std::intptr_t Perform(unsigned message, std::intptr_t wparam, std::intptr_t lparam);

private:
    IGdWindowHost* FHost = nullptr;
};
