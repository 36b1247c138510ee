/*
 * Builds the selective paste dialog over a TGdSelectivePasteDailog: the list shows the
 * controller's choices, and each change of the selected line or of 转置 is written straight into the
 * controller's ItemIndex and Transpose, after which the result label shows the controller's
 * ResultText. accept writes both once more before the dialog closes.
 */
#include "app/qt/SelectivePasteDialog.h"

#include "app/SelectivePasteDialog.h"
#include "app/qt/DialogButtons.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Height in pixels of every list line; with uniform item sizes all lines share it.
constexpr int ItemHeight = 18;

} // namespace

TQtSelectivePasteDialog::TQtSelectivePasteDialog(TGdSelectivePasteDailog& Dialog, QWidget* Parent) : QDialog(Parent), FDialog(Dialog)
{
    setWindowTitle(ToQString(Dialog.Caption()));
    auto* source = new QLabel(ToQString(Dialog.Source()), this);

    // Plain paste is always chosen and the link choice is disabled, so only plain paste can be
    // picked.
    auto* paste = new QRadioButton(QStringLiteral("粘贴(P):"), this);
    paste->setChecked(true);
    FLink = new QRadioButton(QStringLiteral("粘贴链接(L):"), this);
    FLink->setEnabled(false);

    FList = new QListWidget(this);
    FList->setUniformItemSizes(true);
    for (const TGdPasteChoice& choice : Dialog.Choices()) {
        auto* item = new QListWidgetItem(ToQString(choice.Caption), FList);
        item->setSizeHint(QSize(0, ItemHeight));
    }
    // When ItemIndex names no row, currentRow reads -1, and ShowResult writes that -1 back to the
    // controller.
    FList->setCurrentRow(Dialog.ItemIndex);
    auto* how = new QLabel(QStringLiteral("方式(&A):"), this);
    // The buddy makes the label's shortcut move focus to the list.
    how->setBuddy(FList);
    FTranspose = new QCheckBox(QStringLiteral("转置"), this);
    FTranspose->setChecked(Dialog.Transpose);
    // When the controller says it cannot transpose, the box is disabled but keeps the controller's
    // checked state.
    FTranspose->setEnabled(Dialog.CanTranspose());

    auto* image = new QLabel(this);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    FResult = new QLabel(this);
    FResult->setWordWrap(true);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this, Qt::Vertical);
    // A double-clicked line accepts the dialog, as 确定 does.
    connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(FList, &QListWidget::currentRowChanged, this, &TQtSelectivePasteDialog::ShowResult);
    connect(FTranspose, &QCheckBox::toggled, this, &TQtSelectivePasteDialog::ShowResult);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("来源:"), this), 0, 0);
    grid->addWidget(source, 0, 1);
    grid->addWidget(how, 1, 1);
    auto* radios = new QVBoxLayout;
    radios->addWidget(paste);
    radios->addWidget(FLink);
    radios->addStretch();
    grid->addLayout(radios, 2, 0);
    grid->addWidget(FList, 2, 1);
    grid->addWidget(FTranspose, 3, 1);
    // The button box spans rows 0 to 3 of the third column, aligned to the top.
    grid->addWidget(buttons, 0, 2, 4, 1, Qt::AlignTop);

    auto* result = new QHBoxLayout;
    result->addWidget(image, 0, Qt::AlignTop);
    result->addWidget(FResult, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(bevel);
    layout->addWidget(new QLabel(QStringLiteral("结果"), this));
    layout->addLayout(result);
    // Fills the result label for the starting line before anything changes.
    ShowResult();
    FList->setFocus();
}

void TQtSelectivePasteDialog::ShowResult()
{
    // Besides updating the label, this is the only place the widgets' state is written into the
    // controller.
    FDialog.ItemIndex = FList->currentRow();
    FDialog.Transpose = FTranspose->isChecked();
    FResult->setText(ToQString(FDialog.ResultText()));
}

void TQtSelectivePasteDialog::accept()
{
    // Writing once more here leaves the controller with exactly what the dialog shows, even when
    // no change signal fired.
    ShowResult();
    QDialog::accept();
}
