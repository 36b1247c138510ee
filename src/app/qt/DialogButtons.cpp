/*
 * Builds the shared OK/Cancel button box as a child of the dialog. OK is the default button, and
 * the box's accepted and rejected signals are wired to the dialog's accept and reject.
 */
#include "app/qt/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* MakeOkCancelButtons(QDialog& Dialog, Qt::Orientation Orientation)
{
    auto* buttons = new QDialogButtonBox(Orientation, &Dialog);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    return buttons;
}
