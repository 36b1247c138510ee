/*
 * Opens the form's dialogs through the dialog view, and each command does nothing when no view is
 * set. The find-replace and locate dialogs are built on first use and kept. They are shown
 * modelessly only after they accept the form's sheet control. The insert, sheet-settings and
 * cell-format dialogs are built for each call and run modally, and their changes are applied only
 * on an accepted OK. DialogsFollowWorkbook points the kept dialogs at the shown workbook's
 * control, or at null once none is shown.
 */
#include "app/VelaCellForm.h"

#include "app/FindReplaceDlg.h"
#include "app/GdGridStyleDialog.h"
#include "app/InsertRowColDialog.h"
#include "app/LocateCellDlg.h"
#include "app/SheetSettingView.h"
#include "app/VelaDialogViews.h"
#include "workbook/VelaSheetControl.h"

void TVelaCellForm::ShowFindReplace(bool FindOnly)
{
    if (!FDialogViews) return;
    if (!FFindReplaceDialog) FFindReplaceDialog = std::make_unique<TFindReplaceDlg>(FPrompts);
    FFindReplaceDialog->SetFindOnly(FindOnly);
    if (FFindReplaceDialog->AttachSheetControl(FControl.get())) FDialogViews->ShowFindReplace(*FFindReplaceDialog);
}

void TVelaCellForm::ShowLocate()
{
    if (!FDialogViews) return;
    if (!FLocateDialog) FLocateDialog = std::make_unique<TLocateCellDlg>(FPrompts);
    if (FLocateDialog->PrepareLocate(FControl.get())) FDialogViews->ShowLocate(*FLocateDialog);
}

void TVelaCellForm::InsertManyLines(bool Rows)
{
    if (!FDialogViews) return;
    // Rows and columns each remember their own before-or-after choice, and it is written back only
    // when the dialog is accepted.
    bool& before = Rows ? FInsertRowsBefore : FInsertColsBefore;
    TGdInsertRowColDialog dialog(FPrompts, !Rows, 1, 1, before, 10000);
    if (!FDialogViews->RunInsertRowCol(dialog)) return;
    before = dialog.InsertBefore;
    InsertLinesAtCurrent(Rows, dialog.Count());
}

void TVelaCellForm::ShowSheetSettings()
{
    if (!FDialogViews) return;
    TSheetSettingView dialog(FPrompts, *FCurrentSheet);
    if (FDialogViews->RunSheetSettings(dialog)) FCurrentSheet->InvalidateGrid();
}

void TVelaCellForm::ShowCellFormat()
{
    if (FDialogViews && ShowCellFormatDialog(*FDialogViews, FPrompts, *FCurrentSheet, FStyleDialogPage)) FCurrentSheet->InvalidateGrid();
}

void TVelaCellForm::DialogsFollowWorkbook()
{
    TVelaSheetControl* shown = FWorkbookShown ? FControl.get() : nullptr;
    if (FFindReplaceDialog) FFindReplaceDialog->FollowSheetControl(shown);
    if (FLocateDialog) FLocateDialog->FollowSheetControl(shown);
}
