#pragma once

#include "formula/GdCalcExpress.h"
#include "formula/GdFormulaFunctions.h"
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"
#include "platform/GdControl.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/GdTabScrollControl.h"
#include "workbook/VelaGridSheet.h"
#include "workbook/VelaSheet.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TGdGlobalSheetManager;
class TGdSheetFormulas;

// A workbook: an ordered list of sheets, one of them active, with what they share: one edit
// history (undo and redo across all sheets), one formula engine and function list through which
// formulas read other sheets, and one set of grid event handlers every sheet gets. The tabs are
// the shown sheets (those with TabVisible) in list order, followed by the new-sheet tab "*" while
// ShowNewTab is on; tab position k is the k-th shown sheet everywhere.
// In a window, the active sheet shows in a child window above the tab strip, which lives in one
// of its own along the bottom edge; the strip's scroll bar scrolls the active sheet sideways.
class TVelaSheetControl : public TGdControl, private IVelaGridEventSink {
public:
    // The manager and the services must outlive the control; the services' history is replaced
    // by the control's own.
    TVelaSheetControl(TGdGlobalSheetManager& Manager, const TVelaSheetServices& Services);
    ~TVelaSheetControl() override;

    TGdGlobalSheetManager& Manager() const { return FManager; }
    const TVelaSheetServices& Services() const { return FServices; }
    TGdFormulaCalcGraph& Graph() { return FGraph; }
    TGdGridCalcExpress& Engine() { return FEngine; }
    TGdUserFunctionList& UserFunctions() { return FUserFunctions; }
    TVelaGridCommandHistory& CommandHistory() { return FHistory; }
    // The pictures every sheet's picture cells show by number; the sheets' picture operations
    // act on it.
    TGdPictureList& Pictures() { return FPictures; }
    // The user's undo and redo: the sheet the command changes becomes active first, so the user
    // sees the change.
    void Undo();
    void Redo();

    // Sheets.
    // A new sheet at the end, named Name or, when Name is empty, automatically; its sheet index.
    int AddSheet(const WideString& Name = {});
    // Out-of-range indexes are ignored.
    void DeleteSheet(int Index);
    void ClearSheets();
    int SheetCount() const { return static_cast<int>(FSheets.size()); }
    TVelaGridSheet& Sheets(int Index) const { return *FSheets[static_cast<std::size_t>(Index)]; }
    int IndexOfSheet(const TVelaGridSheet& Sheet) const;
    // The first sheet captioned Name, letter case aside; nil for none.
    TVelaGridSheet* SheetByName(WideStringView Name) const;
    // Moves a sheet to Index in the list; an index outside the list raises EGdRangeError and
    // nothing moves.
    void MoveSheet(TVelaGridSheet& Sheet, int Index);
    // Moves Sheet, one of this control's, to the end of Target's sheets (Target on the same
    // manager). Its formulas keep what they read, here or there: references between the two
    // workbooks show in the quoted workbook form from then on. The pictures its picture cells show
    // are added to Target's list; a caption Target already has becomes Target's next automatic
    // name. Its commands, and those of other sheets that would change it, leave this history. An
    // edit open on it is committed first; false (nothing moved) when that commit failed.
    bool MoveSheetToControl(TVelaGridSheet& Sheet, TVelaSheetControl& Target);
    // The user's rename: an empty name or one another sheet has (letter case aside) is refused
    // through the prompts and false returned.
    bool RenameSheet(TVelaGridSheet& Sheet, const WideString& Name);
    // The next sheet after (GoForward) or before Sheet in cyclic order that has a shown tab (any
    // sheet without CheckTabVisible); a sheet not in the list starts from the end going forward and
    // from the start going back. Nil when the search comes back to where it started.
    TVelaGridSheet* FindNextSheet(const TVelaGridSheet* Sheet, bool GoForward, bool CheckTabVisible) const;

    TVelaGridSheet* GetActiveSheet() const { return FActiveSheet; }
    // A sheet of another control is ignored; nil shows none.
    void SetActiveSheet(TVelaGridSheet* Sheet);
    // The sheet at Index, or none for an index outside the list.
    void ActivateSheetIndex(int Index);

