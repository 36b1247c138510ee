/*
 * Keeps a workbook's sheet list, its active sheet and its tab positions in step as sheets are
 * added, moved, deleted, shown or hidden. Sheets enter through Attach and leave through Detach,
 * which give and take back the event sink, protection, popup menu and stored grid handlers.
 * ShowTab and HideTab adjust the shown-tab count FShownTabs and the current tab FTabIndex before
 * SyncTabStrip or TabsChanged passes them to the strip. SetActiveSheet first lets
 * LeaveEditingSheet settle an open edit, then ChangeActiveSheet swaps windows, reference picking
 * and the show and hide events.
 */
#include "workbook/VelaSheetControl.h"

#include "platform/GdError.h"
#include "platform/GdPrompts.h"
#include "platform/TextCodec.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaPageSetupView.h"

#include <algorithm>
#include <string>

TVelaSheetControl::TVelaSheetControl(TGdGlobalSheetManager& Manager, const TVelaSheetServices& Services)
    : FManager(Manager), FServices(Services)
{
    // Only the control's copy of the services is changed, and the history it points to lives
    // exactly as long as the control.
    FServices.History = &FHistory;
    FGraph.SetProgress(Services.Progress);
    ServeEngine();
    ConnectTabStrip();
    SyncTabStrip();
    FManager.RegisterControl(*this);
}

TVelaSheetControl::~TVelaSheetControl()
{
    // Sheets go before unregistering, so DeleteSheet still finds this control in
    // FManager.Controls() and clears its own history of their commands.
    ClearSheets();
    FManager.UnregisterControl(*this);
}

int TVelaSheetControl::AddSheet(const WideString& Name)
{
    auto sheet = std::make_unique<TVelaGridSheet>(*this);
    // With an empty name and base "Sheet", two sheets present and no clash, the caption becomes
    // "Sheet3".
    sheet->SetCaption(Name.empty() ? AutomaticName() : Name);
    ApplyTabsetToSheet(*sheet);
    sheet->SetVisualStyle(FVisualStyle);
    TVelaGridSheet& added = *sheet;
    Attach(std::move(sheet));
    // The index is looked up through the kept reference because ownership moved into FSheets and
    // OnNewSheet has already run inside Attach.
    return IndexOfSheet(added);
}

// The sheet's commands leave the histories first: none may reach it once it is freed.
void TVelaSheetControl::DeleteSheet(int Index)
{
    if (Index < 0 || Index >= SheetCount()) return;
    TVelaGridSheet& sheet = Sheets(Index);
    // Another workbook's history may hold commands that would give its formulas references back.
    for (TVelaSheetControl* control : FManager.Controls()) control->FHistory.RemoveCommandsOf(sheet);
    Detach(sheet).reset();
}

void TVelaSheetControl::ClearSheets()
{
    // Going from the back leaves the indexes still to be visited valid after each erase.
    for (int i = SheetCount() - 1; i >= 0; --i) DeleteSheet(i);
}

void TVelaSheetControl::Undo()
{
    ActivateSheetOf([this](const void* sheet) { return FHistory.NextUndoIsRelatedTo(sheet); });
    FHistory.Undo();
}

void TVelaSheetControl::Redo()
{
    ActivateSheetOf([this](const void* sheet) { return FHistory.NextRedoIsRelatedTo(sheet); });
    FHistory.Redo();
}

void TVelaSheetControl::ActivateSheetOf(const std::function<bool(const void* Sheet)>& IsRelated)
{
    // Commands know the grid they change as a grid.
    const auto related = [&IsRelated](const TVelaGridSheet* sheet) { return IsRelated(static_cast<const TGdCustomGrid*>(sheet)); };
    // No switch when the active sheet is already related; otherwise the first related sheet in
    // list order becomes active, and with none the active sheet stays.
    if (FActiveSheet && related(FActiveSheet)) return;
    for (const auto& sheet : FSheets)
        if (related(sheet.get())) return SetActiveSheet(sheet.get());
}

int TVelaSheetControl::IndexOfSheet(const TVelaGridSheet& Sheet) const
{
    const auto found = std::find_if(FSheets.begin(), FSheets.end(), [&Sheet](const auto& s) { return s.get() == &Sheet; });
    return found == FSheets.end() ? -1 : static_cast<int>(found - FSheets.begin());
}

