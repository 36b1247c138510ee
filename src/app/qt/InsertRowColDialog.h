#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class TGdInsertRowColDialog;

// The modal dialog asking how many rows or columns to insert, and where.
class TQtInsertRowColDialog final : public QDialog {
    Q_OBJECT

public:
    TQtInsertRowColDialog(TGdInsertRowColDialog& Dialog, QWidget* Parent);

    QLineEdit& CountEdit() const { return *FCount; }
    QRadioButton& AfterButton() const { return *FAfter; }

    // 确定: closes with OK when the controller takes the count, else selects the count's text.
    void accept() override;

private:
    void Spin(bool Up);

    TGdInsertRowColDialog& FDialog;
    QLineEdit* FCount;
    QRadioButton* FBefore;
    QRadioButton* FAfter;
};
