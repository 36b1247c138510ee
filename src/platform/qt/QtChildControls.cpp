/*
 * Wraps Qt widgets as the program's child-control interfaces: a plain text edit, an editable combo
 * box, a list widget, a nested control host and a scroll bar. TGdQtChild holds each widget, places
 * it in the host's client coordinates and forwards visibility, focus, font and colour to it. Keys
 * and focus loss reach the control's handlers through a TInputWatcher event filter before the
 * widget sees them. Widget signals are relayed to OnChange, OnSelect, OnItemClick and OnScroll.
 * The pop-up list and pop-up windows become borderless top-level windows, each with a shadow and a
 * watcher that raises OnCancel.
 */
#include "platform/qt/QtChildControls.h"

#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtScrollBars.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <type_traits>

namespace {

// Gives a child control's key handlers the first look at its widget's keys, as the platform's
// controls offer them to their owner: a handler that sets the key (or character) to 0 consumes
// it, and one that changes a character has the changed one typed.
class TInputWatcher final : public QObject {
public:
    // singleLine makes the watcher swallow Return and Enter, so a one-line control never takes a
    // line break.
    TInputWatcher(IGdChildControl& control, bool singleLine) : FControl(control), FSingleLine(singleLine) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning true stops the event before the widget gets it; returning false lets it
        // through.
        switch (event->type()) {
        case QEvent::KeyPress: return KeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            TVirtualKey key = QtKeyToVirtualKey(keyEvent->key(), keyEvent->modifiers());
            // OnKeyUp may zero the key, and only then is the release consumed.
            if (key == 0 || !FControl.OnKeyUp) return false;
            FControl.OnKeyUp(key, QtShiftState(keyEvent->modifiers()));
            return key == 0;
        }
        case QEvent::FocusOut:
            if (FControl.OnExit) FControl.OnExit();
            return false;
        default: return false;
        }
    }

private:
    bool KeyPress(QKeyEvent* event)
    {
        TVirtualKey key = QtKeyToVirtualKey(event->key(), event->modifiers());
        if (key != 0 && FControl.OnKeyDown) {
            FControl.OnKeyDown(key, QtShiftState(event->modifiers()));
            // A key that OnKeyDown zeroes is consumed, and nothing is typed.
            if (key == 0) return true;
        }
        if (FSingleLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) return true;
        if (!FControl.OnKeyPress) return false;
        const std::u16string typed = QtKeyCharacters(event->key(), event->modifiers(), ToWideString(event->text()));
        if (typed.empty()) return false;
        std::u16string replaced;
        // Each character goes to OnKeyPress separately. Zeroed characters are dropped, and changed
        // ones are kept as changed.
        for (char16_t c : typed) {
            FControl.OnKeyPress(c);
            if (c != 0) replaced.push_back(c);
        }
        auto* text = dynamic_cast<IGdTextControl*>(&FControl);
        // Only the first character decides whether the result counts as printable; control
        // characters are below 32.
        const bool printable = !replaced.empty() && replaced[0] >= 32;
        // Left alone and nobody waits for the characters: the widget types them itself.
        if (replaced == typed && (text == nullptr || !text->OnChar || !printable)) return false;
        // Consumed or changed, or watched: type what the handler left, if anything printable,
        // then tell the character handlers.
        if (text != nullptr && printable) {
            // For example, if a handler turns a typed a into A, this inserts A and calls OnChar
            // with A, and the widget never sees the a. A zeroed character leaves nothing
            // printable, so the key is swallowed untyped.
            text->InsertText(replaced);
            for (char16_t c : replaced)
                if (text->OnChar) text->OnChar(c);
        }
        // For a control that is not a text control, a consumed or changed character also ends
        // here, swallowed without typing.
        return true;
    }

    IGdChildControl& FControl;
    bool FSingleLine;
};

// Qt's position and size become exclusive edges.
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Children of a control host are placed in its client coordinates, inside its frame; pop-ups in
// screen coordinates.
QPoint HostClientOrigin(const QWidget& widget)
{
    const auto* host = qobject_cast<const TGdQtControlHost*>(widget.parentWidget());
    // A parent that is not a control host gives no offset.
    return host != nullptr ? host->ClientOrigin() : QPoint();
}