    // Tabs.
    int TabCount() const;
    // The current tab position, -1 for none.
    int GetTabIndex() const { return FTabIndex; }
    // A position outside the tabs is stored as 0 (-1 without tabs); a sheet's tab activates it.
    void SetTabIndex(int Position);
    // The sheet of a tab position; nil for "*" and outside the tabs.
    TVelaGridSheet* SheetAtTab(int Position) const;
    // The tab list changed: unless updating, the sheet of the current tab becomes active.
    void TabsChanged();
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateLock > 0; }

    // Settings.
    const WideString& GetSheetBaseName() const { return FSheetBaseName; }
    void SetSheetBaseName(const WideString& Name) { FSheetBaseName = Name; }
    bool GetShowNewTab() const { return FShowNewTab; }
    void SetShowNewTab(bool Show);
    bool GetShowTabset() const { return FShowTabset; }
    // The sheets hide their horizontal bar while the tabs (which carry it) are shown.
    void SetShowTabset(bool Show);
    bool GetIsSheetProtected() const { return FIsSheetProtected; }
    void SetIsSheetProtected(bool Protected);
    // Cross-sheet range picking: the sheet whose editor holds a formula while the user picks a
    // range on another sheet (nil otherwise). Leaving a sheet whose formula can take a reference
    // starts it; each selection on the active sheet then goes into the formula as a reference
    // with the sheet's name; Enter there ends it.
    TVelaGridSheet* GetEditingSheet() const { return FEditingSheet; }
    bool IsPickingOn(const TVelaGridSheet& Sheet) const;
    // Back to the editing sheet, whose editor commits the formula.
    void EndRangePicking();
    TGdGridVisualStyle GetVisualStyle() const { return FVisualStyle; }
    void SetVisualStyle(TGdGridVisualStyle Style);
    // Runs the page setup dialog on the active sheet's page setup through the services' view;
    // false without an active sheet or a view, or when the user cancelled.
    bool ShowPageSetup();
    // The workbook file last loaded or saved; references from other workbooks name it.
    const WideString& GetFileName() const { return FFileName; }
    void SetFileName(const WideString& Name) { FFileName = Name; }

    // The window.
    TGdTabScrollControl& TabStrip() { return FTabStrip; }
    TGdBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TGdBorderStyle Style);
    // The width of the strip's scroll bar.
    int GetHorzScrollBarLength() const { return FTabStrip.GetHorzScrollBarLength(); }
    void SetHorzScrollBarLength(int Width) { FTabStrip.SetHorzScrollBarLength(Width); }
    // The menu a right click on a sheet shows, given to every sheet now and later in place of
    // the sheet's own menu; nil gives the sheets their own menus back. Not owned: whoever owns it
    // clears it here before it dies.
    TGdPopupMenu* GetPopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TGdPopupMenu* Menu);
    // The menu ShowDefaultPopupMenu puts in place; the application fills it. Not owned.
    TGdPopupMenu* GetDefaultPopupMenu() const { return FDefaultPopupMenu; }
    void SetDefaultPopupMenu(TGdPopupMenu* Menu);
    // On: the default menu becomes PopupMenu; off: a PopupMenu that is the default menu goes.
    bool GetShowDefaultPopupMenu() const { return FShowDefaultPopupMenu; }
    void SetShowDefaultPopupMenu(bool Show);
    // The menu a right click on the tabs shows; nil for none. Not owned: whoever owns it clears
    // it here before it dies.
    TGdPopupMenu* GetTabsetPopupMenu() const { return FTabStrip.GetPopupMenu(); }
    void SetTabsetPopupMenu(TGdPopupMenu* Menu) { FTabStrip.SetPopupMenu(Menu); }
    // The tabs' font.
    const TGdFont& GetFont() const { return FTabStrip.GetFont(); }
    void SetFont(const TGdFont& Font);
    // The child window showing a sheet of the control; nil while the control has no window.
    IGdChildWindow* SheetWindow(const TVelaGridSheet& Sheet) const;
    IGdChildWindow* TabStripWindow() const { return FStripWindow.get(); }

    // TGdControl
    void Paint(TGdCanvas& Canvas, const TRect& UpdateRect) override;
    void Resize() override;
    TGdWindowFrame Frame() const override;
    void FocusIn() override;

    // A grid event handler for every sheet, now and later: each sheet's Event becomes Handler.
    template <class TEvent>
    void SetSheetEvent(TEvent TGdCustomGrid::*Event, std::type_identity_t<TEvent> Handler)
    {
        const auto apply = [Event, Handler](TGdCustomGrid& sheet) { sheet.*Event = Handler; };
        for (const auto& sheet : FSheets) apply(*sheet);
        FSheetEvents.push_back({apply, [Event](TGdCustomGrid& sheet) { sheet.*Event = {}; }});
    }

    // Asked for a defined name's value the engine does not know.
    std::function<void(TGdFormulaName& Name)> OnFormulaGetNameValue;
    // After every change of the active sheet.
    std::function<void(TVelaSheetControl& Sender)> OnChange;
    // A mouse button pressed or released over a sheet's tab (never "*"), by tab position.
    std::function<void(TVelaSheetControl& Sender, TMouseButton Button, TShiftState Shift, int TabIndex)> OnTabSetMouseDown;
    std::function<void(TVelaSheetControl& Sender, TMouseButton Button, TShiftState Shift, int TabIndex)> OnTabSetMouseUp;
    // At the end of attaching a sheet.
    std::function<void(TVelaSheetControl& Sender, TVelaGridSheet& Sheet)> OnNewSheet;

    // What the sheets tell their control.
    void SheetTabVisibilityChanged(TVelaGridSheet& Sheet);
    void SheetCaptionChanged(TVelaGridSheet& Sheet);
    // A picture was replaced or the list emptied: every sheet repaints.
    void PicturesChanged();
    // Global sheet indexes changed (a sheet went): what the engine keeps by index is dropped.
    void SheetsRenumbered();