TVelaGridSheet* TVelaSheetControl::SheetByName(WideStringView Name) const
{
    for (const auto& sheet : FSheets)
        if (SameSheetName(sheet->GetCaption(), Name)) return sheet.get();
    return nullptr;
}

void TVelaSheetControl::MoveSheet(TVelaGridSheet& Sheet, int Index)
{
    const int from = IndexOfSheet(Sheet);
    if (from < 0) return;
    // Index counts list positions, so with three sheets only 0 to 2 pass and 3 throws.
    if (Index < 0 || Index >= SheetCount())
        throw EGdRangeError(Utf8ToWide(std::to_string(Index) + " is an invalid SheetIndex value.  PageIndex must be between 0 and " +
                                       std::to_string(SheetCount() - 1)));
    // The current tab's sheet is remembered so FTabIndex can follow it; for "*" or no tab it is
    // nil and FTabIndex keeps its number.
    TVelaGridSheet* current = SheetAtTab(FTabIndex);
    auto moved = std::move(FSheets[static_cast<std::size_t>(from)]);
    FSheets.erase(FSheets.begin() + from);
    // Index is taken in the shortened list: moving index 0 to 2 among three sheets erases it, then
    // inserts at the end.
    FSheets.insert(FSheets.begin() + Index, std::move(moved));
    if (current) FTabIndex = current->TabPosition();
    SyncTabStrip();
    if (OnChange) OnChange(*this);
}

bool TVelaSheetControl::RenameSheet(TVelaGridSheet& Sheet, const WideString& Name)
{
    // SheetByName ignores case, so renaming "Sheet1" to "SHEET1" finds the sheet itself and is
    // allowed.
    const TVelaGridSheet* named = SheetByName(Name);
    WideString message;
    if (Name.empty())
        message = u"工作表名称不能为空";
    else if (named && named != &Sheet)
        message = u"工作表名称已存在";
    if (!message.empty()) {
        if (FServices.Prompts) FServices.Prompts->ShowError(message);
        return false;
    }
    Sheet.SetCaption(Name);
    return true;
}

TVelaGridSheet* TVelaSheetControl::FindNextSheet(const TVelaGridSheet* Sheet, bool GoForward, bool CheckTabVisible) const
{
    const int count = SheetCount();
    if (count == 0) return nullptr;
    const int at = Sheet ? IndexOfSheet(*Sheet) : -1;
    // A sheet not in the list starts at count-1 going forward so index 0 is tried first, and at 0
    // going back so count-1 is tried first.
    const int start = at >= 0 ? at : (GoForward ? count - 1 : 0);
    // count-1 acts as -1 modulo count while keeping the sum non-negative: with count 4 going back
    // from 0, the indexes are 3, 2, 1, then 0.
    const int step = GoForward ? 1 : count - 1;
    for (int i = 1; i <= count; ++i) {
        const int index = (start + i * step) % count;
        // For a sheet in the list the last step lands on it again, so the sheet itself is never
        // returned.
        if (at >= 0 && index == at) return nullptr;
        TVelaGridSheet& candidate = Sheets(index);
        if (!CheckTabVisible || candidate.TabShown()) return &candidate;
    }
    return nullptr;
}

void TVelaSheetControl::SetActiveSheet(TVelaGridSheet* Sheet)
{
    if (Sheet && Sheet->FControl != this) return;
    if (Sheet == FActiveSheet) return;
    // A failed commit leaves the old sheet active.
    if (!LeaveEditingSheet()) {
        SyncTabStrip(); // the tab goes back to the sheet that stays
        return;
    }
    // Coming back to the sheet that holds the formula ends picking on it.
    if (Sheet == FEditingSheet) FEditingSheet = nullptr;
    // SetTabIndex returns early while this is set, so a tab change reported during the switch does
    // not start another one.
    FChangingActive = true;
    ChangeActiveSheet(Sheet);
    FTabIndex = Sheet ? Sheet->TabPosition() : -1;
    SyncTabStrip();
    FChangingActive = false;
    if (OnChange) OnChange(*this);
}

