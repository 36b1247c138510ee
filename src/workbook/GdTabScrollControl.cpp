// The tab strip's state, geometry and hit test; painting and input live beside it.
#include "workbook/GdTabScrollControl.h"

#include <algorithm>

namespace {

// A tab's width beyond its caption: room for the slanted edges and the caption's margins.
constexpr int TabCaptionPadding = 24;

} // namespace

// The least strip height; StripHeight takes the larger of this and the caption's height.
int TabStripHeight(const IGdWindowHost& Host) { return Host.SystemMetric(TGdSystemMetric::smCyHScroll); }

TGdTabScrollControl::TGdTabScrollControl() = default;

TGdTabScrollControl::~TGdTabScrollControl() = default;

// Without a host the client size counts as 0.
int TGdTabScrollControl::ClientHeight() const { return Host() != nullptr ? Host()->ClientSize().cy : 0; }

int TGdTabScrollControl::ClientWidth() const { return Host() != nullptr ? Host()->ClientSize().cx : 0; }

bool TGdTabScrollControl::IsSheetTab(int Position) const
{
    return Position >= 0 && Position < static_cast<int>(FTabs.size()) && FTabs[static_cast<std::size_t>(Position)].Sheet != nullptr;
}

void TGdTabScrollControl::Repaint()
{
    if (Host() != nullptr) Host()->InvalidateAll();
}

void TGdTabScrollControl::TabsChanged()
{
    // Keeps the index within the list after tabs are removed; with no tabs it becomes -1.
    if (FTabIndex >= static_cast<int>(FTabs.size())) FTabIndex = static_cast<int>(FTabs.size()) - 1;
    // A rename of a tab that is now "*" or gone is dropped.
    if (!IsSheetTab(FTabIndex)) CancelRename();
    UpdateLayout();
}

void TGdTabScrollControl::SetTabIndex(int Position)
{
    // Any position outside the list means no tab (-1).
    if (Position < 0 || Position >= static_cast<int>(FTabs.size())) Position = -1;
    // The name typed for one tab is not given to another.
    if (Position != FTabIndex) CancelRename();
    FTabIndex = Position;
    UpdateLayout();
}

void TGdTabScrollControl::SetHorzScrollBarLength(int Width)
{
    // A negative width becomes 0, and an unchanged width skips relayout.
    Width = std::max(0, Width);
    if (Width == FScrollBarWidth) return;
    FScrollBarWidth = Width;
    PlaceScrollBar();
    Repaint();
}

void TGdTabScrollControl::SetScrollInfo(const TGdScrollInfo& Info)
{
    FScrollInfo = Info;
    // Info is kept so that a scroll bar created later by StripScrollBar starts with it.
    if (FScrollBar != nullptr) FScrollBar->SetScrollInfo(Info);
}

void TGdTabScrollControl::SetFont(const TGdFont& Font)
{
    FFont = Font;
    if (FRenameEdit != nullptr) FRenameEdit->SetFont(Font);
    UpdateLayout();
}

int TGdTabScrollControl::StripHeight(const IGdWindowHost& Host) const
{
    // Below the caption: the bottom edge and its highlight.
    const int captionHeight = CaptionTop + Host.TextMetrics().FontMetrics(FFont).Height + 2;
    // With a scroll bar 17 high and a font 16 high, the captions need 2 + 16 + 2 = 20, so the
    // strip is 20.
    return std::max(TabStripHeight(Host), captionHeight);
}

void TGdTabScrollControl::SetSheetVertScrollBarShown(bool Shown)
{
    if (Shown == FSheetVertScrollBar) return;
    FSheetVertScrollBar = Shown;
    UpdateLayout();
}

void TGdTabScrollControl::Resize() { UpdateLayout(); }

void TGdTabScrollControl::UpdateLayout()
{
    PlaceScrollBar();
    if (IsRenaming()) PlaceRenameEdit();
    Repaint();
}

IGdScrollBarControl& TGdTabScrollControl::StripScrollBar()
{
    if (FScrollBar == nullptr) {
        // Created on first use; callers must have a host, as PlaceScrollBar checks.
        FScrollBar = Host()->CreateScrollBar();
        FScrollBar->SetScrollInfo(FScrollInfo);
        // OnScroll is read at scroll time, so the owner may set it after the bar exists.
        FScrollBar->OnScroll = [this](TGdScrollCode Code, int Position) {
            if (OnScroll) OnScroll(Code, Position);
        };
        FScrollBar->SetVisible(true);
    }
    return *FScrollBar;
}

void TGdTabScrollControl::PlaceScrollBar()
{
    if (Host() == nullptr) return;
    const int h = ClientHeight();
    StripScrollBar().SetBounds({RightEdge() - FScrollBarWidth, -1, RightEdge(), h});
}

// Four square buttons, each as wide as the strip is high; HitTest divides by that height.
int TGdTabScrollControl::NavWidth() const { return 4 * ClientHeight(); }

int TGdTabScrollControl::RightEdge() const
{
    if (!FSheetVertScrollBar || Host() == nullptr) return ClientWidth();
    // Leaves room for the active sheet's vertical scroll bar.
    return ClientWidth() - Host()->SystemMetric(TGdSystemMetric::smCxVScroll);
}

int TGdTabScrollControl::TabAreaRight() const { return RightEdge() - FScrollBarWidth - SplitterWidth; }

int TGdTabScrollControl::TabWidth(int Position) const
{
    if (Host() == nullptr || Position < 0 || Position >= static_cast<int>(FTabs.size())) return 0;
    const WideString& caption = Position == FTabIndex && IsRenaming() ? FRenameEdit->GetText()
                                                                      : FTabs[static_cast<std::size_t>(Position)].Caption;
    // While the current tab is being renamed, its width follows the typed text.
    return Host()->TextMetrics().TextWidth(FFont, caption) + TabCaptionPadding;
}

int TGdTabScrollControl::TabLeft(int Position) const
{
    // With NavWidth 80, offset 0 and widths 60 and 70, tab 1 starts at 80 + 60 - 9 = 131 and tab 2
    // at 192.
    int left = NavWidth() - FScrollOffset;
    for (int i = 0; i < Position; ++i) left += TabWidth(i) - TabOverlap;
    return left;
}

int TGdTabScrollControl::TotalTabsWidth() const
{
    if (FTabs.empty()) return 0;
    return TabLeft(static_cast<int>(FTabs.size()) - 1) + TabWidth(static_cast<int>(FTabs.size()) - 1) - (NavWidth() - FScrollOffset);
}

TGdTabHit TGdTabScrollControl::HitTest(int X, int /*Y*/) const
{
    const int h = ClientHeight();
    if (X >= TabAreaRight()) {
        // The splitter hit includes both edges; farther right lies the scroll bar, which reports
        // nothing here.
        if (X <= TabAreaRight() + SplitterWidth) return {TGdTabHitCode::thSplitter};
        return {};
    }
    if (X < NavWidth()) {
        if (X < 0 || h <= 0) return {};
        // With a height of 20, X = 45 gives 45 / 20 + 1 = 3, the next button.
        return {static_cast<TGdTabHitCode>(X / h + 1)};
    }
    int right = NavWidth() - FScrollOffset;
    for (int i = 0; i < static_cast<int>(FTabs.size()); ++i) {
        // right becomes the next tab's left, so an overlap belongs to the right-hand tab, and X
        // left of the first tab hits tab 0.
        right += TabWidth(i) - TabOverlap;
        if (right > X) return {TGdTabHitCode::thTab, i};
    }
    return {};
}
