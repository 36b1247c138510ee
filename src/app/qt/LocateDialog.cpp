/*
 * Modeless tool window that jumps to a cell on a chosen sheet through the TLocateCellDlg
 * controller. ShowDialog rebuilds the sheet list from the controller, restores the address and
 * brings the window forward. The OK button writes both fields back and calls Locate. Close only
 * hides the window, so the same object is shown again later.
 */
#include "app/qt/LocateDialog.h"

#include "app/LocateCellDlg.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TQtLocateDialog::TQtLocateDialog(TLocateCellDlg& Dialog, QWidget* Parent)
    : QDialog(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), FDialog(Dialog)
{
    setWindowTitle(QStringLiteral("定位"));
    // Modeless with a stay-on-top tool window, it floats above its parent without blocking it.
    setModal(false);
    FAddress = new QLineEdit(this);
    FSheet = new QComboBox(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("单元格:"), FAddress);
    fields->addRow(QStringLiteral("分页:"), FSheet);
    FOk = new QPushButton(QStringLiteral("确定"), this);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    FOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(FOk, &QPushButton::clicked, this, [this] { Locate(); });
    // Hiding rather than closing keeps the widgets for the next ShowDialog.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

void TQtLocateDialog::ShowDialog()
{
    // The list is rebuilt on every show so it matches the controller's current sheet names.
    FSheet->clear();
    for (const WideString& name : FDialog.SheetNames()) FSheet->addItem(ToQString(name));
    FSheet->setCurrentIndex(FDialog.SheetIndex);
    FAddress->setText(ToQString(FDialog.Address));
    show();
    raise();
    activateWindow();
    FAddress->setFocus();
    FAddress->selectAll();
}

void TQtLocateDialog::Locate()
{
    FDialog.Address = ToWideString(FAddress->text());
    FDialog.SheetIndex = FSheet->currentIndex();
    // A successful jump leaves the window open; a failed one puts focus on the address with its
    // text selected.
    if (FDialog.Locate()) return;
    FAddress->setFocus();
    FAddress->selectAll();
}
