#pragma once

#include "platform/GdControl.h"
#include "platform/GdWindowHost.h"
#include "platform/headless/FixedTextMetrics.h"
#include "platform/headless/RecordingCanvas.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

class TGdFakeChildLink;

// A window for tests: it hosts a control without any toolkit and records everything the control
// asks of it. Its pixels are a recording canvas that keeps its content between paints, so that
// scrolling really moves pixels. Time stands still until the test advances it; then the due
// timers fire in order.
class TGdFakeWindowHost final : public IGdWindowHost {
public:
    explicit TGdFakeWindowHost(TGdControl& control, TSize clientSize = {400, 300});
    ~TGdFakeWindowHost() override;
    TGdFakeWindowHost(const TGdFakeWindowHost&) = delete;
    TGdFakeWindowHost& operator=(const TGdFakeWindowHost&) = delete;

    // Driving the window as the window system would.
    void Resize(TSize clientSize); // invalidates everything and tells the control
    // Paints what is invalid, clipped to it, and returns the screen with this paint's calls.
    const TGdRecordingCanvas& Paint();
    const TGdRecordingCanvas& Screen() const { return *FScreen; }
    void AdvanceTime(int milliseconds);
    int Now() const { return FNow; }
    void SetScreenOrigin(TPoint origin) { FScreenOrigin = origin; }
    void SetCursorPos(TPoint screenPoint) { FCursorPos = screenPoint; }
    void SetSystemMetric(TGdSystemMetric metric, int value) { FMetrics[metric] = value; }
    void LoseFocus(); // the focus goes to another window: the control gets FocusOut

    // What the control asked for.
    struct TScrollRecord {
        int Dx;
        int Dy;
        TRect Area;
        friend bool operator==(const TScrollRecord&, const TScrollRecord&) = default;
    };
    const TGdRegion& InvalidRegion() const { return FInvalid; }
    const std::vector<TRect>& Invalidations() const { return FInvalidations; }
    void ClearInvalidations() { FInvalidations.clear(); }
    const std::vector<TScrollRecord>& Scrolls() const { return FScrolls; }
    int UpdateCount() const { return FUpdateCount; }
    int FrameChangeCount() const { return FFrameChanges; }
    int BeepCount() const { return FBeeps; }
    bool TimerRunning(int id) const { return FTimers.contains(id); }
    int TimerInterval(int id) const;
    TGdCursor Cursor() const { return FCursor; }
    const WideString& HintText() const { return FHintText; }
    TPoint HintPoint() const { return FHintPoint; }
    // Pop-up menus: each one shown, with its screen point, in order.
    struct TMenuRecord {
        const TGdPopupMenu* Menu;
        TPoint ScreenPoint;
    };
    const std::vector<TMenuRecord>& ShownMenus() const { return FShownMenus; }
    // What the user picks in the next menu shown: a path of captions separated by '\' (each
    // submenu on the way opens, running its BeforeOpen); an empty path dismisses the menu, as
    // does a menu shown with nothing scripted. Picking a disabled item, or opening a submenu
    // only, chooses nothing; a path that names no visible item raises EGdError.
    void ScriptMenuChoice(WideString path) { FMenuChoices.push_back(std::move(path)); }
    std::size_t PendingMenuChoices() const { return FMenuChoices.size(); }
    // The child controls created through this host that still exist, in order of creation.
    std::vector<IGdChildControl*> Children() const;
    void Forget(const TGdFakeChildLink* child);

    // IGdWindowHost
    TSize ClientSize() const override { return FClientSize; }
    void Invalidate(const TRect& rect) override;
    void InvalidateRegion(const TGdRegion& region) override;
    void Update() override;
    void ScrollWindow(int dx, int dy, const TRect& area) override;
    // The client size stays as the test set it; the frame lies around it.
    void FrameChanged() override;
    void SetScrollInfo(TGdScrollBarKind kind, const TGdScrollInfo& info) override;
    TGdScrollInfo GetScrollInfo(TGdScrollBarKind kind) const override;
    void SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override { FTimers.erase(id); }
    void SetCursor(TGdCursor cursor) override { FCursor = cursor; }
    void SetCapture() override { FCaptured = true; }
    void ReleaseCapture() override { FCaptured = false; }
    bool HasCapture() const override { return FCaptured; }
    void SetFocus() override;
    bool Focused() const override { return FFocused; }
    void Beep() override { ++FBeeps; }
    void ShowHint(const WideString& text, TPoint screenPoint) override;
    TPoint ClientToScreen(TPoint point) const override;
    TPoint ScreenToClient(TPoint point) const override;
    TPoint CursorPos() const override { return FCursorPos; }
    int SystemMetric(TGdSystemMetric metric) const override;
    const IGdPalette& Palette() const override { return ClassicPalette(); }
    const IGdTextMetrics& TextMetrics() const override { return FTextMetrics; }
    std::unique_ptr<IGdTextControl> CreateEdit(bool multiLine) override;
    std::unique_ptr<IGdComboControl> CreateComboBox() override;
    std::unique_ptr<IGdListControl> CreatePopupList() override;
    std::unique_ptr<IGdPopupWindow> CreatePopupWindow(TGdControl& content) override;
    std::unique_ptr<IGdChildWindow> CreateChildWindow(TGdControl& content) override;
    std::unique_ptr<IGdScrollBarControl> CreateScrollBar() override;

protected:
    TGdMenuItem* ChoosePopupMenuItem(TGdPopupMenu& menu, TPoint screenPoint) override;

private:
    struct TTimer {
        int Interval;
        int Due;
    };

    template <typename Interface, typename Fake>
    std::unique_ptr<Interface> Track(std::unique_ptr<Fake> child);

    TGdControl& FControl;
    TSize FClientSize;
    std::unique_ptr<TGdRecordingCanvas> FScreen;
    TGdRegion FInvalid;
    std::vector<TRect> FInvalidations;
    std::vector<TScrollRecord> FScrolls;
    int FUpdateCount = 0;
    int FFrameChanges = 0;
    int FBeeps = 0;
    TGdScrollInfo FHorzBar;
    TGdScrollInfo FVertBar;
    std::map<int, TTimer> FTimers;
    int FNow = 0;
    TGdCursor FCursor = crDefault;
    bool FCaptured = false;
    bool FFocused = false;
    WideString FHintText;
    TPoint FHintPoint;
    TPoint FScreenOrigin{100, 100};
    TPoint FCursorPos;
    std::map<TGdSystemMetric, int> FMetrics;
    TGdFixedTextMetrics FTextMetrics;
    struct TChildEntry {
        IGdChildControl* Control;
        TGdFakeChildLink* Link;
    };
    std::vector<TChildEntry> FChildren; // not owned; the control owns what it creates
    std::vector<TMenuRecord> FShownMenus;
    std::deque<WideString> FMenuChoices;
};