void TVelaSheetControl::ActivateSheetIndex(int Index)
{
    SetActiveSheet(Index >= 0 && Index < SheetCount() ? &Sheets(Index) : nullptr);
}

// Three shown sheets plus "*" give 4.
int TVelaSheetControl::TabCount() const { return FShownTabs + (FShowNewTab ? 1 : 0); }

void TVelaSheetControl::SetTabIndex(int Position)
{
    const int count = TabCount();
    // With four tabs, position 5 becomes 0.
    FTabIndex = Position >= 0 && Position < count ? Position : (count > 0 ? 0 : -1);
    SyncTabStrip();
    if (FChangingActive) return;
    // The "*" tab has no sheet and activates nothing.
    if (TVelaGridSheet* sheet = SheetAtTab(FTabIndex)) SetActiveSheet(sheet);
}

TVelaGridSheet* TVelaSheetControl::SheetAtTab(int Position) const
{
    if (Position < 0) return nullptr;
    int shown = 0;
    for (const auto& sheet : FSheets)
        if (sheet->TabShown() && shown++ == Position) return sheet.get();
    return nullptr;
}

void TVelaSheetControl::TabsChanged()
{
    SyncTabStrip();
    if (IsUpdating()) return;
    SetActiveSheet(SheetAtTab(FTabIndex));
}

void TVelaSheetControl::EndUpdate()
{
    // An unmatched EndUpdate is ignored so the lock never goes negative; only the call that
    // reaches 0 runs TabsChanged.
    if (FUpdateLock == 0) return;
    if (--FUpdateLock == 0) TabsChanged();
}

void TVelaSheetControl::SetShowNewTab(bool Show)
{
    FShowNewTab = Show;
    SyncTabStrip();
}

void TVelaSheetControl::SetShowTabset(bool Show)
{
    FShowTabset = Show;
    for (const auto& sheet : FSheets) ApplyTabsetToSheet(*sheet);
    LayoutWindows();
}

void TVelaSheetControl::SetIsSheetProtected(bool Protected)
{
    FIsSheetProtected = Protected;
    for (const auto& sheet : FSheets) sheet->SetIsProtected(Protected);
}

void TVelaSheetControl::SetVisualStyle(TGdGridVisualStyle Style)
{
    if (FVisualStyle == Style) return;
    FVisualStyle = Style;
    for (const auto& sheet : FSheets) sheet->SetVisualStyle(Style);
    if (Host()) Host()->FrameChanged(); // the frame's colour follows the look
}

bool TVelaSheetControl::ShowPageSetup()
{
    if (!FActiveSheet || !FServices.PageSetupView) return false;
    return FServices.PageSetupView->RunPageSetup(FActiveSheet->GetPageSetup());
}

void TVelaSheetControl::PicturesChanged()
{
    for (const auto& sheet : FSheets) sheet->InvalidateGrid();
}

void TVelaSheetControl::SheetTabVisibilityChanged(TVelaGridSheet& Sheet)
{
    // A hidden sheet's old position is the number of shown tabs before it; a shown one is counted
    // at its new TabPosition.
    if (Sheet.GetTabVisible())
        ShowTab(Sheet);
    else
        HideTab(ShownBefore(Sheet));
    TabsChanged();
}

void TVelaSheetControl::Attach(std::unique_ptr<TVelaGridSheet> Sheet)
{
    TVelaGridSheet& sheet = *Sheet;
    FSheets.push_back(std::move(Sheet));
    sheet.SetEventSink(this);
    CreateWindows();
    ApplyPopupMenuToSheet(sheet, nullptr);
    sheet.SetIsProtected(FIsSheetProtected);
    // Handlers stored by SetSheetEvent reach sheets added later too.
    for (const TSheetEvent& event : FSheetEvents) event.Apply(sheet);
    // A sheet with a hidden tab changes neither the tab count nor the active sheet.
    if (sheet.TabShown()) {
        ShowTab(sheet);
        TabsChanged();
    }
    if (OnNewSheet) OnNewSheet(*this, sheet);
}

