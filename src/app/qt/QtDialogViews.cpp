/*
 * Makes each dialog's Qt window over the main window: the find/replace and locate windows are made
 * once and shown again on later calls, while the other dialogs each get a fresh modal window on
 * the stack, and a run returns true only when that window was accepted.
 */
#include "app/qt/QtDialogViews.h"

#include "app/qt/FindReplaceDialog.h"
#include "app/qt/InsertRowColDialog.h"
#include "app/qt/LocateDialog.h"
#include "app/qt/GridStyleDialog.h"
#include "app/qt/SelectivePasteDialog.h"
#include "app/qt/SheetSettingDialog.h"

#include <QWidget>

TQtDialogViews::TQtDialogViews(QWidget* MainWindow) : QObject(MainWindow), FMainWindow(MainWindow) {}

void TQtDialogViews::ShowFindReplace(TFindReplaceDlg& Dialog)
{
    // Later calls show the window made on the first call; the Dialog passed to them is not used.
    if (!FFindReplace) FFindReplace = new TQtFindReplaceDialog(Dialog, FMainWindow);
    FFindReplace->ShowDialog();
}

void TQtDialogViews::ShowLocate(TLocateCellDlg& Dialog)
{
    if (!FLocate) FLocate = new TQtLocateDialog(Dialog, FMainWindow);
    FLocate->ShowDialog();
}

bool TQtDialogViews::RunInsertRowCol(TGdInsertRowColDialog& Dialog)
{
    TQtInsertRowColDialog window(Dialog, FMainWindow);
    return window.exec() == QDialog::Accepted;
}

bool TQtDialogViews::RunSheetSettings(TSheetSettingView& Dialog)
{
    TQtSheetSettingDialog window(Dialog, FMainWindow);
    return window.exec() == QDialog::Accepted;
}

bool TQtDialogViews::RunCellFormat(TGdGridStyleDialog& Dialog)
{
    TQtGridStyleDialog window(Dialog, FMainWindow);
    return window.exec() == QDialog::Accepted;
}

bool TQtDialogViews::RunSelectivePaste(TGdSelectivePasteDailog& Dialog)
{
    TQtSelectivePasteDialog window(Dialog, FMainWindow);
    return window.exec() == QDialog::Accepted;
}
