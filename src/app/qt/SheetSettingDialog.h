#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QLineEdit;
class TSheetSettingView;

// The modal sheet settings dialog ("工作表设置"): the counts on the first page, the option boxes
// on the page "选项".
class TQtSheetSettingDialog final : public QDialog {
    Q_OBJECT

public:
    TQtSheetSettingDialog(TSheetSettingView& Dialog, QWidget* Parent);

    // By TSheetSettingView::TEdit.
    QLineEdit& Edit(int Index) const { return *FEdits[static_cast<std::size_t>(Index)]; }
    QCheckBox& OptionBox(int Index) const { return *FBoxes[static_cast<std::size_t>(Index)]; }

    // 确定: the controller checks and stores; a refusal selects the text of the edit it names.
    void accept() override;

private:
    TSheetSettingView& FDialog;
    std::vector<QLineEdit*> FEdits;
    std::vector<QCheckBox*> FBoxes;
};
