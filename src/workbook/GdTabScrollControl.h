#pragma once

#include "platform/GdControl.h"
#include "platform/GdFont.h"
#include "platform/WideString.h"

#include <functional>
#include <memory>
#include <vector>

class TVelaGridSheet;

// One entry of the tab strip. A nil Sheet marks the "*" tab that adds a new sheet.
struct TGdSheetTab {
    WideString Caption;
    TVelaGridSheet* Sheet = nullptr;
};

// What lies under a point of the strip.
enum class TGdTabHitCode {
    thNone = 0,
    thFirst = 1,    // the navigation buttons: scroll to the first tab,
    thPrevious = 2, // one step back,
    thNext = 3,     // one step on,
    thLast = 4,     // to the last tab
    thTab = 5,
    thSplitter = 6, // between the tabs and the scroll bar
};

struct TGdTabHit {
    TGdTabHitCode Code = TGdTabHitCode::thNone;
    int Position = -1; // the tab, for thTab
};

// The strip of sheet tabs along a workbook's bottom edge: four navigation buttons, one
// overlapping tab per shown sheet (and "*"), a splitter and a horizontal scroll bar for the active
// sheet. The strip only shows and reports; its owner decides what a click or a new name does and
// tells the strip which tab is current.
class TGdTabScrollControl final : public TGdControl {
public:
    static constexpr int TabOverlap = 9;
    static constexpr int SplitterWidth = 5;
    static constexpr int InitialScrollBarWidth = 150;

    TGdTabScrollControl();
    ~TGdTabScrollControl() override;

    std::vector<TGdSheetTab>& Tabs() { return FTabs; } // the owner edits, then calls TabsChanged
    const std::vector<TGdSheetTab>& Tabs() const { return FTabs; }
    void TabsChanged(); // relayout and repaint

    int GetTabIndex() const { return FTabIndex; } // -1 for none
    void SetTabIndex(int Position);               // the strip never activates by itself
    int GetHorzScrollBarLength() const { return FScrollBarWidth; }
    void SetHorzScrollBarLength(int Width);
    void SetScrollInfo(const TGdScrollInfo& Info); // the active sheet's horizontal bar, copied
    const TGdFont& GetFont() const { return FFont; }
    void SetFont(const TGdFont& Font);
    // The strip's height in a window: that of a horizontal scroll bar, or more when the captions
    // need it, so that they are not cut at the bottom edge.
    int StripHeight(const IGdWindowHost& Host) const;
    // The menu a right click on the strip shows (after OnTabMouseUp); nil for none. Not owned.
    TGdPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TGdPopupMenu* Menu) { FPopupMenu = Menu; }
    // Whether the active sheet shows a vertical scroll bar, which the strip leaves room for.
    void SetSheetVertScrollBarShown(bool Shown);

    // Renaming the current tab in an edit placed over it.
    void StartRename();
    bool IsRenaming() const;
    // Offers the edit's text to OnRename; false while the owner refuses it (the edit stays open).
    bool CommitRename();
    void CancelRename();

    // Geometry, in client pixels. Captions are drawn from CaptionTop down.
    static constexpr int CaptionTop = 2;
    int NavWidth() const;
    int RightEdge() const;
    int TabAreaRight() const;
    int TabWidth(int Position) const;
    int TabLeft(int Position) const;
    int TotalTabsWidth() const;
    int GetScrollOffset() const { return FScrollOffset; }
    TGdTabHit HitTest(int X, int Y) const;

    // What the strip reports; the owner decides.
    std::function<void(int Position)> OnTabClick;                                      // a left press on a sheet tab
    std::function<void()> OnNewTabClick;                                               // a full click on "*"
    std::function<void(int Position, const WideString& Text, bool& Accept)> OnRename; // Accept=false keeps the edit open
    std::function<void(TMouseButton, TShiftState, int Position)> OnTabMouseDown, OnTabMouseUp; // never for "*"
    std::function<void(TGdScrollCode Code, int Position)> OnScroll; // the strip's bar moved
    std::function<void()> OnRenameEnded; // commit or cancel: focus back to the active sheet

    // TGdControl
    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CancelMode() override;

private:
    int ClientHeight() const;
    int ClientWidth() const;
    bool IsSheetTab(int Position) const;
    void UpdateLayout();
    void PlaceScrollBar();
    void PlaceRenameEdit();
    void EndRename();
    void Repaint();
    IGdScrollBarControl& StripScrollBar();
    IGdTextControl& RenameEdit();
    void Press(TMouseButton Button, TShiftState Shift, int X, int Y);
    void PressLeft(const TGdTabHit& Hit, TShiftState Shift, int X);
    // The largest useful scroll offset: the last tab's end at the tab area's right.
    int LastTabScrollOffset() const;

    // Painting, one part each.
    void PaintNavigation(TGdCanvas& Canvas) const;
    void PaintTabs(TGdCanvas& Canvas) const;
    void PaintTab(TGdCanvas& Canvas, int Position, const TGdRegion& Area) const;
    void PaintSplitter(TGdCanvas& Canvas) const;

    std::vector<TGdSheetTab> FTabs;
    int FTabIndex = -1;
    int FScrollOffset = 0;
    int FScrollBarWidth = InitialScrollBarWidth;
    bool FSheetVertScrollBar = false;
    TGdFont FFont;
    TGdScrollInfo FScrollInfo;
    // Splitter drag: the distance from the grab point to the splitter's left edge.
    bool FDragging = false;
    int FGrabOffset = 0;
    // A left press on "*" waits for its release over "*".
    bool FNewTabPressed = false;
    bool FRightPressed = false;
    // A press the strip refused (a rename still open) has no release either.
    bool FPressRefused = false;
    TGdPopupMenu* FPopupMenu = nullptr;
    std::unique_ptr<IGdScrollBarControl> FScrollBar;
    std::unique_ptr<IGdTextControl> FRenameEdit;
};

// The height of a horizontal scroll bar in a window, the least the strip takes.
int TabStripHeight(const IGdWindowHost& Host);
