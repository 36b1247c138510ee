/*
 * A QWidget that hosts a TGdControl. It passes Qt's paint, key, input method, mouse, wheel, focus,
 * timer and tooltip events on to the control, and it carries out the control's requests for
 * invalidation, scrolling, timers, capture, cursors, hints and child widgets. The control works in
 * client coordinates whose origin lies inside a frame of Frame().Width pixels; ToWidget, ToClient
 * and ClientOrigin convert between these and widget coordinates. Two owned QScrollBars are shown
 * according to the stored scroll infos and laid out right of and below the client area. FPending
 * collects the invalidated areas so that Update can repaint them at once.
 */
#include "platform/qt/QtControlHost.h"

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtChildControls.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtPalette.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtScrollBars.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtTextMetrics.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>
#include <QWheelEvent>

namespace {

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Any button other than right and middle, including extra buttons, counts as the left button.
TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

} // namespace

// Both bars are children of the host, so Qt deletes them with it.
TGdQtControlHost::TGdQtControlHost(TGdControl& control, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), FControl(control), FHorzBar(new QScrollBar(Qt::Horizontal, this)),
      FVertBar(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (const TGdScrollBarKind kind : {TGdScrollBarKind::sbHorizontal, TGdScrollBarKind::sbVertical}) {
        QScrollBar* bar = Bar(kind);
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        // Each bar reports the user's moves to the control together with its kind; the current
        // position comes from the stored info rather than from the bar.
        RouteQtScrollBar(
            *bar, *this, [this, kind](TGdScrollCode code, int position) { FControl.ScrollBar(kind, code, position); },
            [this, kind] { return GetScrollInfo(kind).Position; });
    }
    // Set last, so the control meets a host whose bars already exist.
    FControl.SetHost(this);
}

TGdQtControlHost::~TGdQtControlHost()
{
    // The link is cleared only if the control still points here, since another host may have taken
    // it since.
    if (FControl.Host() == this) FControl.SetHost(nullptr);
}

QScrollBar* TGdQtControlHost::Bar(TGdScrollBarKind kind) const
{
    return kind == TGdScrollBarKind::sbHorizontal ? FHorzBar : FVertBar;
}

// A negative frame width counts as no frame.
int TGdQtControlHost::FrameWidth() const { return std::max(0, FControl.Frame().Width); }

QPoint TGdQtControlHost::ClientOrigin() const { return {FrameWidth(), FrameWidth()}; }

QRect TGdQtControlHost::ToWidget(const TRect& clientRect) const
{
    // Clipping to the client rectangle keeps invalidation and scrolling off the frame and the
    // bars.
    return ToQRect(IntersectRect(clientRect, ClientRect())).translated(ClientOrigin());
}

QPoint TGdQtControlHost::ToClient(QPointF widgetPoint) const { return widgetPoint.toPoint() - ClientOrigin(); }

TSize TGdQtControlHost::ClientSize() const
{
    // Uses the stored Visible flags rather than the bars' own visibility, so the size is already
    // right before LayoutScrollBars shows a bar. Example: a 200x100 widget with a frame of 1 and
    // only a vertical bar 16 wide gives a client of 182x98.
    const int vertical = FVertInfo.Visible ? FVertBar->sizeHint().width() : 0;
    const int horizontal = FHorzInfo.Visible ? FHorzBar->sizeHint().height() : 0;
    const int frame = 2 * FrameWidth();
    return {std::max(0, width() - frame - vertical), std::max(0, height() - frame - horizontal)};
}

// The bars stand inside the frame, right of and below the client area.
void TGdQtControlHost::LayoutScrollBars()
{
    const TSize client = ClientSize();
    const int frame = FrameWidth();
    const int right = width() - frame;
    const int bottom = height() - frame;
    // Each bar fills the space from the client's edge to the inner edge of the frame; the corner
    // between them is left to paintEvent.
    FVertBar->setGeometry(frame + client.cx, frame, right - frame - client.cx, client.cy);
    FHorzBar->setGeometry(frame, frame + client.cy, client.cx, bottom - frame - client.cy);
    FVertBar->setVisible(FVertInfo.Visible);
    FHorzBar->setVisible(FHorzInfo.Visible);
}

void TGdQtControlHost::FrameChanged()
{
    LayoutScrollBars();
    FControl.Resize();
    // A change of frame width moves every client pixel, so the whole widget becomes pending.
    FPending = QRegion(rect());
    update();
}

