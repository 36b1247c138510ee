/*
 * Shows a content control in a host pop-up window below an anchor. Popup creates the window once,
 * then positions, shows and focuses it on every call. ClosePopup only hides it, then calls
 * OnClose.
 */
#include "app/GdPopupPanel.h"

TRect PopupBounds(const TRect& Anchor, TSize Size, TGdPopupAlignment Alignment)
{
    int left = Anchor.Left;
    if (Alignment == TGdPopupAlignment::paRight) left = Anchor.Right - Size.cx;
    // Example: anchor from 100 to 200 and width 60 give left = 100 + (100 - 60) / 2 = 120.
    if (Alignment == TGdPopupAlignment::paCenter) left = Anchor.Left + (Anchor.Right - Anchor.Left - Size.cx) / 2;
    return {left, Anchor.Bottom, left + Size.cx, Anchor.Bottom + Size.cy};
}

void TGdPopupPanel::Popup(IGdWindowHost& Host, const TRect& Anchor, TGdPopupAlignment Alignment)
{
    if (!FWindow) {
        FWindow = Host.CreatePopupWindow(FContent);
        // Hidden, not freed: the window is the one calling.
        FWindow->OnCancel = [this] { ClosePopup(); };
    }
    FWindow->SetBounds(PopupBounds(Anchor, FSize, Alignment));
    FWindow->SetVisible(true);
    FWindow->SetFocus();
}

void TGdPopupPanel::ClosePopup()
{
    if (!IsOpen()) return;
    FWindow->SetVisible(false);
    if (OnClose) OnClose(*this);
}