Qt::Alignment ToQtAlignment(TGdTextAlign alignment)
{
    switch (alignment) {
    case TGdTextAlign::taCenter: return Qt::AlignHCenter;
    case TGdTextAlign::taRight: return Qt::AlignRight;
    case TGdTextAlign::taLeft: break;
    }
    // Left, and any other value, aligns left.
    return Qt::AlignLeft;
}

// Watches the whole application while a pop-up shows: a press outside it or the loss of the
// application's activation raises the pop-up's OnCancel.
class TPopupCancelWatcher final : public QObject {
public:
    TPopupCancelWatcher(QWidget* popup, IGdChildControl& control) : QObject(popup), FPopup(popup), FControl(control)
    {
        // Filtering the application object lets this watcher see events for every object in the
        // application.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Nothing is done while the pop-up is hidden or no one handles OnCancel.
        if (!FPopup->isVisible() || !FControl.OnCancel) return false;
        if (event->type() == QEvent::ApplicationDeactivate) {
            FControl.OnCancel();
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress) {
            const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // The pop-up is top-level, so its geometry and the press's global position are both in
            // screen coordinates. Presses inside it are ignored, and no event is ever consumed.
            if (!FPopup->geometry().contains(global)) FControl.OnCancel();
        }
        return false;
    }

private:
    QWidget* FPopup;
    IGdChildControl& FControl;
};

// A translucent shadow 4 pixels below and right of a pop-up: a window of its own under the
// pop-up, following it as it shows, moves, resizes and hides. Owned by the pop-up.
class TPopupShadow final : public QWidget {
public:
    static constexpr int Offset = 4;

