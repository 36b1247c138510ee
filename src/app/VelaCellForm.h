#pragma once

#include "app/GdScratchIntLists.h"
#include "app/GridHelper.h"
#include "app/VelaAction.h"
#include "app/VelaProductInfo.h"
#include "app/VelaWorkbookFiles.h"
#include "platform/Color.h"
#include "platform/GdPopupMenu.h"
#include "platform/GdPrompts.h"
#include "platform/Keys.h"
#include "style/GdGridStyle.h"
#include "workbook/VelaSheet.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IVelaDialogViews;
class TFindReplaceDlg;
class IGdClipboardData;
class TGdCustomGrid;
class TGdGridCopyData;
class TGdGlobalSheetManager;
class TLocateCellDlg;
class TVelaGridPrinter;
class TVelaGridSheet;
class TVelaSheetControl;

// The application's main window without its widgets: the open workbook, the file commands and
// the question whether to save, the formula bar and name box, and every command of the menus,
// toolbars and the grid's context menu as a table of actions the view builds its controls from.
// Commands that change cells are one step of the workbook's edit history. What a command throws
// is shown through the prompts; the window keeps running.
class TVelaCellForm {
public:
    // The manager, the services (their prompts are required) and the files outlive the window.
    TVelaCellForm(TGdGlobalSheetManager& Manager, const TVelaSheetServices& Services, IVelaWorkbookFiles& Files,
                  TVelaProductInfo Product);
    ~TVelaCellForm();
    TVelaCellForm(const TVelaCellForm&) = delete;
    TVelaCellForm& operator=(const TVelaCellForm&) = delete;

    // The window is shown for the first time: a single argument is opened as a file.
    void Show(const std::vector<std::string>& Arguments);

    // State.
    TVelaSheetControl& SheetControl() const { return *FControl; }
    // The sheet the commands act on; nil while no workbook is open.
    TVelaGridSheet* CurrentSheet() const { return FCurrentSheet; }
    bool IsWorkbookOpen() const { return FCurrentSheet != nullptr; }
    const std::string& FileName() const { return FFileName; }
    const WideString& Caption() const { return FCaption; }
    // An edit recorded, undone or redone, or a sheet added, removed or renamed since the workbook
    // was opened, made or saved.
    bool IsModified() const;

    // Files.
    void NewWorkbook();
    void OpenFileWithDialog();
    // Opens by the name's extension; false (the error shown, nothing changed) when the file is
    // missing, refused or the reader fails.
    bool OpenFile(const std::string& Name);
    // Saves under the file name; an unnamed workbook asks for a name when AskNameIfUnnamed.
    bool SaveFile(bool AskNameIfUnnamed);
    bool SaveFileAs();
    // "关闭": asks to save, then hides the workbook.
    void CloseWorkbook();
    // The window is about to close: asks to save; false keeps it open.
    bool CloseQuery();
    // Files dropped on the window: the first one opens, unless it is the open workbook's.
    void DropFiles(const std::vector<std::string>& Names);

    // Formula bar.
    const WideString& NameBoxText() const { return FNameBoxText; }
    const WideString& FormulaText() const { return FFormulaText; }
    const WideString& FontSizeText() const { return FFontSizeText; }
    const std::string& FontName() const { return FFontName; }
    // The editing state: OK and cancel enabled, the name box disabled.
    bool IsFormulaEditing() const { return FFormulaEditing; }
    // Text typed into the name box: an address or range goes there, other text is refused.
    void NameBoxEntered(const WideString& Text);
    // The user changed the formula edit's text: the current cell's editor takes it.
    void FormulaTextEdited(const WideString& Text);
    void FormulaEditFocused(bool Focused);
    void FormulaOk();
    // Escape in the formula edit does the same.
    void FormulaCancel();
    // Return in the formula edit: commits and moves as Return in the grid does.
    void FormulaReturn(TShiftState Shift);
    // A mouse button is held on the sheet while the selection changes (the name box shows the
    // size of the range being dragged out).
    void SetSelectingWithMouse(bool Down);
    void EndSelect();
    // Escape on a sheet: the format painter's copy goes, whichever sheet it came from.
    void CancelStyleBrush();

