/*
 * Builds and refreshes the fill, protection and other tabs. Each follows the dialog's cycle: a
 * widget signal runs the controller change through UserChange, and the matching Refresh writes the
 * controller's state back. The other tab keeps its four edits in FOtherEdits, indexed by field.
 * RefreshOtherPage and the dialog's accept read them back by casting.
 */
#include "app/qt/GridStyleDialog.h"

#include "app/GdGridStyleDialog.h"
#include "app/qt/GridStyleWidgets.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPalette.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QWidget* TQtGridStyleDialog::BuildFillPage()
{
    auto* page = new QWidget(this);
    // The host draws the member FFillBox; the dialog's destructor deletes it before that member is
    // destroyed.
    auto* host = new TGdQtControlHost(FFillBox, page);
    host->setObjectName(QStringLiteral("colorBoxBgColor"));
    host->setFixedSize(TGdColorBox::DefaultWidth, TGdColorBox::DefaultHeight);
    FFillPreview = new QWidget(page);
    FFillPreview->setObjectName(QStringLiteral("pbPreColor"));
    FFillPreview->setFixedSize(120, 60);
    FFillPreview->setAutoFillBackground(true);
    // The colour box reports a pick through OnClick rather than a Qt signal. RefreshFillPage calls
    // SelectColor inside the update bracket, so anything it triggers there is dropped.
    FFillBox.OnClick = [this](TGdColorBox& box) { UserChange(spFill, [&] { FDialog.Fill.Choose(box.SelectedColor()); }); };
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(host, 0, Qt::AlignTop);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(QStringLiteral("示例"), page));
    previewColumn->addWidget(FFillPreview);
    previewColumn->addStretch();
    layout->addLayout(previewColumn);
    layout->addStretch();
    return page;
}

void TQtGridStyleDialog::RefreshFillPage()
{
    const TColor color = FDialog.Fill.Color();
    FFillBox.SelectColor(color);
    // With clNone there is no colour to show, so the preview is hidden.
    FFillPreview->setVisible(color != clNone);
    QPalette palette = FFillPreview->palette();
    // Because BuildFillPage turned on autoFillBackground, the Window role fills the swatch.
    palette.setColor(QPalette::Window, ToQColor(ColorToRGB(color, TQtPalette())));
    FFillPreview->setPalette(palette);
}

QWidget* TQtGridStyleDialog::BuildProtectionPage()
{
    auto* page = new QWidget(this);
    FLocked = new QCheckBox(QStringLiteral("锁定"), page);
    FLocked->setObjectName(QStringLiteral("chkPtLockCell"));
    FHidden = new QCheckBox(QStringLiteral("隐藏"), page);
    FHidden->setObjectName(QStringLiteral("chkPtHideCell"));
    auto* note = new QLabel(QStringLiteral("只有在工作表受保护时，锁定单元格或隐藏公式才有效。"), page);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(FLocked);
    layout->addWidget(FHidden);
    layout->addWidget(note);
    layout->addStretch();
    TGdProtectionPage& protection = FDialog.Protection;
    // clicked fires only for user clicks, so ShowCheck in the refresh does not loop back.
    connect(FLocked, &QCheckBox::clicked, this, [this, &protection] { UserChange(spProtection, [&] { protection.Locked.Click(); }); });
    connect(FHidden, &QCheckBox::clicked, this, [this, &protection] { UserChange(spProtection, [&] { protection.Hidden.Click(); }); });
    return page;
}

void TQtGridStyleDialog::RefreshProtectionPage()
{
    ShowCheck(*FLocked, FDialog.Protection.Locked.State);
    ShowCheck(*FHidden, FDialog.Protection.Hidden.State);
}

QWidget* TQtGridStyleDialog::BuildOtherPage()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("单元格"), page);
    auto* form = new QFormLayout(group);
    auto* name = new QLineEdit(group);
    name->setObjectName(QStringLiteral("edtCellName"));
    // textEdited fires only for typing. The memos below use textChanged, which also fires on
    // setPlainText and relies on the FUpdate guard.
    connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
        UserChange(spOther, [&] { FDialog.Other.Edit(TGdOtherPage::ofName, ToWideString(text)); });
    });
    form->addRow(QStringLiteral("名称:"), name);
    // FOtherEdits holds a line edit and plain text edits under one QWidget type, indexed by field.
    FOtherEdits[TGdOtherPage::ofName] = name;
    const struct {
        TGdOtherPage::TField Field;
        const char* Name;
        QString Caption;
    } memos[] = {
        {TGdOtherPage::ofPostil, "mmoCellPostil", QStringLiteral("批注:")},
        {TGdOtherPage::ofNote, "mmoCellNote", QStringLiteral("扩展信息:")},
        {TGdOtherPage::ofHint, "mmoCellHint", QStringLiteral("浮动提示:")},
    };
    for (const auto& memo : memos) {
        auto* edit = new QPlainTextEdit(group);
        edit->setObjectName(QString::fromLatin1(memo.Name));
        // edit and field are copied into the connection because the memos array goes out of scope
        // when this function returns.
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, field = memo.Field] {
            UserChange(spOther, [&] { FDialog.Other.Edit(field, ToWideString(edit->toPlainText())); });
        });
        form->addRow(memo.Caption, edit);
        FOtherEdits[memo.Field] = edit;
    }
    (new QVBoxLayout(page))->addWidget(group);
    return page;
}

void TQtGridStyleDialog::RefreshOtherPage()
{
    const TGdOtherPage& other = FDialog.Other;
    // The static_cast relies on BuildOtherPage having put a QLineEdit in the name slot and plain
    // text edits in the others.
    auto* name = static_cast<QLineEdit*>(FOtherEdits[TGdOtherPage::ofName]);
    // Text is set only on a difference, which keeps the cursor in place during typing; for the
    // memos it also avoids an extra textChanged.
    if (name->text() != ToQString(other.Text(TGdOtherPage::ofName))) name->setText(ToQString(other.Text(TGdOtherPage::ofName)));
    for (const TGdOtherPage::TField field : {TGdOtherPage::ofPostil, TGdOtherPage::ofNote, TGdOtherPage::ofHint}) {
        auto* memo = static_cast<QPlainTextEdit*>(FOtherEdits[field]);
        if (memo->toPlainText() != ToQString(other.Text(field))) memo->setPlainText(ToQString(other.Text(field)));
    }
}