    // The tool-tip flag gives the shadow a window of its own, although the pop-up is its parent.
    // It neither takes activation nor catches the mouse.
    explicit TPopupShadow(QWidget* popup) : QWidget(popup, Qt::ToolTip | Qt::FramelessWindowHint), FPopup(popup)
    {
        setObjectName(QStringLiteral("popupShadow"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            // The shadow copies the pop-up's geometry shifted by Offset. When it first shows, the
            // pop-up is raised again so the shadow stays beneath it.
            setGeometry(FPopup->geometry().translated(Offset, Offset));
            if (FPopup->isVisible() && !isVisible()) {
                show();
                FPopup->raise();
            }
            break;
        case QEvent::Hide: hide(); break;
        default: break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Paints black at alpha 64 over the whole window. The pop-up covers most of it, leaving a
        // rim on the right and bottom.
        painter.fillRect(rect(), QColor(0, 0, 0, 64));
    }

private:
    QWidget* FPopup;
};

// The edit box keeps 2 pixels free left and right of its text; its context menu stays the
// toolkit's standard one.
class TMarginEdit final : public QPlainTextEdit {
public:
    explicit TMarginEdit(QWidget* parent) : QPlainTextEdit(parent) { setViewportMargins(2, 0, 2, 0); }
};

// Pop-ups belong to the host's window but are top-level: borderless, above everything, never
// activated.
void MakePopup(QWidget* widget, IGdChildControl& control)
{
    // Tool-tip windows are top-level and stay on top. Both helpers below are parented to the
    // widget, so they are deleted with it.
    widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    new TPopupCancelWatcher(widget, control); // owned by the widget
    new TPopupShadow(widget);                 // owned by the widget
}

} // namespace

template <typename Interface>
TGdQtChild<Interface>::~TGdQtChild()
{
    // Nothing the widget does while it goes may reach this half-destroyed object.
    FWatcher.reset();
    // Hiding may send FocusOut, and the widget's signals lead to lambdas that capture this; the
    // watcher is already gone, and disconnecting stops the signals. If FWidget holds null, the
    // delete below does nothing.
    if (FWidget) {
        FWidget->hide();
        QObject::disconnect(FWidget, nullptr, nullptr, nullptr);
    }
    delete FWidget.data();
}

template <typename Interface>
void TGdQtChild<Interface>::WatchInput(QWidget* target, bool singleLine)
{
    // Replacing the unique pointer deletes any earlier watcher, so SetMultiLine can watch again
    // with a new singleLine setting.
    FWatcher = std::make_unique<TInputWatcher>(*this, singleLine);
    target->installEventFilter(FWatcher.get());
}

template <typename Interface>
void TGdQtChild<Interface>::SetBounds(const TRect& bounds)
{
    if (!FWidget) return;
    const QPoint origin = HostClientOrigin(*FWidget);
    // Bounds are in the host's client coordinates. A client origin of (2, 2) and bounds {10, 10,
    // 50, 30} give the geometry (12, 12, 40, 20), and GetBounds undoes the shift.
    FWidget->setGeometry(bounds.Left + origin.x(), bounds.Top + origin.y(), bounds.Width(), bounds.Height());
}

template <typename Interface>
TRect TGdQtChild<Interface>::GetBounds() const
{
    return FWidget ? FromQRect(FWidget->geometry().translated(-HostClientOrigin(*FWidget))) : TRect{};
}

template <typename Interface>
void TGdQtChild<Interface>::SetVisible(bool visible)
{
    if (FWidget) FWidget->setVisible(visible);
}

template <typename Interface>
bool TGdQtChild<Interface>::IsVisible() const
{
    return FWidget && FWidget->isVisible();
}

template <typename Interface>
void TGdQtChild<Interface>::SetFocus()
{
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

template <typename Interface>
bool TGdQtChild<Interface>::Focused() const
{
    return FWidget && FWidget->hasFocus();
}

template <typename Interface>
void TGdQtChild<Interface>::SetFont(const TGdFont& font)
{
    if (!FWidget) return;
    FWidget->setFont(ToQFont(font));
    QPalette palette = FWidget->palette();
    // The font's colour becomes the Text role, resolved against a fresh TQtPalette of system
    // colours, not a canvas's palette.
    palette.setColor(QPalette::Text, ToQColor(ColorToRGB(font.GetColor(), TQtPalette())));
    FWidget->setPalette(palette);
}

template <typename Interface>
void TGdQtChild<Interface>::SetColor(TColor color)
{
    if (!FWidget) return;
    QPalette palette = FWidget->palette();
    // The Base role is the background that editing widgets fill behind their text.
    palette.setColor(QPalette::Base, ToQColor(ColorToRGB(color, TQtPalette())));
    FWidget->setPalette(palette);
}

// The member templates are defined only in this file, so these are the interfaces TGdQtChild can
// be used with.
template class TGdQtChild<IGdTextControl>;
template class TGdQtChild<IGdComboControl>;
template class TGdQtChild<IGdListControl>;
template class TGdQtChild<IGdPopupWindow>;
template class TGdQtChild<IGdChildWindow>;
template class TGdQtChild<IGdScrollBarControl>;

// ---- edit

TGdQtEdit::TGdQtEdit(TGdQtControlHost* host, bool multiLine) : TGdQtChild(new TMarginEdit(host)), FMultiLine(false)
{
    QPlainTextEdit* edit = Edit();
    // The edit starts hidden and frameless with no document margin, so text begins at the margins
    // TMarginEdit sets. Tab moves focus instead of inserting a tab.
    edit->hide();
    edit->setFrameShape(QFrame::NoFrame);
    edit->setTabChangesFocus(true);
    edit->document()->setDocumentMargin(0);
    // The edit is the connection's context, so the lambda is dropped along with the widget.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        if (OnChange) OnChange();
    });
    // FMultiLine starts false; SetMultiLine sets it and installs the input watcher.
    SetMultiLine(multiLine);
}

QPlainTextEdit* TGdQtEdit::Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }

WideString TGdQtEdit::GetText() const { return Edit() != nullptr ? ToWideString(Edit()->toPlainText()) : WideString(); }

void TGdQtEdit::SetText(const WideString& text)
{
    if (Edit() == nullptr) return;
    Edit()->setPlainText(ToQString(text));
    // setPlainText raises textChanged, and so OnChange. The caret is then placed after the last
    // character.
    Edit()->moveCursor(QTextCursor::End);
}

void TGdQtEdit::SetSelection(int start, int length)
{
    if (Edit() == nullptr) return;
    QTextCursor cursor = Edit()->textCursor();
    const int size = static_cast<int>(Edit()->toPlainText().size());
    // Start and end are clamped into the text. With 5 characters, start 3 and length 10 select 3
    // to 5; a negative length selects nothing.
    const int from = std::clamp(start, 0, size);
    cursor.setPosition(from);
    cursor.setPosition(std::clamp(from + length, from, size), QTextCursor::KeepAnchor);
    Edit()->setTextCursor(cursor);
}

int TGdQtEdit::GetSelStart() const { return Edit() != nullptr ? Edit()->textCursor().selectionStart() : 0; }