    // Font and border controls of the format toolbar.
    void FontSizeEntered(const WideString& Text);
    void FontNameEntered(const std::string& Name);
    int BorderLineIndex() const { return FBorderLineIndex; }
    void SetBorderLineIndex(int Index) { FBorderLineIndex = Index; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Color) { FBorderColor = Color; }
    int BorderTag() const { return FBorderTag; }
    // A button of the border menu (beside "actBorderLine" on the format toolbar, with the line
    // style and colour combos): it becomes the menu button's choice, and the borders apply.
    void BorderButtonClicked(int Tag);
    // The captions of the border buttons by tag.
    static const std::vector<WideString>& BorderButtonCaptions();
    // The line-style items of the border combo.
    static const std::vector<WideString>& BorderLineItems();
    static const std::vector<int>& FontSizeItems();

    // Undo and redo lists, most recent first; Steps counts from 1.
    std::vector<WideString> UndoList() const;
    std::vector<WideString> RedoList() const;
    void UndoSteps(int Steps);
    void RedoSteps(int Steps);

    // Views the window shows or hides.
    bool FormulaBarVisible() const { return FFormulaBarVisible; }
    bool StatusBarVisible() const { return FStatusBarVisible; }
    bool CommonToolbarVisible() const { return FCommonToolbarVisible; }
    bool FormatToolbarVisible() const { return FFormatToolbarVisible; }
    bool MergeToolbarVisible() const { return FMergeToolbarVisible; }

    // The actions, in no particular order; Action finds one by name (nil for none).
    const std::vector<TVelaAction>& Actions() const { return FActions; }
    const TVelaAction* Action(std::string_view Name) const;
    // Runs an action by name as a click does: nothing when it is disabled or missing.
    void Run(std::string_view Name);
    // Every place of every action in the order the menus and toolbars show them, and the
    // separators between them (with no action).
    struct TLayoutEntry {
        std::string Action;
        TVelaActionPlace Place;
    };
    const std::vector<TLayoutEntry>& Layout() const { return FLayout; }
    // The grid's context menu, given to each sheet as it becomes current.
    TGdPopupMenu& GridMenu() { return FGridMenu; }

    // The view that shows the dialogs; without one the dialog commands do nothing.
    void SetDialogViews(IVelaDialogViews* Views) { FDialogViews = Views; }
    // The grid printer "打印预览" and "打印" act through; without one they do nothing.
    void SetGridPrinter(TVelaGridPrinter* Printer) { FGridPrinter = Printer; }

    // What the view does for the window.
    std::function<void()> OnChanged;                       // the shown state changed: refresh
    std::function<void(TVelaSheetControl&)> OnWorkbookReplaced; // another workbook is now shown
    std::function<void()> OnCloseWindow;                   // "退出" confirmed
    std::function<void(const std::string& Url)> OnOpenUrl; // the help commands

private:
    // Building and swapping workbooks.
    std::unique_ptr<TVelaSheetControl> MakeControl(bool WithStartSheets);
    void AdoptControl(std::unique_ptr<TVelaSheetControl> Control, const std::string& FileName);
    void InstallEvents(TVelaSheetControl& Control);
    void MarkSaved();
    std::vector<WideString> SheetCaptions() const;
    bool SaveTo(const std::string& Name);
    // A sheet other than the current one has cells showing text (a text file would lose them).
    bool OtherSheetsHoldText() const;
    TGdAnswer AskSaveWorkbook();
    void EndEditing();
    void UpdateCaption();
    void Changed();

    // Events of the sheets.
    void SheetControlChange();
    void CurrentChanged(TGdCustomGrid& Sender, int Col, int Row);
    void SelectionChanged(TGdCustomGrid& Sender, const TRect& Range);
    void RefreshFormulaBar();
    void ShowCurrentAddress();

    // Runs a command; what it throws goes to the error box.
    void Guard(const std::function<void()>& Command);
    void ShowFailure(const std::exception& Failure);
    // Runs Steps as one step of the edit history described by Text.
    void AsOneStep(const WideString& Text, const std::function<void()>& Steps);

