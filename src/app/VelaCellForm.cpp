/*
 * Holds the main window's state. It owns the sheet control that holds the workbook, tracks the
 * current sheet, and mirrors the current cell into the name box, formula text and font fields that
 * the view reads after OnChanged. InstallEvents routes the sheet events, and each handler ignores
 * a sender that is not FCurrentSheet. Commands run through Guard, which turns caught failures into
 * error prompts and then calls Changed. The saved state is a change count plus the list of sheet
 * captions, and IsModified compares the current values against them.
 */
#include "app/VelaCellForm.h"

#include "app/FindReplaceDlg.h"
#include "app/LocateAddress.h"
#include "app/LocateCellDlg.h"
#include "app/VelaSheetSettings.h"
#include "core/GdCellNames.h"
#include "platform/GdError.h"
#include "platform/GdProgress.h"
#include "platform/TextCodec.h"
#include "workbook/VelaSheetControl.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

// FPrompts is a reference, so a throw expression in its initializer rejects services without
// prompts before the body runs.
TVelaCellForm::TVelaCellForm(TGdGlobalSheetManager& Manager, const TVelaSheetServices& Services, IVelaWorkbookFiles& Files,
                             TVelaProductInfo Product)
    : FManager(Manager),
      FServices(Services),
      FPrompts(Services.Prompts ? *Services.Prompts : throw std::invalid_argument("TVelaCellForm needs prompts")),
      FFiles(Files),
      FProduct(std::move(Product))
{
    BuildActions();
    BuildPlaces();
    FControl = MakeControl(true);
    FCurrentSheet = FControl->GetActiveSheet();
    // MarkSaved comes last, so the fresh start-up sheets count as unmodified.
    MarkSaved();
}

TVelaCellForm::~TVelaCellForm()
{
    // The sheets go before the menu they point at.
    FCurrentSheet = nullptr;
    // Without this reset, members would be destroyed in reverse declaration order, and FGridMenu,
    // declared after FControl, would go first.
    FControl.reset();
}

std::unique_ptr<TVelaSheetControl> TVelaCellForm::MakeControl(bool WithStartSheets)
{
    auto control = std::make_unique<TVelaSheetControl>(FManager, FServices);
    ApplyStartupWorkbookLook(*control);
    control->SetPopupMenu(&FGridMenu);
    // Events are installed only for a control built with start-up sheets, and before the sheets
    // are added.
    if (WithStartSheets) {
        InstallEvents(*control);
        control->BeginUpdate();
        for (int i = 0; i < 3; ++i) control->AddSheet();
        control->EndUpdate();
        control->ActivateSheetIndex(0);
    }
    return control;
}

void TVelaCellForm::InstallEvents(TVelaSheetControl& Control)
{
    // Sheets the user or a command adds start as the start-up sheets do; that is no step to undo.
    Control.OnNewSheet = [](TVelaSheetControl&, TVelaGridSheet& sheet) {
        WithoutEditHistory(sheet, [&sheet] { ApplyStartupSheetSettings(sheet); });
    };
    // A change reported by a control that has already been replaced is dropped by comparing the
    // sender with FControl.
    Control.OnChange = [this](TVelaSheetControl& sender) {
        if (&sender == FControl.get()) SheetControlChange();
    };
    Control.SetSheetEvent(&TGdCustomGrid::OnCurrentChanged,
                          [this](TGdCustomGrid& sender, int col, int row) { CurrentChanged(sender, col, row); });
    Control.SetSheetEvent(&TGdCustomGrid::OnSelectionChange,
                          [this](TGdCustomGrid& sender, const TRect& range) { SelectionChanged(sender, range); });
    Control.SetSheetEvent(&TGdCustomGrid::OnEditChange, [this](TGdCustomGrid& sender) {
        if (&sender != FCurrentSheet) return;
        FFormulaText = sender.GetEditorText();
        Changed();
    });
    Control.SetSheetEvent(&TGdCustomGrid::OnShowEditor, [this](TGdCustomGrid& sender) {
        if (&sender != FCurrentSheet) return;
        FFormulaEditing = true;
        Changed();
    });
    Control.SetSheetEvent(&TGdCustomGrid::OnHideEditor, [this](TGdCustomGrid& sender) {
        if (&sender != FCurrentSheet) return;
        FFormulaEditing = false;
        // Hiding the editor reloads the formula bar from the cell, which replaces the typed text
        // with the stored text.
        RefreshFormulaBar();
    });
}