int TGdQtEdit::GetSelLength() const
{
    if (Edit() == nullptr) return 0;
    const QTextCursor cursor = Edit()->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TGdQtEdit::SetMultiLine(bool multiLine)
{
    if (Edit() == nullptr) return;
    FMultiLine = multiLine;
    // Multi-line text wraps at the widget's width. Scroll bars never show in either mode.
    Edit()->setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    WatchInput(Edit(), !multiLine);
}

void TGdQtEdit::SetAlignment(TGdTextAlign alignment)
{
    if (Edit() == nullptr) return;
    QTextOption option = Edit()->document()->defaultTextOption();
    option.setAlignment(ToQtAlignment(alignment));
    Edit()->document()->setDefaultTextOption(option);
}

void TGdQtEdit::InsertText(const WideString& text)
{
    if (Edit() != nullptr) Edit()->insertPlainText(ToQString(text));
}

// The caret can move up (down) a shown line, wrapped lines included, unless it is on the first
// (last) one.
bool TGdQtEdit::CaretOnFirstLine() const
{
    if (Edit() == nullptr) return true;
    QTextCursor probe = Edit()->textCursor();
    // movePosition fails when there is no shown line to move to, and that failure is the answer.
    // The probe is a copy, so the real caret stays put. Without a widget, both tests report true.
    return !probe.movePosition(QTextCursor::Up);
}

bool TGdQtEdit::CaretOnLastLine() const
{
    if (Edit() == nullptr) return true;
    QTextCursor probe = Edit()->textCursor();
    return !probe.movePosition(QTextCursor::Down);
}

// ---- combo box

TGdQtComboBox::TGdQtComboBox(TGdQtControlHost* host) : TGdQtChild(new QComboBox(host))
{
    QComboBox* combo = Combo();
    combo->hide();
    combo->setEditable(true);
    // NoInsert keeps text confirmed with Enter from being added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this] {
        if (OnChange) OnChange();
    });
    // Qt raises activated for the user's choices, not for SetItemIndex.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) {
        if (OnSelect) OnSelect(index);
    });
    WatchInput(combo->lineEdit(), true);
}

QComboBox* TGdQtComboBox::Combo() const { return static_cast<QComboBox*>(Widget()); }

WideString TGdQtComboBox::GetText() const { return Combo() != nullptr ? ToWideString(Combo()->currentText()) : WideString(); }

void TGdQtComboBox::SetText(const WideString& text)
{
    if (Combo() != nullptr) Combo()->setEditText(ToQString(text));
}

void TGdQtComboBox::SetSelection(int start, int length)
{
    if (Combo() != nullptr) Combo()->lineEdit()->setSelection(start, length);
}

