#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFindReplaceDlg;

// The find and replace window ("查找替换"): modeless, above the main window, hidden when closed.
// Each button copies the controls into the controller, runs its click and shows the histories.
class TQtFindReplaceDialog final : public QDialog {
    Q_OBJECT

public:
    TQtFindReplaceDialog(TFindReplaceDlg& Dialog, QWidget* Parent);

    // Shows the window with its replace row as the controller says, the search text focused.
    void ShowDialog();

    QComboBox& FindCombo() const { return *FFind; }
    QComboBox& ReplaceCombo() const { return *FReplace; }
    QPushButton& FindNextButton() const { return *FFindNext; }
    QPushButton& ReplaceButton() const { return *FReplaceOne; }
    QPushButton& ReplaceAllButton() const { return *FReplaceAll; }

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void Click(const std::function<void()>& Handler);
    void CopyToController();
    void ShowHistories();

    TFindReplaceDlg& FDialog;
    QComboBox* FFind;
    QComboBox* FReplace;
    QLabel* FReplaceLabel;
    QRadioButton* FUp;
    QRadioButton* FByColumns;
    QButtonGroup* FScope;
    QCheckBox* FCaseSensitive;
    QCheckBox* FWholeCell;
    QCheckBox* FInFormula;
    QCheckBox* FOnlyNumbers;
    QPushButton* FFindNext;
    QPushButton* FReplaceOne;
    QPushButton* FReplaceAll;
};