void TGdQtControlHost::Invalidate(const TRect& rect)
{
    const QRect area = ToWidget(rect);
    // An area that is empty after clipping is not visible, so no update is requested.
    if (area.isEmpty()) return;
    FPending += area;
    update(area);
}

void TGdQtControlHost::InvalidateRegion(const TGdRegion& region)
{
    for (const TRect& rect : region.Rects()) Invalidate(rect);
}

void TGdQtControlHost::Update()
{
    // repaint paints at once; paintEvent then removes what it painted from FPending.
    if (!FPending.isEmpty()) repaint(FPending);
}

void TGdQtControlHost::ScrollWindow(int dx, int dy, const TRect& area)
{
    const QRect rect = ToWidget(area);
    if (!rect.isEmpty()) scroll(dx, dy, rect);
}

void TGdQtControlHost::SetScrollInfo(TGdScrollBarKind kind, const TGdScrollInfo& info)
{
    TGdScrollInfo& stored = kind == TGdScrollBarKind::sbHorizontal ? FHorzInfo : FVertInfo;
    // Only a change of visibility alters the client size, so only that triggers a new layout and
    // Resize.
    const bool visibilityChanged = stored.Visible != info.Visible;
    stored = info;
    SetQtScrollInfo(*Bar(kind), info);
    if (visibilityChanged) {
        LayoutScrollBars();
        FControl.Resize();
    }
}

TGdScrollInfo TGdQtControlHost::GetScrollInfo(TGdScrollBarKind kind) const
{
    return kind == TGdScrollBarKind::sbHorizontal ? FHorzInfo : FVertInfo;
}

void TGdQtControlHost::SetTimer(int id, int milliseconds)
{
    KillTimer(id);
    // A running timer with the same id is replaced; Qt is asked for at least 1 ms. FTimers maps
    // the control's ids to Qt's timer ids.
    FTimers[id] = startTimer(std::max(1, milliseconds));
}

void TGdQtControlHost::KillTimer(int id)
{
    const auto it = FTimers.find(id);
    if (it == FTimers.end()) return;
    killTimer(it->second);
    FTimers.erase(it);
}

void TGdQtControlHost::timerEvent(QTimerEvent* event)
{
    // Searches for the control's id that belongs to Qt's timer id; timers not found here go on to
    // QWidget.
    for (const auto& [id, qtId] : FTimers)
        if (qtId == event->timerId()) {
            FControl.Timer(id);
            return;
        }
    QWidget::timerEvent(event);
}

void TGdQtControlHost::SetCursor(TGdCursor cursor) { setCursor(ToQCursor(cursor)); }
void TGdQtControlHost::SetCapture() { grabMouse(); }
void TGdQtControlHost::ReleaseCapture() { releaseMouse(); }
bool TGdQtControlHost::HasCapture() const { return QWidget::mouseGrabber() == this; }
void TGdQtControlHost::SetFocus() { setFocus(Qt::OtherFocusReason); }
bool TGdQtControlHost::Focused() const { return hasFocus(); }

void TGdQtControlHost::Beep() { QApplication::beep(); }

void TGdQtControlHost::ShowHint(const WideString& text, TPoint screenPoint)
{
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(QPoint(screenPoint.X, screenPoint.Y), ToQString(text), this);
}

TPoint TGdQtControlHost::ClientToScreen(TPoint point) const
{
    const QPoint global = mapToGlobal(QPoint(point.X, point.Y) + ClientOrigin());
    return {global.x(), global.y()};
}

TPoint TGdQtControlHost::ScreenToClient(TPoint point) const
{
    const QPoint local = mapFromGlobal(QPoint(point.X, point.Y)) - ClientOrigin();
    return {local.x(), local.y()};
}

TPoint TGdQtControlHost::CursorPos() const
{
    const QPoint global = QCursor::pos();
    return {global.x(), global.y()};
}

