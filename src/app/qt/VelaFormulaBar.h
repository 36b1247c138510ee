#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;
class TVelaCellForm;

// The bar above the sheets: the name box (an address or range typed into it goes there), the
// cancel, OK and formula buttons, and the formula edit that edits the current cell (Return
// commits and moves as in the sheet, Escape cancels). Refresh shows the controller's state; after
// a commit or cancel the sheet takes the focus back (through OnDone).
class TVelaFormulaBar final : public QWidget {
    Q_OBJECT

public:
    TVelaFormulaBar(TVelaCellForm& Form, QWidget* Parent);

    QComboBox& NameBox() const { return *FNameBox; }
    QLineEdit& FormulaEdit() const { return *FFormulaEdit; }
    QToolButton& OkButton() const { return *FOkButton; }
    QToolButton& CancelButton() const { return *FCancelButton; }
    void Refresh();

    std::function<void()> OnDone;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QToolButton* AddButton(const QIcon& Icon, const QString& Hint);
    // Runs an edit of the controller that may open the cell's editor, which takes the focus: the
    // formula edit keeps it, so that typing goes on there.
    void KeepingFocus(const std::function<void()>& Edit);
    void Done();

    TVelaCellForm& FForm;
    QComboBox* FNameBox;
    QToolButton* FCancelButton;
    QToolButton* FOkButton;
    QToolButton* FFormulaButton;
    QLineEdit* FFormulaEdit;
};
