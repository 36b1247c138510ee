#pragma once

class TFindReplaceDlg;
class TGdGridStyleDialog;
class TGdInsertRowColDialog;
class TGdSelectivePasteDailog;
class TLocateCellDlg;
class TSheetSettingView;

// What the main window's view does for the dialog commands: it shows the dialogs the window's
// controller prepared. The modeless ones stay alive with the window and are hidden when closed;
// the modal ones run until the user closes them.
class IVelaDialogViews {
public:
    virtual ~IVelaDialogViews() = default;
    // Shows the find and replace dialog, its replace row as IsFindOnly says, and brings it to the
    // front with the search text focused.
    virtual void ShowFindReplace(TFindReplaceDlg& Dialog) = 0;
    // Shows the locate dialog and brings it to the front.
    virtual void ShowLocate(TLocateCellDlg& Dialog) = 0;
    // Run modally; true when the user closed them with an accepted OK.
    virtual bool RunInsertRowCol(TGdInsertRowColDialog& Dialog) = 0;
    virtual bool RunSheetSettings(TSheetSettingView& Dialog) = 0;
    virtual bool RunCellFormat(TGdGridStyleDialog& Dialog) = 0;
    virtual bool RunSelectivePaste(TGdSelectivePasteDailog& Dialog) = 0;
};