int TGdQtControlHost::SystemMetric(TGdSystemMetric metric) const
{
    const QScreen* display = screen();
    switch (metric) {
    case TGdSystemMetric::smCxVScroll:
    case TGdSystemMetric::smCyHScroll:
    case TGdSystemMetric::smCxHThumb:
    case TGdSystemMetric::smCyVThumb:
    // Every scroll bar dimension is answered with the one extent from the style.
    case TGdSystemMetric::smCyVScrollArrow: return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    case TGdSystemMetric::smCxDrag:
    case TGdSystemMetric::smCyDrag: return QApplication::startDragDistance();
    case TGdSystemMetric::smWheelScrollLines: return QApplication::wheelScrollLines();
    // Falls back to 96 when the widget has no screen.
    case TGdSystemMetric::smScreenPixelsPerInch: return display != nullptr ? qRound(display->logicalDotsPerInch()) : 96;
    case TGdSystemMetric::smCxScreen: return display != nullptr ? display->geometry().width() : 0;
    case TGdSystemMetric::smCyScreen: return display != nullptr ? display->geometry().height() : 0;
    }
    return 0;
}

const IGdPalette& TGdQtControlHost::Palette() const { return TGdQtCanvas::DefaultPalette(); }
const IGdTextMetrics& TGdQtControlHost::TextMetrics() const { return TGdQtTextMetrics::Shared(); }

std::unique_ptr<IGdTextControl> TGdQtControlHost::CreateEdit(bool multiLine)
{
    return std::make_unique<TGdQtEdit>(this, multiLine);
}

std::unique_ptr<IGdComboControl> TGdQtControlHost::CreateComboBox() { return std::make_unique<TGdQtComboBox>(this); }

std::unique_ptr<IGdListControl> TGdQtControlHost::CreatePopupList() { return std::make_unique<TGdQtPopupList>(this); }

std::unique_ptr<IGdPopupWindow> TGdQtControlHost::CreatePopupWindow(TGdControl& content)
{
    return std::make_unique<TGdQtPopupWindow>(this, content);
}

std::unique_ptr<IGdChildWindow> TGdQtControlHost::CreateChildWindow(TGdControl& content)
{
    return std::make_unique<TGdQtChildWindow>(this, content);
}

std::unique_ptr<IGdScrollBarControl> TGdQtControlHost::CreateScrollBar() { return std::make_unique<TGdQtScrollBar>(this); }

TGdMenuItem* TGdQtControlHost::ChoosePopupMenuItem(TGdPopupMenu& menu, TPoint screenPoint)
{
    return ExecPopupMenu(menu, this, QPoint(screenPoint.X, screenPoint.Y));
}

// The event is accepted and goes no further, so no default menu opens; right-clicks reach the
// control through the mouse events.
void TGdQtControlHost::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

bool TGdQtControlHost::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Tab moves the focus between widgets unless the control takes it.
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab reaches keyPressEvent only when the control wants it; otherwise QWidget::event uses
        // it to move the focus.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            FControl.WantsKey(VK_TAB, QtShiftState(key->modifiers()))) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) return ShowToolTip(static_cast<QHelpEvent*>(event));
    return QWidget::event(event);
}

bool TGdQtControlHost::ShowToolTip(QHelpEvent* event)
{
    const std::optional<TGdHint> hint = FControl.HintAt({event->pos().x(), event->pos().y()});
    // An empty hint hides any tip that is showing; the event still counts as handled.
    if (!hint || hint->Text.empty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Qt hides the tip once the mouse leaves the given rectangle.
    QToolTip::showText(event->globalPos(), ToQString(hint->Text), this, ToQRect(hint->Area));
    return true;
}

void TGdQtControlHost::PaintFrame(QPainter& painter) const
{
    const TGdWindowFrame frame = FControl.Frame();
    if (frame.Width <= 0) return;
    const QColor color = ToQColor(ColorToRGB(frame.Color, Palette()));
    const int w = frame.Width;
    // Top and bottom strips span the full width, and the side strips lie between them, so no
    // corner is painted twice.
    painter.fillRect(QRect(0, 0, width(), w), color);
    painter.fillRect(QRect(0, height() - w, width(), w), color);
    painter.fillRect(QRect(0, w, w, height() - 2 * w), color);
    painter.fillRect(QRect(width() - w, w, w, height() - 2 * w), color);
}

void TGdQtControlHost::paintEvent(QPaintEvent* event)
{
    const TSize client = ClientSize();
    const QPoint origin = ClientOrigin();
    // Only the client part of the damaged region goes to the control; the frame and the corner
    // square are painted here.
    const QRegion area = event->region() & QRect(origin, QSize(client.cx, client.cy));
    // The whole event region is subtracted, so areas that Qt's own paint events have already
    // painted are not painted again by Update.
    FPending -= event->region();
    QPainter painter(this);
    PaintFrame(painter);
    if (FHorzInfo.Visible && FVertInfo.Visible) // the square between the two bars
        painter.fillRect(QRect(origin + QPoint(client.cx, client.cy), QPoint(width() - 1, height() - 1) - origin), palette().button());
    if (area.isEmpty()) return;
    TGdQtCanvas canvas(painter, this);
    canvas.OffsetOrigin(origin.x(), origin.y());
    std::vector<TRect> rects;
    // Converts back to an exclusive right and bottom: a QRect at (0,0) of 10x5 has right() 9 and
    // bottom() 4, and becomes {0,0,10,5}.
    for (const QRect& r : area.translated(-origin)) rects.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    const TGdRegion clip = TGdRegion::FromRects(rects);
    canvas.SelectClipRegion(clip);
    // The control paints in client coordinates; the canvas origin offset moves them past the
    // frame.
    FControl.Paint(canvas, clip.Bounds());
}

void TGdQtControlHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutScrollBars();
    FControl.Resize();
}

