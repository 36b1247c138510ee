/*
 * Implements the test window host. Invalidations build up in one region; Paint uses that region
 * up, clipped, on the recording canvas, and ScrollWindow moves both pixels and pending invalid
 * parts. Time advances only through AdvanceTime, which fires due timers one at a time in due order
 * and re-arms each before calling the control, so the control may set or kill timers from inside
 * its handler. Created children are tracked by raw pointers through their link and unlinked when
 * the host dies. Pop-up menus use up scripted choice paths in order.
 */
#include "platform/headless/FakeWindowHost.h"

#include "platform/headless/FakeChildControls.h"
#include "platform/GdError.h"

#include <algorithm>
#include <limits>

namespace {

// The classic desktop at 96 pixels per inch.
const std::map<TGdSystemMetric, int>& ClassicMetrics()
{
    static const std::map<TGdSystemMetric, int> metrics = {
        {TGdSystemMetric::smCxVScroll, 17},      {TGdSystemMetric::smCyHScroll, 17},
        {TGdSystemMetric::smCxHThumb, 17},       {TGdSystemMetric::smCyVThumb, 17},
        {TGdSystemMetric::smCyVScrollArrow, 17}, {TGdSystemMetric::smCxDrag, 4},
        {TGdSystemMetric::smCyDrag, 4},          {TGdSystemMetric::smWheelScrollLines, 3},
        {TGdSystemMetric::smScreenPixelsPerInch, 96}, {TGdSystemMetric::smCxScreen, 1920},
        {TGdSystemMetric::smCyScreen, 1080},
    };
    return metrics;
}

// SetTimer raises shorter intervals, zero or negative included, to this value, so each firing
// moves a timer's due time strictly later and AdvanceTime's loop ends.
constexpr int MinimumTimerInterval = 10;

// The visible item of a level with the caption, as the user sees and picks it.
TGdMenuItem* VisibleItem(const TGdMenuItem& level, WideStringView caption)
{
    // When captions repeat, the first visible match in level order wins.
    for (int i = 0; i < level.Count(); ++i)
        if (TGdMenuItem& item = level.Items(i); item.Visible && item.Caption == caption) return &item;
    return nullptr;
}

// Walks a path as the user would: each submenu on the way opens (if enabled) before its items
// are looked at. The item picked, or nil when it is disabled or only opens a submenu.
TGdMenuItem* PickMenuPath(TGdMenuItem& top, WideStringView path)
{
    TGdMenuItem* item = &top;
    for (WideStringView caption : SplitMenuPath(path)) {
        // The root is already shown, so only deeper levels run BeforeOpen; a disabled submenu on
        // the way stops the walk. For "Edit\Copy": Edit is found at the root, then Edit is opened
        // and Copy is looked up in it.
        if (item != &top) {
            if (!item->Enabled) return nullptr;
            item->BeforeOpen();
        }
        item = VisibleItem(*item, caption);
        // Throwing keeps a wrong path from passing for a dismissed menu.
        if (item == nullptr) throw EGdError(u"菜单中没有这一项: " + WideString(path));
    }
    // A path ending on a submenu opens it but picks nothing.
    if (item->HasSubmenu()) {
        if (item->Enabled) item->BeforeOpen();
        return nullptr;
    }
    return item->Enabled ? item : nullptr;
}

} // namespace

TGdFakeWindowHost::TGdFakeWindowHost(TGdControl& control, TSize clientSize)
    : FControl(control), FClientSize(clientSize),
      FScreen(std::make_unique<TGdRecordingCanvas>(clientSize.cx, clientSize.cy)), FMetrics(ClassicMetrics())
{
    // The control learns its host before any invalidation is made.
    FControl.SetHost(this);
    InvalidateAll();
}

TGdFakeWindowHost::~TGdFakeWindowHost()
{
    // Children that outlive the host lose their link, so they find no host to report to when they
    // are destroyed later.
    for (const TChildEntry& child : FChildren) child.Link->LinkTo(nullptr);
    // A control that has since moved to another host keeps it.
    if (FControl.Host() == this) FControl.SetHost(nullptr);
}

void TGdFakeWindowHost::Resize(TSize clientSize)
{
    FClientSize = clientSize;
    // The new canvas starts blank and the old pending region is dropped, since everything becomes
    // invalid anyway; the control hears of the resize last, when the new size is in place.
    FScreen = std::make_unique<TGdRecordingCanvas>(clientSize.cx, clientSize.cy);
    FInvalid = TGdRegion();
    InvalidateAll();
    FControl.Resize();
}

