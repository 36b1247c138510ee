/*
 * Builds the print preview window from a TVelaPreviewForm: the form lays out the tool bar and
 * supplies every text, value and enabled state, while the window makes the widgets and forwards
 * clicks, keys and edits to the form. Whenever the form fires OnChanged the window reshows its
 * state, and the form closes the window through OnClose. Run sizes and shows the window, opens the
 * form and only then enters the modal loop. RunQtPreview builds a form and a window on the stack
 * for a single run.
 */
#include "app/qt/PreviewWindow.h"

#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Page edit keys: digits, backspace and Return; Escape goes to the window.
class TPageKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press: the listed keys reach the edit, and any other key
    // reaches it only when its text starts with a digit, so keys with no text, such as Up or Home,
    // are dropped.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
        const auto* key = static_cast<QKeyEvent*>(Event);
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right: return false;
        default: break;
        }
        const QString text = key->text();
        return text.isEmpty() || !text.at(0).isDigit();
    }
};

// Any control not listed here maps to pbClose.
TGdPrintPreviewButton ButtonOf(TVelaPreviewControl Control)
{
    switch (Control) {
    case TVelaPreviewControl::pcNextPage: return pbNextPage;
    case TVelaPreviewControl::pcPrevPage: return pbPrevPage;
    case TVelaPreviewControl::pcShowZoom: return pbShowZoom;
    case TVelaPreviewControl::pcShowMargin: return pbShowMargin;
    case TVelaPreviewControl::pcPageSetup: return pbPageSetup;
    case TVelaPreviewControl::pcPrint: return pbPrint;
    case TVelaPreviewControl::pcExportExcel: return pbExportExcel;
    default: return pbClose;
    }
}

} // namespace