void TGdQtControlHost::keyPressEvent(QKeyEvent* event)
{
    const TShiftState shift = QtShiftState(event->modifiers());
    TVirtualKey key = QtKeyToVirtualKey(event->key(), event->modifiers());
    // A key with no virtual-key equivalent skips KeyDown but may still give characters.
    if (key != 0) FControl.KeyDown(key, shift);
    // As with the platform's character messages, the characters follow the key even when the
    // key handler consumed it.
    for (char16_t c : QtKeyCharacters(event->key(), event->modifiers(), ToWideString(event->text())))
        FControl.KeyPress(c);
    event->accept();
}

void TGdQtControlHost::keyReleaseEvent(QKeyEvent* event)
{
    TVirtualKey key = QtKeyToVirtualKey(event->key(), event->modifiers());
    if (key != 0) FControl.KeyUp(key, QtShiftState(event->modifiers()));
    event->accept();
}

void TGdQtControlHost::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text reaches the control; text still being composed is not passed on.
    if (!event->commitString().isEmpty()) FControl.InputText(ToWideString(event->commitString()));
    event->accept();
}

QVariant TGdQtControlHost::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled) return true;
    if (query == Qt::ImCursorRectangle) {
        const TRect area = FControl.CompositionArea();
        // The control's area is in client coordinates, so it is moved by the frame into widget
        // coordinates.
        if (!area.IsEmpty()) return ToQRect(area).translated(ClientOrigin());
        // Without an area of the control's, the candidate window opens at the mouse.
        return QRect(mapFromGlobal(QCursor::pos()), QSize(1, fontMetrics().height()));
    }
    return QWidget::inputMethodQuery(query);
}

void TGdQtControlHost::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = ToClient(event->position());
    // buttons() gives the button state after the press.
    FControl.MouseDown(ToMouseButton(event->button()), QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TGdQtControlHost::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = ToClient(event->position());
    TShiftState shift = QtShiftState(event->modifiers(), event->buttons());
    // ssDouble lets the handlers tell a double click apart from a plain press.
    shift.Include(ssDouble);
    FControl.DblClick(ToMouseButton(event->button()), shift, p.x(), p.y());
}

void TGdQtControlHost::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = ToClient(event->position());
    FControl.MouseMove(QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TGdQtControlHost::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = ToClient(event->position());
    FControl.MouseUp(ToMouseButton(event->button()), QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y());
}

void TGdQtControlHost::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel scrolls; a sideways swipe must not move the rows.
    const int delta = event->angleDelta().y();
    // An ignored event goes on to the parent widget.
    if (delta == 0) {
        event->ignore();
        return;
    }
    // FWheel turns the collected delta into steps; while it yields none, the event is accepted
    // without reaching the control.
    const int steps = FWheel.Add(delta);
    const QPoint p = ToClient(event->position());
    // When the control declines the wheel, the event is ignored so that a parent can scroll.
    if (steps != 0 && !FControl.MouseWheel(steps, QtShiftState(event->modifiers(), event->buttons()), p.x(), p.y())) {
        event->ignore();
        return;
    }
    event->accept();
}

void TGdQtControlHost::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    FControl.MouseEnter();
}

void TGdQtControlHost::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The reset keeps a leftover part of a step from adding to wheeling on a later visit.
    FWheel.Reset();
    FControl.MouseLeave();
}

void TGdQtControlHost::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FControl.FocusIn();
}

void TGdQtControlHost::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    FControl.FocusOut();
}