int TGdQtComboBox::GetSelStart() const
{
    if (Combo() == nullptr) return 0;
    const QLineEdit* edit = Combo()->lineEdit();
    // Without a selection, QLineEdit reports selectionStart as -1, so the caret position is used
    // instead.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TGdQtComboBox::GetSelLength() const { return Combo() != nullptr ? Combo()->lineEdit()->selectionLength() : 0; }

void TGdQtComboBox::SetAlignment(TGdTextAlign alignment)
{
    if (Combo() != nullptr) Combo()->lineEdit()->setAlignment(ToQtAlignment(alignment));
}

void TGdQtComboBox::InsertText(const WideString& text)
{
    if (Combo() != nullptr) Combo()->lineEdit()->insert(ToQString(text));
}

void TGdQtComboBox::SetItems(const std::vector<WideString>& items)
{
    // The items are kept even when there is no widget.
    FItems = items;
    if (Combo() == nullptr) return;
    const QString text = Combo()->currentText();
    // Signals are blocked, so clearing and refilling raise no OnChange. The typed text, wiped by
    // clear, is put back.
    const QSignalBlocker blocker(Combo());
    Combo()->clear();
    for (const WideString& item : items) Combo()->addItem(ToQString(item));
    Combo()->setEditText(text);
}

void TGdQtComboBox::SetItemIndex(int index)
{
    // An index out of range clears the current item.
    if (Combo() != nullptr) Combo()->setCurrentIndex(index >= 0 && index < Combo()->count() ? index : -1);
}

int TGdQtComboBox::GetItemIndex() const { return Combo() != nullptr ? Combo()->currentIndex() : -1; }

void TGdQtComboBox::SetDroppedDown(bool dropped)
{
    if (Combo() == nullptr) return;
    if (dropped)
        Combo()->showPopup();
    else
        Combo()->hidePopup();
}

// Dropped down means the combo's pop-up list view is shown.
bool TGdQtComboBox::IsDroppedDown() const { return Combo() != nullptr && Combo()->view()->isVisible(); }

// ---- pop-up list

TGdQtPopupList::TGdQtPopupList(TGdQtControlHost* host) : TGdQtChild(new QListWidget(host->window()))
{
    // The list is parented to the host's top-level window and then made a pop-up. With mouse
    // tracking on, itemEntered makes the item under the pointer current.
    QListWidget* list = List();
    MakePopup(list, *this);
    list->hide();
    list->setMouseTracking(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the bar's value is the top item
    QObject::connect(list, &QListWidget::itemEntered, list, [list](QListWidgetItem* item) { list->setCurrentItem(item); });
    QObject::connect(list, &QListWidget::itemClicked, list, [this, list](QListWidgetItem* item) {
        if (OnItemClick) OnItemClick(list->row(item));
    });
    // The list is not watched as single-line, so Return reaches its handlers and the list.
    WatchInput(list, false);
}

QListWidget* TGdQtPopupList::List() const { return static_cast<QListWidget*>(Widget()); }

void TGdQtPopupList::SetItems(const std::vector<WideString>& items)
{
    FItems = items;
    if (List() == nullptr) return;
    List()->clear();
    for (const WideString& item : items) List()->addItem(ToQString(item));
}

void TGdQtPopupList::SetItemIndex(int index)
{
    if (List() != nullptr) List()->setCurrentRow(index >= 0 && index < List()->count() ? index : -1);
}

int TGdQtPopupList::GetItemIndex() const { return List() != nullptr ? List()->currentRow() : -1; }

int TGdQtPopupList::GetTopIndex() const { return List() != nullptr ? List()->verticalScrollBar()->value() : 0; }

void TGdQtPopupList::SetTopIndex(int index)
{
    if (List() != nullptr) List()->verticalScrollBar()->setValue(index); // the bar keeps it in range
}

int TGdQtPopupList::ItemHeight() const
{
    if (List() == nullptr) return 0;
    // With no rows, the font's height plus 2 stands in for a row.
    return List()->count() > 0 ? List()->sizeHintForRow(0) : List()->fontMetrics().height() + 2;
}

// ---- pop-up and child windows

namespace {

template <typename Interface>
QWidget* ControlWindowParent(TGdQtControlHost* host)
{
    // Pop-up windows hang off the host's top-level window; child windows hang off the host itself.
    if constexpr (std::is_same_v<Interface, IGdPopupWindow>)
        return host->window();
    else
        return host;
}

} // namespace

template <typename Interface>
TGdQtControlWindow<Interface>::TGdQtControlWindow(TGdQtControlHost* host, TGdControl& content)
    : TGdQtChild<Interface>(new TGdQtControlHost(content, ControlWindowParent<Interface>(host))), FContent(content)
{
    // The content is shown in a nested control host, and only the pop-up kind gets pop-up flags, a
    // shadow and a cancel watcher. this-> is needed because the base class depends on Interface.
    if constexpr (std::is_same_v<Interface, IGdPopupWindow>) MakePopup(this->Widget(), *this);
    this->Widget()->hide();
}

template class TGdQtControlWindow<IGdPopupWindow>;
template class TGdQtControlWindow<IGdChildWindow>;

TGdQtScrollBar::TGdQtScrollBar(TGdQtControlHost* host) : TGdQtChild(new QScrollBar(Qt::Horizontal, host))
{
    auto* bar = static_cast<QScrollBar*>(Widget());
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    // RouteQtScrollBar gets a forwarder to OnScroll and a getter for the last position that
    // SetScrollInfo stored.
    RouteQtScrollBar(
        *bar, *bar,
        [this](TGdScrollCode code, int position) {
            if (OnScroll) OnScroll(code, position);
        },
        [this] { return FInfo.Position; });
}

void TGdQtScrollBar::SetScrollInfo(const TGdScrollInfo& info)
{
    // The info is stored before it reaches the bar, so the position getter already sees the new
    // value.
    FInfo = info;
    if (auto* bar = static_cast<QScrollBar*>(Widget())) SetQtScrollInfo(*bar, info);
}
