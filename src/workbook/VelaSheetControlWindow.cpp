// The sheet control as a window: the active sheet and the tab strip in child windows, the strip
// following the sheets and scrolling the active one, the frame around both.
#include "workbook/VelaSheetControl.h"

#include <algorithm>

namespace {

// The flat frame of the spreadsheet look; a plain window frame otherwise.
constexpr TColor Excel2007FrameColor = 0x00AF8C68;

} // namespace

void TVelaSheetControl::ConnectTabStrip()
{
    FTabStrip.OnTabClick = [this](int Position) {
        SetTabIndex(Position);
        FocusActiveSheet();
    };
    FTabStrip.OnNewTabClick = [this] {
        SetActiveSheet(&Sheets(AddSheet()));
        FocusActiveSheet();
    };
    FTabStrip.OnRename = [this](int Position, const WideString& Text, bool& Accept) {
        TVelaGridSheet* sheet = SheetAtTab(Position);
        Accept = sheet != nullptr && RenameSheet(*sheet, Text);
    };
    FTabStrip.OnRenameEnded = [this] { FocusActiveSheet(); };
    FTabStrip.OnTabMouseDown = [this](TMouseButton Button, TShiftState Shift, int Position) {
        if (OnTabSetMouseDown) OnTabSetMouseDown(*this, Button, Shift, Position);
    };
    FTabStrip.OnTabMouseUp = [this](TMouseButton Button, TShiftState Shift, int Position) {
        if (OnTabSetMouseUp) OnTabSetMouseUp(*this, Button, Shift, Position);
    };
    FTabStrip.OnScroll = [this](TGdScrollCode Code, int Position) {
        if (FActiveSheet) FActiveSheet->ScrollBar(TGdScrollBarKind::sbHorizontal, Code, Position);
    };
}

IGdChildWindow* TVelaSheetControl::SheetWindow(const TVelaGridSheet& Sheet) const
{
    return Sheet.FControl == this ? Sheet.FWindow.get() : nullptr;
}

void TVelaSheetControl::CreateWindows()
{
    if (!Host()) return;
    if (!FStripWindow) {
        FStripWindow = Host()->CreateChildWindow(FTabStrip);
        SyncTabStrip();
    }
    for (const auto& sheet : FSheets)
        if (!sheet->FWindow) CreateSheetWindow(*sheet);
}

void TVelaSheetControl::CreateSheetWindow(TVelaGridSheet& Sheet)
{
    Sheet.FWindow = Host()->CreateChildWindow(Sheet);
    if (&Sheet == FActiveSheet) ShowActiveSheetWindow(nullptr);
}

// The active sheet fills the client area above the strip, which is as high as a horizontal
// scroll bar, or as its captions need.
void TVelaSheetControl::LayoutWindows()
{
    if (!Host() || !FStripWindow) return;
    const TSize client = Host()->ClientSize();
    const int stripHeight = FShowTabset ? std::min(client.cy, FTabStrip.StripHeight(*Host())) : 0;
    const int sheetBottom = client.cy - stripHeight;
    FStripWindow->SetBounds({0, sheetBottom, client.cx, client.cy});
    FStripWindow->SetVisible(FShowTabset);
    if (FActiveSheet && FActiveSheet->FWindow) FActiveSheet->FWindow->SetBounds({0, 0, client.cx, sheetBottom});
    Host()->InvalidateAll();
}

void TVelaSheetControl::SetFont(const TGdFont& Font)
{
    FTabStrip.SetFont(Font);
    LayoutWindows(); // the strip's height follows its captions
}

void TVelaSheetControl::Resize()
{
    CreateWindows();
    LayoutWindows();
}

// The strip's tabs: one per shown sheet in list order, then "*".
void TVelaSheetControl::SyncTabStrip()
{
    std::vector<TGdSheetTab>& tabs = FTabStrip.Tabs();
    tabs.clear();
    for (const auto& sheet : FSheets)
        if (sheet->TabShown()) tabs.push_back({sheet->GetCaption(), sheet.get()});
    if (FShowNewTab) tabs.push_back({u"*", nullptr});
    FTabStrip.TabsChanged();
    FTabStrip.SetTabIndex(FTabIndex);
}

void TVelaSheetControl::SheetCaptionChanged(TVelaGridSheet& Sheet)
{
    if (Sheet.TabShown()) SyncTabStrip();
}

// The new sheet's window shows where the old one was and takes the focus the old one had.
void TVelaSheetControl::ShowActiveSheetWindow(TVelaGridSheet* Old)
{
    IGdChildWindow* oldWindow = Old ? Old->FWindow.get() : nullptr;
    IGdChildWindow* newWindow = FActiveSheet ? FActiveSheet->FWindow.get() : nullptr;
    const bool hadFocus = oldWindow && oldWindow->Focused();
    LayoutWindows();
    if (newWindow) newWindow->SetVisible(true);
    if (oldWindow && oldWindow != newWindow) oldWindow->SetVisible(false);
    if (hadFocus) FocusActiveSheet();
}

void TVelaSheetControl::FocusActiveSheet()
{
    if (FActiveSheet && FActiveSheet->FWindow)
        FActiveSheet->FWindow->SetFocus();
    else if (Host())
        Host()->SetFocus();
}

void TVelaSheetControl::FocusIn() { FocusActiveSheet(); }

void TVelaSheetControl::FollowActiveSheetScrolling(const TGdScrollInfo& Info)
{
    FTabStrip.SetScrollInfo(Info);
    const IGdWindowHost* sheetHost = FActiveSheet ? FActiveSheet->Host() : nullptr;
    FTabStrip.SetSheetVertScrollBarShown(sheetHost && sheetHost->GetScrollInfo(TGdScrollBarKind::sbVertical).Visible);
}

void TVelaSheetControl::HorzScrollInfoChanged(TGdCustomGrid& Grid, const TGdScrollInfo& Info)
{
    if (&Grid == FActiveSheet) FollowActiveSheetScrolling(Info);
}

// The area no sheet covers (a control without sheets).
void TVelaSheetControl::Paint(TGdCanvas& Canvas, const TRect& UpdateRect)
{
    Canvas.SetBrush(TGdBrush::Solid(clAppWorkSpace));
    Canvas.FillRect(UpdateRect);
}

TGdWindowFrame TVelaSheetControl::Frame() const
{
    if (FBorderStyle != TGdBorderStyle::bsSingle) return {};
    return {1, FVisualStyle == TGdGridVisualStyle::vsExcel2007 ? Excel2007FrameColor : clWindowFrame};
}

void TVelaSheetControl::SetBorderStyle(TGdBorderStyle Style)
{
    if (FBorderStyle == Style) return;
    FBorderStyle = Style;
    if (Host()) Host()->FrameChanged();
}