void TVelaCellForm::AdoptControl(std::unique_ptr<TVelaSheetControl> Control, const std::string& FileName)
{
    // A control that has sheets but no active one gets its first sheet activated, so
    // SheetControlChange finds a current sheet.
    if (Control->GetActiveSheet() == nullptr && Control->SheetCount() > 0) Control->ActivateSheetIndex(0);
    // The view lets go of the old workbook before it goes.
    std::unique_ptr<TVelaSheetControl> old = std::move(FControl);
    FCurrentSheet = nullptr;
    FControl = std::move(Control);
    FWorkbookShown = true;
    FFileName = FileName;
    FControl->SetFileName(Utf8ToWide(FileName));
    if (OnWorkbookReplaced) OnWorkbookReplaced(*FControl);
    old.reset();
    DialogsFollowWorkbook();
    // MarkSaved runs after the swap, so the count and captions that IsModified compares are those
    // of the new workbook.
    MarkSaved();
    UpdateCaption();
    SheetControlChange();
}

void TVelaCellForm::Show(const std::vector<std::string>& Arguments)
{
    if (Arguments.size() == 1) OpenFile(Arguments.front());
    UpdateCaption();
    FFormShown = true;
    SheetControlChange();
}

bool TVelaCellForm::IsModified() const
{
    // With no current sheet, for example after the workbook is hidden, nothing counts as modified.
    // Otherwise a different change count, or a list of sheet captions that differs in length or
    // text, marks the workbook as modified.
    return FCurrentSheet != nullptr &&
           (FControl->CommandHistory().GetChangeCount() != FSavedChangeCount || SheetCaptions() != FSavedCaptions);
}

void TVelaCellForm::MarkSaved()
{
    FSavedChangeCount = FControl->CommandHistory().GetChangeCount();
    FSavedCaptions = SheetCaptions();
}

std::vector<WideString> TVelaCellForm::SheetCaptions() const
{
    std::vector<WideString> captions;
    for (int i = 0; i < FControl->SheetCount(); ++i) captions.push_back(FControl->Sheets(i).GetCaption());
    return captions;
}

void TVelaCellForm::UpdateCaption()
{
    FCaption = u"维表2010 - " + (FFileName.empty() ? WideString(u"未命名") : Utf8ToWide(FFileName));
    Changed();
}

void TVelaCellForm::Changed()
{
    if (OnChanged) OnChanged();
}

void TVelaCellForm::EndEditing()
{
    if (FCurrentSheet && FCurrentSheet->IsEditing()) FCurrentSheet->HideEditor(true);
}

void TVelaCellForm::SheetControlChange()
{
    // While 关闭 keeps the workbook hidden, FCurrentSheet stays null, which disables the sheet
    // commands and the formula bar.
    FCurrentSheet = FWorkbookShown ? FControl->GetActiveSheet() : nullptr;
    RefreshFormulaBar();
    Changed();
}

void TVelaCellForm::CurrentChanged(TGdCustomGrid& Sender, int Col, int Row)
{
    if (&Sender != FCurrentSheet) return;
    // A cell that was never created reads as empty text and takes the sheet's own font.
    FNameBoxText = Utf8ToWide(CellName(Col, Row));
    const TGdCell* cell = Sender.FindCell(Col, Row);
    FFormulaText = cell ? cell->GetEditText() : WideString();
    const TGdFont& font = cell ? cell->GetFont() : Sender.GetFont();
    FFontSizeText = Utf8ToWide(std::to_string(font.GetSize()));
    FFontName = font.GetName();
    Changed();
}