const TGdRecordingCanvas& TGdFakeWindowHost::Paint()
{
    // The returned canvas holds only this paint's calls, while its pixels stay.
    FScreen->ClearCalls();
    const TGdRegion area = FInvalid & TGdRegion(ClientRect());
    // The region is emptied before painting, so anything the control invalidates while it paints
    // waits for the next Paint.
    FInvalid = TGdRegion();
    if (!area.IsEmpty()) {
        FScreen->SaveState();
        FScreen->SelectClipRegion(area);
        // The control gets the bounding box, while the clip keeps the exact region. Invalid
        // (0,0,10,10) and (50,50,60,60) give bounds (0,0,60,60), but only those two squares can
        // change.
        FControl.Paint(*FScreen, area.Bounds());
        FScreen->RestoreState();
    }
    return *FScreen;
}

void TGdFakeWindowHost::AdvanceTime(int milliseconds)
{
    // A negative advance counts as zero.
    const int end = FNow + std::max(0, milliseconds);
    while (true) {
        // The earliest due timer; ties go to the lower id.
        auto next = FTimers.end();
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
            if (it->second.Due <= end && (next == FTimers.end() || it->second.Due < next->second.Due)) next = it;
        if (next == FTimers.end()) break;
        // Now is the timer's due time during the call, and the timer is re-armed first. With
        // interval 10 set at time 0, AdvanceTime(25) fires at 10 and 20, leaves Now at 25 and the
        // next due time at 30.
        FNow = next->second.Due;
        next->second.Due += next->second.Interval;
        // The iterator is not touched after this call, because the handler may have erased it.
        FControl.Timer(next->first); // may set or kill timers, this one included
    }
    FNow = end;
}

int TGdFakeWindowHost::TimerInterval(int id) const
{
    const auto it = FTimers.find(id);
    return it == FTimers.end() ? 0 : it->second.Interval;
}

void TGdFakeWindowHost::LoseFocus()
{
    // Only a real change of focus reaches the control; repeated calls do nothing.
    if (!FFocused) return;
    FFocused = false;
    FControl.FocusOut();
}

void TGdFakeWindowHost::Invalidate(const TRect& rect)
{
    // Rects outside the client area are dropped and not recorded. Invalidations keeps each clipped
    // rect as asked, while FInvalid merges them.
    const TRect visible = IntersectRect(rect, ClientRect());
    if (visible.IsEmpty()) return;
    FInvalidations.push_back(visible);
    FInvalid = FInvalid | TGdRegion(visible);
}

void TGdFakeWindowHost::InvalidateRegion(const TGdRegion& region)
{
    for (const TRect& rect : region.Rects()) Invalidate(rect);
}

void TGdFakeWindowHost::Update()
{
    ++FUpdateCount;
    Paint();
}

void TGdFakeWindowHost::ScrollWindow(int dx, int dy, const TRect& area)
{
    const TRect visible = IntersectRect(area, ClientRect());
    // The record is kept even when the clipped area is empty.
    FScrolls.push_back({dx, dy, visible});
    FScreen->MovePixels(visible, dx, dy);
    // Pending invalid parts move with the pixels; the uncovered strip becomes invalid.
    const TGdRegion inArea = FInvalid & TGdRegion(visible);
    // A pending invalid (0,0,10,10) inside area (0,0,100,100), scrolled by dy 20, becomes
    // (0,20,10,30); parts pushed out of the area are dropped.
    FInvalid = (FInvalid - inArea) | (inArea.Offset(dx, dy) & TGdRegion(visible));
    // The strip left uncovered: dy 20 over (0,0,100,100) invalidates (0,0,100,20).
    InvalidateRegion(TGdRegion(visible) - TGdRegion(visible.Offset(dx, dy)));
}

void TGdFakeWindowHost::FrameChanged()
{
    ++FFrameChanges;
    InvalidateAll();
}

void TGdFakeWindowHost::SetScrollInfo(TGdScrollBarKind kind, const TGdScrollInfo& info)
{
    (kind == TGdScrollBarKind::sbHorizontal ? FHorzBar : FVertBar) = info;
}