// A deleted active sheet passes on to the next one with a shown tab; any other keeps the active
// sheet as it is.
std::unique_ptr<TVelaGridSheet> TVelaSheetControl::Detach(TVelaGridSheet& Sheet)
{
    const bool wasActive = FActiveSheet == &Sheet;
    // The successor is searched before removal, while Sheet still gives the search its starting
    // point.
    TVelaGridSheet* successor = FindNextSheet(&Sheet, true, true);
    // Read before the erase; it is -1 for a hidden tab, which then changes no count.
    const int position = Sheet.TabPosition();
    const int index = IndexOfSheet(Sheet);
    std::unique_ptr<TVelaGridSheet> detached = std::move(FSheets[static_cast<std::size_t>(index)]);
    FSheets.erase(FSheets.begin() + index);
    Sheet.FControl = nullptr;
    Sheet.SetCommandSink(nullptr);
    Sheet.SetEventSink(nullptr);
    for (const TSheetEvent& event : FSheetEvents) event.Clear(Sheet);
    // A sheet showing the control's menu gets its own back.
    if (FPopupMenu && Sheet.GetPopupMenu() == FPopupMenu) Sheet.SetShowDefaultPopupMenu(true);
    if (FEditingSheet == &Sheet) {
        FEditingSheet = nullptr;
        // With the editing sheet gone, picking ends on the sheet being picked from.
        if (FActiveSheet) FActiveSheet->SetReferencePicking(false);
    }
    if (position >= 0) HideTab(position);
    // The active sheet is dropped before its window is reset, so OnHide still runs with the window
    // in place.
    if (wasActive) ChangeActiveSheet(nullptr);
    Sheet.FWindow.reset();
    if (!wasActive) {
        SyncTabStrip();
    } else if (successor) {
        SetActiveSheet(successor);
    } else {
        // No sheet with a shown tab is left, so no tab is current.
        FTabIndex = -1;
        SyncTabStrip();
        if (OnChange) OnChange(*this);
    }
    return detached;
}

WideString TVelaSheetControl::AutomaticName()
{
    // The counter never drops, so a deleted sheet's number is not reused, and it starts past the
    // sheet count; names already taken, in any letter case, are skipped.
    FNameCounter = std::max(FNameCounter, SheetCount());
    WideString name;
    do name = FSheetBaseName + Utf8ToWide(std::to_string(++FNameCounter));
    while (SheetByName(name));
    return name;
}

int TVelaSheetControl::ShownBefore(const TVelaGridSheet& Sheet) const
{
    int shown = 0;
    for (const auto& sheet : FSheets) {
        if (sheet.get() == &Sheet) break;
        shown += sheet->TabShown();
    }
    return shown;
}

// The current tab keeps pointing at the same tab.
void TVelaSheetControl::ShowTab(TVelaGridSheet& Sheet)
{
    ++FShownTabs;
    // With the current tab at 2, a tab shown at position 1 moves it to 3, the same sheet.
    if (FTabIndex >= Sheet.TabPosition()) ++FTabIndex;
}

// A tab at or before the current one moves the current tab back by one.
void TVelaSheetControl::HideTab(int Position)
{
    --FShownTabs;
    // With the current tab at 3, hiding position 1 moves it to 2; hiding the current tab moves it
    // to the one before.
    if (Position <= FTabIndex) --FTabIndex;
}

void TVelaSheetControl::ApplyTabsetToSheet(TVelaGridSheet& Sheet) const
{
    Sheet.SetOptionsEx(Sheet.GetOptionsEx().Set(goxHideHorzScrollBar, FShowTabset));
}

void TVelaSheetControl::ChangeActiveSheet(TVelaGridSheet* Sheet)
{
    TVelaGridSheet* old = FActiveSheet;
    FActiveSheet = Sheet;
    // A range picked for a formula typed on another sheet shows as the picking outline.
    if (old) old->SetReferencePicking(false);
    if (Sheet) Sheet->SetReferencePicking(IsPickingOn(*Sheet));
    ShowActiveSheetWindow(old);
    // Without an active sheet the strip's bar gets empty scroll info.
    FollowActiveSheetScrolling(Sheet ? Sheet->HorzScrollInfo() : TGdScrollInfo{});
    // OnHide of the old sheet always runs before OnShow of the new.
    if (old && old->OnHide) old->OnHide(*old);
    if (Sheet && Sheet->OnShow) Sheet->OnShow(*Sheet);
}