void TVelaCellForm::RefreshFormulaBar()
{
    if (!FFormShown || !FCurrentSheet) return;
    const TPoint current = FCurrentSheet->GetSelection().GetCurrent();
    CurrentChanged(*FCurrentSheet, current.X, current.Y);
}

void TVelaCellForm::ShowCurrentAddress()
{
    if (!FCurrentSheet) return;
    const TPoint current = FCurrentSheet->GetSelection().GetCurrent();
    FNameBoxText = Utf8ToWide(CellName(current.X, current.Y));
    Changed();
}

void TVelaCellForm::SelectionChanged(TGdCustomGrid& Sender, const TRect& Range)
{
    if (&Sender != FCurrentSheet) return;
    // The bounds are inclusive: Left 2 and Right 4 give 3 columns.
    const int rows = Range.Bottom - Range.Top + 1;
    const int cols = Range.Right - Range.Left + 1;
    // The size text appears only while the mouse drags out more than one cell. A keyboard
    // selection keeps showing the address.
    if ((rows == 1 && cols == 1) || !FSelectingWithMouse) {
        ShowCurrentAddress();
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%dR  x  %dC", rows, cols);
    FNameBoxText = Utf8ToWide(text);
    Changed();
}

void TVelaCellForm::SetSelectingWithMouse(bool Down) { FSelectingWithMouse = Down; }

void TVelaCellForm::EndSelect()
{
    FSelectingWithMouse = false;
    ShowCurrentAddress();
    // Releasing the mouse applies a live format-painter copy to the selection just made, and Guard
    // reports any failure.
    if (FCurrentSheet && StyleBrushCopy()) Guard([this] { PaintStyleBrush(); });
}

void TVelaCellForm::NameBoxEntered(const WideString& Text)
{
    if (!FCurrentSheet) return;
    const TSheetAddress address = ReadSheetAddress(*FCurrentSheet, Text);
    if (address.Range)
        FCurrentSheet->GetSelection().SelectRange(address.Range->Left, address.Range->Top, address.Range->Right, address.Range->Bottom);
    else
        FPrompts.ShowError(address.Error);
    // The same cell chosen again shows what it holds now.
    ShowCurrentAddress();
    RefreshFormulaBar();
}

void TVelaCellForm::FormulaTextEdited(const WideString& Text)
{
    if (!FCurrentSheet) return;
    FFormulaText = Text;
    // Typing opens the in-place editor first so that SetEditorText has an editor to write into.
    if (!FCurrentSheet->IsEditing()) FCurrentSheet->ShowEditor();
    FCurrentSheet->SetEditorText(Text);
    FFormulaEditing = true;
    Changed();
}

void TVelaCellForm::FormulaEditFocused(bool Focused)
{
    if (!FCurrentSheet) return;
    if (Focused && !FCurrentSheet->IsEditing()) FCurrentSheet->ShowEditor();
    FFormulaEditing = Focused || FCurrentSheet->IsEditing();
    Changed();
}

void TVelaCellForm::FormulaOk()
{
    if (!FCurrentSheet) return;
    Guard([this] {
        TVelaGridSheet& sheet = *FCurrentSheet;
        if (sheet.IsEditing()) {
            // With an editor open, HideEditor(true) ends the edit, and the direct entry below is
            // skipped.
            sheet.HideEditor(true);
            return;
        }
        // No in-place editor took the text (the cell type has none): it goes in as typed.
        const TPoint current = sheet.GetSelection().GetCurrent();
        const TGdCell* cell = sheet.FindCell(current.X, current.Y);
        // An absent cell compares as empty text, so empty text on an empty cell enters nothing.
        if (FFormulaText != (cell ? cell->GetEditText() : WideString())) sheet.EnterCellText(current.X, current.Y, FFormulaText);
    });
    FFormulaEditing = false;
    RefreshFormulaBar();
}

void TVelaCellForm::FormulaReturn(TShiftState Shift)
{
    if (!FCurrentSheet) return;
    // Without an open editor the text goes in first; with one, Return commits it.
    if (!FCurrentSheet->IsEditing()) FormulaOk();
    Guard([this, Shift] {
        TVirtualKey key = VK_RETURN;
        FCurrentSheet->KeyDown(key, Shift);
    });
    // The editing flag is read back from the sheet after Return rather than assumed to be false.
    FFormulaEditing = FCurrentSheet->IsEditing();
    RefreshFormulaBar();
}

void TVelaCellForm::FormulaCancel()
{
    if (!FCurrentSheet) return;
    FCurrentSheet->CancelCopyMode();
    FFormulaEditing = false;
    RefreshFormulaBar();
}

void TVelaCellForm::Guard(const std::function<void()>& Command)
{
    try {
        Command();
    } catch (const EGdCancelled&) {
        // stopped by the user, who needs no message
    } catch (const std::exception& failure) {
        // Any other std::exception becomes an error prompt. Exceptions outside std::exception are
        // not caught and also skip Changed.
        ShowFailure(failure);
    }
    Changed();
}

void TVelaCellForm::ShowFailure(const std::exception& Failure)
{
    // A grid error shows its own message, an allocation failure shows a fixed text, and anything
    // else shows what() decoded as UTF-8.
    if (const auto* error = dynamic_cast<const EGdError*>(&Failure))
        FPrompts.ShowError(error->Message());
    else if (dynamic_cast<const std::bad_alloc*>(&Failure))
        FPrompts.ShowError(u"内存不足");
    else
        FPrompts.ShowError(Utf8ToWide(Failure.what()));
}

void TVelaCellForm::AsOneStep(const WideString& Text, const std::function<void()>& Steps)
{
    // Callers need a current sheet, because its command sink is read without a check. The compound
    // is also closed when Steps throw, before the exception is rethrown.
    IGdGridCommandSink* sink = FCurrentSheet->GetCommandSink();
    if (!sink) {
        Steps();
        return;
    }
    sink->BeginCompound(*FCurrentSheet, Text);
    try {
        Steps();
    } catch (...) {
        sink->EndCompound();
        throw;
    }
    sink->EndCompound();
}

const TVelaAction* TVelaCellForm::Action(std::string_view Name) const
{
    const auto found = std::find_if(FActions.begin(), FActions.end(), [Name](const TVelaAction& action) { return action.Name == Name; });
    return found == FActions.end() ? nullptr : &*found;
}

void TVelaCellForm::Run(std::string_view Name)
{
    const TVelaAction* action = Action(Name);
    // A disabled or unknown name is ignored silently, as a click on a greyed item would be.
    if (action && action->IsEnabled()) action->Execute();
}

std::vector<WideString> TVelaCellForm::UndoList() const
{
    // The lists come from the control's history, which all the workbook's sheets share, not from
    // the current sheet alone.
    return FCurrentSheet ? FControl->CommandHistory().ListUndo() : std::vector<WideString>{};
}

std::vector<WideString> TVelaCellForm::RedoList() const
{
    return FCurrentSheet ? FControl->CommandHistory().ListRedo() : std::vector<WideString>{};
}

void TVelaCellForm::UndoSteps(int Steps)
{
    if (!FCurrentSheet) return;
    Guard([this, Steps] {
        // Steps are undone one at a time. A failure partway stops the loop, leaves the earlier
        // undos in place, and Guard reports it.
        for (int i = 0; i < Steps; ++i) FControl->Undo();
    });
    RefreshFormulaBar();
}

void TVelaCellForm::RedoSteps(int Steps)
{
    if (!FCurrentSheet) return;
    Guard([this, Steps] {
        for (int i = 0; i < Steps; ++i) FControl->Redo();
    });
    RefreshFormulaBar();
}
