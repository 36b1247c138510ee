/*
 * Qt front end for the insert rows or columns controller. The constructor copies the controller's
 * CountText and InsertBefore into a line edit and two radio buttons. Spin and accept first write
 * the widget values back into the controller, then call it. Spin shows the resulting count, and
 * accept closes only when Ok reports success.
 */
#include "app/qt/InsertRowColDialog.h"

#include "app/InsertRowColDialog.h"
#include "app/qt/CountEditFilter.h"
#include "app/qt/DialogButtons.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TQtInsertRowColDialog::TQtInsertRowColDialog(TGdInsertRowColDialog& Dialog, QWidget* Parent) : QDialog(Parent), FDialog(Dialog)
{
    setWindowTitle(ToQString(Dialog.Caption()));
    FCount = new QLineEdit(ToQString(Dialog.CountText), this);
    FCount->installEventFilter(new TCountEditFilter(FCount));
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // Holding an arrow repeats clicked, and each repeat is a separate Spin step.
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    connect(up, &QToolButton::clicked, this, [this] { Spin(true); });
    connect(down, &QToolButton::clicked, this, [this] { Spin(false); });
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    spin->addWidget(up);
    spin->addWidget(down);
    auto* count = new QHBoxLayout;
    count->addWidget(FCount);
    count->addLayout(spin);

    FBefore = new QRadioButton(ToQString(Dialog.BeforeCaption()), this);
    FAfter = new QRadioButton(ToQString(Dialog.AfterCaption()), this);
    (Dialog.InsertBefore ? FBefore : FAfter)->setChecked(true);
    auto* sides = new QHBoxLayout;
    sides->addWidget(FBefore);
    sides->addWidget(FAfter);

    QDialogButtonBox* buttons = MakeOkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(Dialog.Prompt()), this));
    layout->addLayout(count);
    layout->addLayout(sides);
    layout->addWidget(buttons);
    // With the count focused and selected, typing replaces it at once.
    FCount->setFocus();
    FCount->selectAll();
}

void TQtInsertRowColDialog::Spin(bool Up)
{
    // A hand-typed count is stored first, so the step starts from it rather than from the last
    // value the controller held.
    FDialog.CountText = ToWideString(FCount->text());
    FDialog.Spin(Up);
    FCount->setText(ToQString(FDialog.CountText));
}

void TQtInsertRowColDialog::accept()
{
    FDialog.CountText = ToWideString(FCount->text());
    FDialog.InsertBefore = FBefore->isChecked();
    // When Ok refuses the input, the dialog stays open and the count is selected again for
    // correction.
    if (FDialog.Ok()) {
        QDialog::accept();
        return;
    }
    FCount->setFocus();
    FCount->selectAll();
}
