#pragma once

// A control shown in a pop-up window just below another control (a colour box under its combo).
// The window is made on the first Popup and kept; a click outside it or the application losing
// the activation closes it, and so does ClosePopup.
#include "platform/GdChildControls.h"
#include "platform/GdControl.h"

#include <functional>
#include <memory>

enum class TGdPopupAlignment { paLeft, paRight, paCenter };

// The screen rectangle of a pop-up of Size just below Anchor: left-aligned with it, right-aligned
// or centred.
TRect PopupBounds(const TRect& Anchor, TSize Size, TGdPopupAlignment Alignment);

class TGdPopupPanel {
public:
    TGdPopupPanel(TGdControl& Content, TSize Size) : FContent(Content), FSize(Size) {}

    // Shows the content below Anchor (screen coordinates) in a pop-up window of Host.
    void Popup(IGdWindowHost& Host, const TRect& Anchor, TGdPopupAlignment Alignment);
    void ClosePopup();
    bool IsOpen() const { return FWindow && FWindow->IsVisible(); }
    // The window while it exists (after the first Popup).
    IGdPopupWindow* Window() const { return FWindow.get(); }

    std::function<void(TGdPopupPanel&)> OnClose;

private:
    TGdControl& FContent;
    TSize FSize;
    std::unique_ptr<IGdPopupWindow> FWindow;
};
