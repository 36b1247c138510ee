/*
 * Builds the formula bar as one horizontal row: name box, cancel, OK and formula buttons, then the
 * formula edit stretching over the rest. Each user action goes straight to the cell form. The bar
 * keeps no state of its own beyond its widgets, and Refresh copies the form's state back into
 * them. Commits and cancels end in Done, which hands the focus back through OnDone, and an event
 * filter reports the formula edit's focus changes and keys to the form.
 */
#include "app/qt/VelaFormulaBar.h"

#include "app/VelaCellForm.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int BarHeight = 26;
constexpr int NameBoxWidth = 132;
constexpr int ButtonSize = 21;

enum class TGlyph { Cancel, Ok, Formula };

// The buttons' glyphs: a red cross, a green tick and "fx".
QIcon Glyph(TGlyph Kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (Kind) {
    case TGlyph::Cancel:
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
        break;
    case TGlyph::Ok:
        painter.setPen(QPen(QColor(0x20, 0x90, 0x20), 2));
        painter.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 12), QPoint(13, 3)}));
        break;
    case TGlyph::Formula: {
        QFont font = painter.font();
        font.setItalic(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("fx"));
        break;
    }
    }
    return QIcon(pixmap);
}

} // namespace

TVelaFormulaBar::TVelaFormulaBar(TVelaCellForm& Form, QWidget* Parent) : QWidget(Parent), FForm(Form)
{
    setFixedHeight(BarHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);

    FNameBox = new QComboBox(this);
    FNameBox->setEditable(true);
    FNameBox->setInsertPolicy(QComboBox::NoInsert);
    FNameBox->setFixedWidth(NameBoxWidth);
    FNameBox->setToolTip(QStringLiteral("名称框"));
    layout->addWidget(FNameBox);
    // Typed text stays until Return enters it or the box is left; then the address shows again.
    connect(FNameBox->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        FNameBox->lineEdit()->setModified(false);
        FForm.NameBoxEntered(ToWideString(FNameBox->currentText()));
        Done();
    });
    // This also fires when the box loses focus, so text typed but never entered is dropped and the
    // address shows again.
    connect(FNameBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        FNameBox->lineEdit()->setModified(false);
        Refresh();
    });

    // AddButton appends to the layout, so the buttons follow the name box in this order and come
    // before the edit added below.
    FCancelButton = AddButton(Glyph(TGlyph::Cancel), QStringLiteral("取消"));
    FOkButton = AddButton(Glyph(TGlyph::Ok), QStringLiteral("输入"));
    FFormulaButton = AddButton(Glyph(TGlyph::Formula), QStringLiteral("插入公式"));
    connect(FCancelButton, &QToolButton::clicked, this, [this] {
        FForm.FormulaCancel();
        Done();
    });
    connect(FOkButton, &QToolButton::clicked, this, [this] {
        FForm.FormulaOk();
        Done();
    });
    // Starts a formula: the edit takes the focus, with "=" when the cell is empty.
    connect(FFormulaButton, &QToolButton::clicked, this, [this] {
        // The edit is created further down, but this only runs on a click, after construction.
        // setText does not emit textEdited, so the "=" is passed to the form by hand.
        FFormulaEdit->setFocus();
        if (FFormulaEdit->text().isEmpty()) {
            FFormulaEdit->setText(QStringLiteral("="));
            KeepingFocus([this] { FForm.FormulaTextEdited(u"="); });
        }
    });

    FFormulaEdit = new QLineEdit(this);
    FFormulaEdit->setToolTip(QStringLiteral("编辑框"));
    // The filter sees the edit's events before the edit does, which lets Return and Escape reach
    // the form instead of the line edit.
    FFormulaEdit->installEventFilter(this);
    layout->addWidget(FFormulaEdit, 1);
    // textEdited fires only for the user's typing and not for Refresh's setText, so showing the
    // form's text never feeds back into it.
    connect(FFormulaEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { KeepingFocus([this, &text] { FForm.FormulaTextEdited(ToWideString(text)); }); });
    Refresh();
}

QToolButton* TVelaFormulaBar::AddButton(const QIcon& Icon, const QString& Hint)
{
    auto* button = new QToolButton(this);
    button->setIcon(Icon);
    button->setToolTip(Hint);
    button->setFixedSize(ButtonSize, ButtonSize);
    button->setAutoRaise(true);
    layout()->addWidget(button);
    return button;
}

void TVelaFormulaBar::KeepingFocus(const std::function<void()>& Edit)
{
    // Focus is put back only when the edit had it before and lost it during Edit; otherwise it
    // stays where it went.
    const bool focused = FFormulaEdit->hasFocus();
    Edit();
    if (focused && !FFormulaEdit->hasFocus()) FFormulaEdit->setFocus(Qt::OtherFocusReason);
}

void TVelaFormulaBar::Done()
{
    // OnDone may be unset, and then nothing happens.
    if (OnDone) OnDone();
}

bool TVelaFormulaBar::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only the formula edit is filtered; events of any other watched object pass on unchanged.
    if (Watched != FFormulaEdit) return QWidget::eventFilter(Watched, Event);
    switch (Event->type()) {
    // Entering the edit may itself open the cell editor, hence KeepingFocus; leaving needs no
    // guard.
    case QEvent::FocusIn: KeepingFocus([this] { FForm.FormulaEditFocused(true); }); break;
    case QEvent::FocusOut: FForm.FormulaEditFocused(false); break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(Event);
        // Key_Enter is the keypad key. Returning true consumes the key, so the line edit never
        // handles it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FForm.FormulaReturn(QtShiftState(key->modifiers()));
            Done();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            FForm.FormulaCancel();
            Done();
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TVelaFormulaBar::Refresh()
{
    const bool open = FForm.IsWorkbookOpen();
    const bool editing = FForm.IsFormulaEditing();
    // Without a workbook the whole bar is disabled; OK and cancel work only while editing, and the
    // name box only while not.
    setEnabled(open);
    FOkButton->setEnabled(open && editing);
    FCancelButton->setEnabled(open && editing);
    FNameBox->setEnabled(open && !editing);
    const QString name = ToQString(FForm.NameBoxText());
    // Name box text that was typed but not entered is kept, while the formula edit is overwritten
    // whenever it differs.
    if (!FNameBox->lineEdit()->isModified() && FNameBox->currentText() != name) FNameBox->setEditText(name);
    const QString formula = ToQString(FForm.FormulaText());
    if (FFormulaEdit->text() != formula) FFormulaEdit->setText(formula);
}
