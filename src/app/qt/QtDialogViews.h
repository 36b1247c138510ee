#pragma once

#include "app/VelaDialogViews.h"

#include <QObject>

class QWidget;
class TQtFindReplaceDialog;
class TQtLocateDialog;

// The dialogs as Qt windows over the main window: the modeless ones made on first use and kept
// (children of the main window, they go with it), the modal ones made for each run. A child of
// the main window itself, so it goes with it too.
class TQtDialogViews final : public QObject, public IVelaDialogViews {
public:
    explicit TQtDialogViews(QWidget* MainWindow);

    void ShowFindReplace(TFindReplaceDlg& Dialog) override;
    void ShowLocate(TLocateCellDlg& Dialog) override;
    bool RunInsertRowCol(TGdInsertRowColDialog& Dialog) override;
    bool RunSheetSettings(TSheetSettingView& Dialog) override;
    bool RunCellFormat(TGdGridStyleDialog& Dialog) override;
    bool RunSelectivePaste(TGdSelectivePasteDailog& Dialog) override;

    // The modeless windows once shown; nil before.
    TQtFindReplaceDialog* FindReplaceWindow() const { return FFindReplace; }
    TQtLocateDialog* LocateWindow() const { return FLocate; }

private:
    QWidget* FMainWindow;
    TQtFindReplaceDialog* FFindReplace = nullptr; // owned by the main window
    TQtLocateDialog* FLocate = nullptr;
};