TGdScrollInfo TGdFakeWindowHost::GetScrollInfo(TGdScrollBarKind kind) const
{
    return kind == TGdScrollBarKind::sbHorizontal ? FHorzBar : FVertBar;
}

void TGdFakeWindowHost::SetTimer(int id, int milliseconds)
{
    // SetTimer(1, 0) gives interval 10, due Now + 10; setting an existing id again restarts it
    // from now.
    const int interval = std::max(MinimumTimerInterval, milliseconds);
    FTimers[id] = {interval, FNow + interval};
}

void TGdFakeWindowHost::SetFocus()
{
    if (FFocused) return;
    FFocused = true;
    FControl.FocusIn();
}

void TGdFakeWindowHost::ShowHint(const WideString& text, TPoint screenPoint)
{
    FHintText = text;
    FHintPoint = screenPoint;
}

TPoint TGdFakeWindowHost::ClientToScreen(TPoint point) const
{
    return {point.X + FScreenOrigin.X, point.Y + FScreenOrigin.Y};
}

TPoint TGdFakeWindowHost::ScreenToClient(TPoint point) const
{
    return {point.X - FScreenOrigin.X, point.Y - FScreenOrigin.Y};
}

int TGdFakeWindowHost::SystemMetric(TGdSystemMetric metric) const
{
    const auto it = FMetrics.find(metric);
    // Metrics that are neither classic nor set by the test read as 0.
    return it == FMetrics.end() ? 0 : it->second;
}

std::vector<IGdChildControl*> TGdFakeWindowHost::Children() const
{
    std::vector<IGdChildControl*> children;
    for (const TChildEntry& child : FChildren) children.push_back(child.Control);
    return children;
}

void TGdFakeWindowHost::Forget(const TGdFakeChildLink* child)
{
    // Removes every entry for this link; an unknown pointer changes nothing.
    std::erase_if(FChildren, [child](const TChildEntry& entry) { return entry.Link == child; });
}

template <typename Interface, typename Fake>
std::unique_ptr<Interface> TGdFakeWindowHost::Track(std::unique_ptr<Fake> child)
{
    child->LinkTo(this);
    // Both pointers name the same object, which the caller owns through the returned interface
    // pointer.
    FChildren.push_back({child.get(), child.get()});
    return child;
}

std::unique_ptr<IGdTextControl> TGdFakeWindowHost::CreateEdit(bool multiLine)
{
    auto edit = std::make_unique<TGdFakeEdit>();
    edit->SetMultiLine(multiLine);
    return Track<IGdTextControl>(std::move(edit));
}

std::unique_ptr<IGdComboControl> TGdFakeWindowHost::CreateComboBox()
{
    return Track<IGdComboControl>(std::make_unique<TGdFakeComboBox>());
}

std::unique_ptr<IGdListControl> TGdFakeWindowHost::CreatePopupList()
{
    // Rows are the default font's height plus 2; with the fixed metrics a height of 12 gives rows
    // of 14.
    const int itemHeight = FTextMetrics.FontMetrics(TGdFont{}).Height + 2;
    return Track<IGdListControl>(std::make_unique<TGdFakePopupList>(itemHeight));
}

std::unique_ptr<IGdPopupWindow> TGdFakeWindowHost::CreatePopupWindow(TGdControl& content)
{
    return Track<IGdPopupWindow>(std::make_unique<TGdFakePopupWindow>(content));
}

std::unique_ptr<IGdChildWindow> TGdFakeWindowHost::CreateChildWindow(TGdControl& content)
{
    return Track<IGdChildWindow>(std::make_unique<TGdFakeChildWindow>(content));
}

std::unique_ptr<IGdScrollBarControl> TGdFakeWindowHost::CreateScrollBar()
{
    return Track<IGdScrollBarControl>(std::make_unique<TGdFakeScrollBar>());
}

TGdMenuItem* TGdFakeWindowHost::ChoosePopupMenuItem(TGdPopupMenu& menu, TPoint screenPoint)
{
    // Each menu shown is recorded, even when no choice is scripted.
    FShownMenus.push_back({&menu, screenPoint});
    if (FMenuChoices.empty()) return nullptr;
    // Scripted paths are used up one per menu, in the order they were scripted.
    const WideString path = std::move(FMenuChoices.front());
    FMenuChoices.pop_front();
    return path.empty() ? nullptr : PickMenuPath(menu.Items(), path);
}