    // The commands.
    // Count lines beside the current cell, on the side remembered from the insert dialog.
    void InsertLinesAtCurrent(bool Rows, int Count);
    // The clipboard commands and the format painter.
    TRect SelectedRect() const;
    void PasteSelection();
    // The painter's copy while the clipboard still holds it and its sheet is there, else nil:
    // Escape, another copy or another program taking the clipboard puts the painter away.
    const TGdGridCopyData* StyleBrushCopy() const;
    // Copies the selection for the painter, or puts the painter away when it is out.
    void ToggleStyleBrush();
    // Tiles the painter's formats over the selection the user just made, as one step.
    void PaintStyleBrush();
    // The dialog commands.
    void ShowFindReplace(bool FindOnly);
    void ShowLocate();
    void InsertManyLines(bool Rows);
    void ShowSheetSettings();
    void ShowCellFormat();
    // The modeless dialogs follow the workbook shown (none while it is closed).
    void DialogsFollowWorkbook();
    void ClearCells(bool Content, bool Style);
    void SetCellTypes(bool CheckBox);
    void FillRange(int DX, int DY);
    void SumRanges(bool Rows, bool Cols);
    void ApplyBorders();
    void SortSelection(bool Ascending);
    void MergeAndCenter();
    void ToggleFreeze();
    bool IsFrozen() const;
    void SetLinesVisible(bool Visible);
    TGdGridHorzAlign CurrentHorzAlign() const;
    const TGdGridStyle& CurrentStyle(TGdStyleGroup Group) const;
    bool WholeLinesSelected() const;
    void DeleteSelectedColumns();
    void ChooseColor(bool Font);
    void AddSheet();
    void DeleteSheet();
    void ShowAbout();
    void OpenUrl(const std::string& Url);
    // Fails with Message and selects the range when it has fewer than two lines.
    bool CheckTwoLines(const TRect& Range, bool Rows, const WideString& Message);

    // The action table.
    void BuildActions();
    void BuildPlaces();
    // A command acting on the current sheet: enabled while a workbook is open, its failures shown.
    TVelaAction& SheetAction(std::string Name, WideString Caption, std::function<void()> Execute);
    // A command that runs whether a workbook is open or not.
    TVelaAction& WindowAction(std::string Name, WideString Caption, std::function<void()> Execute);
    // Shown, never enabled: its command comes later.
    void InertAction(std::string Name, WideString Caption);
    TVelaAction& MustFind(std::string_view Name);
    // Entries "name" or "name=caption" (the caption the place shows, when not the action's own),
    // or "-" for a separator.
    void Place(TVelaActionPlace::TKind Kind, const WideString& Folder, std::initializer_list<const char*> Entries);
    // The context menu's items follow the actions' states as it opens.
    void RefreshGridMenu(TGdMenuItem& Items);

    TGdGlobalSheetManager& FManager;
    TVelaSheetServices FServices;
    IGdPrompts& FPrompts;
    IVelaWorkbookFiles& FFiles;
    TVelaProductInfo FProduct;
    std::unique_ptr<TVelaSheetControl> FControl;
    TVelaGridSheet* FCurrentSheet = nullptr;
    std::string FFileName;
    WideString FCaption;
    bool FWorkbookShown = true; // false once "关闭" hid it
    bool FFormShown = false;
    TGdScratchIntLists FScratchLists;
    TGridHelper FGridHelper{FScratchLists};
    long long FSavedChangeCount = 0;
    std::vector<WideString> FSavedCaptions;

    WideString FNameBoxText;
    WideString FFormulaText;
    WideString FFontSizeText;
    std::string FFontName;
    bool FFormulaEditing = false;
    bool FSelectingWithMouse = false;
    bool FFormulaBarVisible = true;
    bool FStatusBarVisible = true;
    bool FCommonToolbarVisible = true;
    bool FFormatToolbarVisible = true;
    bool FMergeToolbarVisible = true;
    int FBorderLineIndex = 0;
    TColor FBorderColor = 0; // black
    int FBorderTag = 0;

    std::weak_ptr<IGdClipboardData> FStyleBrushCopy;

    std::vector<TVelaAction> FActions;
    std::vector<TLayoutEntry> FLayout;
    TGdPopupMenu FGridMenu;

    IVelaDialogViews* FDialogViews = nullptr;
    TVelaGridPrinter* FGridPrinter = nullptr;
    std::unique_ptr<TFindReplaceDlg> FFindReplaceDialog;
    std::unique_ptr<TLocateCellDlg> FLocateDialog;
    bool FInsertRowsBefore = true;
    bool FInsertColsBefore = true;
    int FStyleDialogPage = 0; // the format cells dialog's page shown last
};
