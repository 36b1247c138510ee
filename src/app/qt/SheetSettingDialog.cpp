/*
 * Builds the sheet settings dialog from a TSheetSettingView: four count edits filled from its
 * Edits and one check box per SheetOptionBoxes entry filled from its Checked. The widgets are only
 * read back on 确定, which copies them all into the view and leaves the decision to its Ok; a
 * refusal shows the page and the edit the view names.
 */
#include "app/qt/SheetSettingDialog.h"

#include "app/SheetSettingOptions.h"
#include "app/SheetSettingView.h"
#include "app/qt/CountEditFilter.h"
#include "app/qt/DialogButtons.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TQtSheetSettingDialog::TQtSheetSettingDialog(TSheetSettingView& Dialog, QWidget* Parent) : QDialog(Parent), FDialog(Dialog)
{
    setWindowTitle(QStringLiteral("工作表设置"));
    auto* pages = new QTabWidget(this);

    auto* sizes = new QWidget(pages);
    auto* form = new QFormLayout(sizes);
    // One filter object, owned by the dialog, serves all four count edits.
    auto* filter = new TCountEditFilter(this);
    const QString labels[] = {QStringLiteral("行数"), QStringLiteral("列数"), QStringLiteral("固定行数"), QStringLiteral("固定列数")};
    // The loop order sets the indexes Edit uses and the order the texts are copied back in.
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(ToQString(Dialog.Edits[i]), sizes);
        edit->installEventFilter(filter);
        form->addRow(labels[i], edit);
        FEdits.push_back(edit);
    }
    pages->addTab(sizes, QStringLiteral("工作表"));

    auto* options = new QWidget(pages);
    auto* grid = new QGridLayout(options);
    const std::span<const TSheetOptionBox> boxes = SheetOptionBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto* box = new QCheckBox(ToQString(boxes[i].Caption), options);
        box->setObjectName(QString::fromLatin1(boxes[i].Name));
        box->setChecked(Dialog.Checked[i]);
        // Three boxes to a row: the box at index 4 goes to row 1, column 1.
        grid->addWidget(box, static_cast<int>(i) / 3, static_cast<int>(i) % 3);
        FBoxes.push_back(box);
    }
    pages->addTab(options, QStringLiteral("选项"));

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
}

void TQtSheetSettingDialog::accept()
{
    for (std::size_t i = 0; i < FEdits.size(); ++i) FDialog.Edits[i] = ToWideString(FEdits[i]->text());
    for (std::size_t i = 0; i < FBoxes.size(); ++i) FDialog.Checked[i] = FBoxes[i]->isChecked();
    if (FDialog.Ok()) {
        QDialog::accept();
        return;
    }
    QLineEdit& edit = Edit(FDialog.ErrorEdit());
    // Each edit's parent is its tab page, so that page is brought to the front before the edit
    // takes focus.
    if (QWidget* page = edit.parentWidget(); auto* pages = findChild<QTabWidget*>()) pages->setCurrentWidget(page);
    edit.setFocus();
    edit.selectAll();
}