private:
    void Attach(std::unique_ptr<TVelaGridSheet> Sheet);
    std::unique_ptr<TVelaGridSheet> Detach(TVelaGridSheet& Sheet);
    // The pictures Sheet's picture cells show, added to Target's list and the cells renumbered.
    void MovePicturesOf(TVelaGridSheet& Sheet, TVelaSheetControl& Target);
    WideString AutomaticName();
    void ShowTab(TVelaGridSheet& Sheet);
    void HideTab(int Position);
    void ApplyTabsetToSheet(TVelaGridSheet& Sheet) const;
    // The control's PopupMenu for a sheet; without one, a sheet that showed Old gets its own back.
    void ApplyPopupMenuToSheet(TVelaGridSheet& Sheet, const TGdPopupMenu* Old) const;
    void ChangeActiveSheet(TVelaGridSheet* Sheet);
    void ServeEngine();
    void ActivateSheetOf(const std::function<bool(const void* Sheet)>& IsRelated);
    // The sheet a reference's text names (what stands before its "!"): -1 when none does.
    int ResolveSheetReference(WideStringView Text) const;
    int ShownBefore(const TVelaGridSheet& Sheet) const;
    // A sheet's name as a formula of this workbook writes it, unquoted.
    WideString SheetReferenceName(int GlobalIndex) const;
    TGdSheetFormulas* FormulasOf(int GlobalIndex) const;
    // The window: child windows made once the control has a host, the strip's tabs following the
    // sheets, the layout, and the strip's bar following the active sheet.
    void ConnectTabStrip();
    void CreateWindows();
    void CreateSheetWindow(TVelaGridSheet& Sheet);
    void LayoutWindows();
    void SyncTabStrip();
    void ShowActiveSheetWindow(TVelaGridSheet* Old);
    void FollowActiveSheetScrolling(const TGdScrollInfo& Info);
    void FocusActiveSheet();
    void HorzScrollInfoChanged(TGdCustomGrid& Grid, const TGdScrollInfo& Info) override;
    void SelectionChanged(TGdCustomGrid& Grid, const TRect& Range) override;
    // The active sheet's editor before another sheet becomes active: a formula that can take a
    // reference stays open for picking, any other edit commits; false when the commit failed.
    bool LeaveEditingSheet();

    TGdGlobalSheetManager& FManager;
    TVelaSheetServices FServices;
    TGdFormulaCalcGraph FGraph;
    TVelaGridCommandHistory FHistory;
    TGdUserFunctionList FUserFunctions;
    TGdGridCalcExpress FEngine;
    TGdPictureList FPictures;
    std::vector<std::unique_ptr<TVelaGridSheet>> FSheets;
    // Each stored handler: giving it to a sheet, and taking it back from one that leaves.
    struct TSheetEvent {
        std::function<void(TGdCustomGrid&)> Apply;
        std::function<void(TGdCustomGrid&)> Clear;
    };
    std::vector<TSheetEvent> FSheetEvents;
    TVelaGridSheet* FActiveSheet = nullptr;
    TVelaGridSheet* FEditingSheet = nullptr;
    int FTabIndex = -1;
    int FShownTabs = 0; // tabs of sheets, "*" aside
    int FNameCounter = 0;
    int FUpdateLock = 0;
    bool FChangingActive = false;
    WideString FSheetBaseName = u"Sheet";
    WideString FFileName;
    bool FShowNewTab = true;
    bool FShowTabset = true;
    bool FIsSheetProtected = true;
    TGdPopupMenu* FPopupMenu = nullptr;
    TGdPopupMenu* FDefaultPopupMenu = nullptr;
    bool FShowDefaultPopupMenu = false;
    TGdGridVisualStyle FVisualStyle = TGdGridVisualStyle::vsDefault;
    TGdBorderStyle FBorderStyle = TGdBorderStyle::bsSingle;
    TGdTabScrollControl FTabStrip;
    std::unique_ptr<IGdChildWindow> FStripWindow; // after the strip: goes first
};
