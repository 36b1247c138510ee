#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TLocateCellDlg;

// The locate window ("定位"): modeless, hidden when closed; it stays open after a jump.
class TQtLocateDialog final : public QDialog {
    Q_OBJECT

public:
    TQtLocateDialog(TLocateCellDlg& Dialog, QWidget* Parent);

    // Shows the window with the controller's sheet list and address.
    void ShowDialog();

    QLineEdit& AddressEdit() const { return *FAddress; }
    QComboBox& SheetCombo() const { return *FSheet; }
    QPushButton& OkButton() const { return *FOk; }

private:
    void Locate();

    TLocateCellDlg& FDialog;
    QLineEdit* FAddress;
    QComboBox* FSheet;
    QPushButton* FOk;
};