TQtPreviewWindow::TQtPreviewWindow(TVelaPreviewForm& Form, QWidget* Parent) : QDialog(Parent), FForm(Form)
{
    setWindowTitle(QStringLiteral("打印预览"));
    setModal(true);
    FToolBar = new QWidget(this);
    // This first layout, with every width 0, is only used to list the controls to make; their
    // positions come later from LayOutToolBar.
    for (const TVelaPreviewForm::TToolItem& item : FForm.LayoutToolbar([](TVelaPreviewControl) { return 0; }))
        FControls[item.Control] = MakeControl(item.Control, item.Caption, FToolBar);
    FPanelHost = new TGdQtControlHost(FForm.Panel(), this);
    FPanelHost->setFocusPolicy(Qt::StrongFocus);
    FStatus = new QStatusBar(this);
    FStatus->setSizeGripEnabled(false);
    // Each status panel gets the fixed width the form gives for its index.
    for (std::size_t i = 0; i < FStatusPanels.size(); ++i) {
        FStatusPanels[i] = new QLabel(FStatus);
        FStatusPanels[i]->setFixedWidth(TVelaPreviewForm::StatusPanelWidths[i]);
        FStatus->addWidget(FStatusPanels[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FToolBar);
    layout->addWidget(FPanelHost, 1);
    layout->addWidget(FStatus);
    LayOutToolBar();
    // Both callbacks capture this and are cleared in the destructor, so the form keeps no pointer
    // to a destroyed window.
    FForm.OnChanged = [this] { ShowState(); };
    FForm.OnClose = [this](bool Ok) { done(Ok ? QDialog::Accepted : QDialog::Rejected); };
    // The page panel takes every key it is sent: Escape is caught before it, as the other
    // controls pass it on to the dialog.
    FPanelHost->installEventFilter(this);
}

TQtPreviewWindow::~TQtPreviewWindow()
{
    FForm.OnChanged = nullptr;
    FForm.OnClose = nullptr;
}

// The page and zoom edits and the zoom spin are stored in their fields for ShowState, labels get
// the caption, and every other control becomes a button.
QWidget* TQtPreviewWindow::MakeControl(TVelaPreviewControl Control, const WideString& Caption, QWidget* Bar)
{
    switch (Control) {
    case TVelaPreviewControl::pcPageLabel:
    case TVelaPreviewControl::pcPageSuffix:
    case TVelaPreviewControl::pcZoomLabel: return new QLabel(ToQString(Caption), Bar);
    case TVelaPreviewControl::pcPageEdit:
        FPageEdit = new QLineEdit(Bar);
        FPageEdit->setFixedWidth(40);
        FPageEdit->installEventFilter(new TPageKeyFilter(FPageEdit));
        // The page number goes to the form only on Return.
        connect(FPageEdit, &QLineEdit::returnPressed, this, [this] { FForm.PageEntered(ToWideString(FPageEdit->text())); });
        return FPageEdit;
    case TVelaPreviewControl::pcZoomEdit:
        FZoomEdit = new QLineEdit(Bar);
        FZoomEdit->setFixedWidth(50);
        // textEdited fires only for user edits, not for setText in ShowState, so the form sees
        // only what the user typed.
        connect(FZoomEdit, &QLineEdit::textEdited, this, [this](const QString& Text) { FForm.ZoomTextEdited(ToWideString(Text)); });
        return FZoomEdit;
    case TVelaPreviewControl::pcZoomSpin:
        FZoomSpin = new QSpinBox(Bar);
        FZoomSpin->setRange(TVelaPreviewForm::ZoomSpinMin, TVelaPreviewForm::ZoomSpinMax);
        FZoomSpin->setSingleStep(TVelaPreviewForm::ZoomSpinStep);
        FZoomSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        FZoomSpin->setFixedWidth(20);
        // A value that already equals the form's is not sent back to it.
        connect(FZoomSpin, &QSpinBox::valueChanged, this, [this](int Value) {
            if (Value != FForm.ZoomSpinValue()) FForm.ZoomSpinChanged(Value);
        });
        return FZoomSpin;
    default: {
        auto* button = new QPushButton(ToQString(Caption), Bar);
        // Buttons take no focus, so a click leaves focus in the panel or an edit.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, Control] { FForm.Click(ButtonOf(Control)); });
        return button;
    }
    }
}

bool TQtPreviewWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // Escape in the panel host is turned into reject, which leaves the closing to the form.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// The window does not close itself here; the form decides and closes it through OnClose.
void TQtPreviewWindow::reject() { FForm.Escape(); }

QWidget* TQtPreviewWindow::ToolControl(TVelaPreviewControl Control) const { return FControls.at(Control); }

// The bar height is the tallest size hint; fixed-width controls keep their width and the others
// use their size hint width. The second LayoutToolbar call gives each control's X, and every
// control sits 2 pixels down, so a tallest hint of 24 gives a bar 28 high.
void TQtPreviewWindow::LayOutToolBar()
{
    int height = 0;
    for (const auto& [control, widget] : FControls) height = std::max(height, widget->sizeHint().height());
    const auto width = [this](TVelaPreviewControl Control) {
        QWidget* widget = FControls.at(Control);
        return widget->minimumWidth() == widget->maximumWidth() ? widget->width() : widget->sizeHint().width();
    };
    for (const TVelaPreviewForm::TToolItem& item : FForm.LayoutToolbar(width)) {
        QWidget* widget = FControls.at(item.Control);
        widget->setVisible(item.Visible);
        if (!item.Visible) continue;
        widget->resize(width(item.Control), height);
        widget->move(item.X, 2);
    }
    FToolBar->setFixedHeight(height + 4);
    FStatus->setVisible(FForm.StatusBarVisible());
}

void TQtPreviewWindow::ShowState()
{
    FStatusPanels[0]->setText(ToQString(FForm.PageStatusText()));
    FStatusPanels[1]->setText(ToQString(FForm.ElapsedText()));
    FControls.at(TVelaPreviewControl::pcPrevPage)->setEnabled(FForm.PrevEnabled());
    FControls.at(TVelaPreviewControl::pcNextPage)->setEnabled(FForm.NextEnabled());
    // The page edit is always overwritten, but the zoom edit only when its text differs, so typing
    // in it is not disturbed.
    FPageEdit->setText(ToQString(FForm.PageEditText()));
    if (FZoomEdit->text() != ToQString(FForm.ZoomEditText())) FZoomEdit->setText(ToQString(FForm.ZoomEditText()));
    // Signals are blocked so that setting the spin does not call ZoomSpinChanged back.
    const QSignalBlocker block(FZoomSpin);
    FZoomSpin->setValue(FForm.ZoomSpinValue());
}

int TQtPreviewWindow::Run()
{
    // The window is sized to the screen before it is shown, so the form opens at that size.
    if (const QScreen* screen = QApplication::primaryScreen()) resize(screen->availableSize());
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    FForm.Open();
    FPanelHost->setFocus();
    return exec();
}

void RunQtPreview(TVelaGridPrinter& Printer, IGdPrompts& Prompts, const TVelaSheetServices& Services, QWidget* Parent)
{
    TVelaPreviewForm form(Printer, Prompts, Services);
    TQtPreviewWindow window(form, Parent);
    window.Run();
}
