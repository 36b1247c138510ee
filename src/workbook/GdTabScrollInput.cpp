// The tab strip's mouse: the navigation buttons, tab presses, "*" clicks, the splitter drag and
// the context menu.
#include "workbook/GdTabScrollControl.h"

#include <algorithm>

namespace {

// How far one press of the previous or next button scrolls the tabs.
constexpr int NavigationStep = 20;

} // namespace

int TGdTabScrollControl::LastTabScrollOffset() const { return TotalTabsWidth() + NavWidth() - TabAreaRight(); }

void TGdTabScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { Press(Button, Shift, X, Y); }

void TGdTabScrollControl::DblClick(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Press(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft) return;
    const TGdTabHit hit = HitTest(X, Y);
    // The owner has made the tab current by now, unless it refused.
    if (hit.Code == TGdTabHitCode::thTab && hit.Position == FTabIndex && IsSheetTab(hit.Position)) StartRename();
}

void TGdTabScrollControl::Press(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press anywhere on the strip ends a rename first; a refused name keeps the edit and the press does nothing.
    if (IsRenaming() && !CommitRename()) {
        FPressRefused = true;
        return;
    }
    const TGdTabHit hit = HitTest(X, Y);
    if (Button == TMouseButton::mbLeft) {
        PressLeft(hit, Shift, X);
        return;
    }
    FRightPressed = Button == TMouseButton::mbRight;
    if (hit.Code == TGdTabHitCode::thTab && IsSheetTab(hit.Position) && OnTabMouseDown) OnTabMouseDown(Button, Shift, hit.Position);
}

void TGdTabScrollControl::PressLeft(const TGdTabHit& Hit, TShiftState Shift, int X)
{
    switch (Hit.Code) {
    case TGdTabHitCode::thNone: return;
    case TGdTabHitCode::thFirst: FScrollOffset = 0; break;
    case TGdTabHitCode::thPrevious: FScrollOffset = std::max(0, FScrollOffset - NavigationStep); break;
    case TGdTabHitCode::thNext:
        FScrollOffset = std::max(std::min(LastTabScrollOffset(), FScrollOffset + NavigationStep), 0);
        break;
    case TGdTabHitCode::thLast: FScrollOffset = std::max(LastTabScrollOffset(), 0); break;
    case TGdTabHitCode::thTab:
        if (IsSheetTab(Hit.Position)) {
            if (OnTabMouseDown) OnTabMouseDown(TMouseButton::mbLeft, Shift, Hit.Position);
            if (OnTabClick) OnTabClick(Hit.Position);
        } else {
            FNewTabPressed = true;
        }
        break;
    case TGdTabHitCode::thSplitter:
        FDragging = true;
        FGrabOffset = X - TabAreaRight();
        if (Host() != nullptr) Host()->SetCapture();
        break;
    }
    UpdateLayout();
}

void TGdTabScrollControl::MouseMove(TShiftState /*Shift*/, int X, int Y)
{
    if (FDragging) {
        // The splitter's left edge stays within 0 .. RightEdge - SplitterWidth.
        const int left = std::clamp(X - FGrabOffset, 0, std::max(0, RightEdge() - SplitterWidth));
        SetHorzScrollBarLength(RightEdge() - left - SplitterWidth);
        return;
    }
    if (Host() != nullptr) Host()->SetCursor(HitTest(X, Y).Code == TGdTabHitCode::thSplitter ? crHSplit : crDefault);
}

void TGdTabScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const bool newTabPressed = FNewTabPressed;
    const bool pressRefused = FPressRefused;
    const bool showMenu = FRightPressed && Button == TMouseButton::mbRight && FPopupMenu != nullptr && Host() != nullptr;
    CancelMode();
    if (pressRefused) return;
    const TGdTabHit hit = HitTest(X, Y);
    if (hit.Code == TGdTabHitCode::thTab) {
        if (IsSheetTab(hit.Position)) {
            if (OnTabMouseUp) OnTabMouseUp(Button, Shift, hit.Position);
        } else if (Button == TMouseButton::mbLeft && newTabPressed && OnNewTabClick) {
            OnNewTabClick();
        }
    }
    if (showMenu) Host()->ShowPopupMenu(*FPopupMenu, Host()->ClientToScreen({X, Y}));
}

void TGdTabScrollControl::CancelMode()
{
    FNewTabPressed = false;
    FPressRefused = false;
    FRightPressed = false;
    if (!FDragging) return;
    FDragging = false;
    if (Host() != nullptr) Host()->ReleaseCapture();
}
