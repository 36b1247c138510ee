#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class TGdSelectivePasteDailog;

// The modal selective paste dialog: the source, the list of ways to paste, 转置, and what the
// selected line does.
class TQtSelectivePasteDialog final : public QDialog {
    Q_OBJECT

public:
    TQtSelectivePasteDialog(TGdSelectivePasteDailog& Dialog, QWidget* Parent);

    QListWidget& List() const { return *FList; }
    QCheckBox& TransposeBox() const { return *FTranspose; }
    QLabel& ResultLabel() const { return *FResult; }
    QRadioButton& LinkButton() const { return *FLink; }

    // 确定: the controller takes the line and 转置 as shown.
    void accept() override;

private:
    void ShowResult();

    TGdSelectivePasteDailog& FDialog;
    QListWidget* FList;
    QCheckBox* FTranspose;
    QLabel* FResult;
    QRadioButton* FLink;
};
