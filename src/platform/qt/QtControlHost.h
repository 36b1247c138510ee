#pragma once

#include "platform/GdControl.h"
#include "platform/GdWheelAccumulator.h"
#include "platform/GdWindowHost.h"

#include <QRegion>
#include <QWidget>

#include <map>

class QHelpEvent;
class QScrollBar;

// A widget that hosts a TGdControl and is its window: Qt's paint, key, input-method, mouse,
// wheel, focus, enter/leave and timer events become the control's calls, and the control's
// requests become real scroll bars, cursors, mouse grabs, tool tips and child widgets. The client
// area is the widget minus the control's frame and the visible scroll bars inside it; the
// control sees client coordinates only.
class TGdQtControlHost : public QWidget, public IGdWindowHost {
    Q_OBJECT

public:
    explicit TGdQtControlHost(TGdControl& control, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~TGdQtControlHost() override;

    TGdControl& Control() const { return FControl; }
    // Where the client area starts in the widget: inside the control's frame.
    QPoint ClientOrigin() const;

    // IGdWindowHost
    TSize ClientSize() const override;
    void Invalidate(const TRect& rect) override;
    void InvalidateRegion(const TGdRegion& region) override;
    void Update() override;
    void ScrollWindow(int dx, int dy, const TRect& area) override;
    void FrameChanged() override;
    void SetScrollInfo(TGdScrollBarKind kind, const TGdScrollInfo& info) override;
    TGdScrollInfo GetScrollInfo(TGdScrollBarKind kind) const override;
    void SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    void SetCursor(TGdCursor cursor) override;
    void SetCapture() override;
    void ReleaseCapture() override;
    bool HasCapture() const override;
    void SetFocus() override;
    bool Focused() const override;
    void Beep() override;
    void ShowHint(const WideString& text, TPoint screenPoint) override;
    TPoint ClientToScreen(TPoint point) const override;
    TPoint ScreenToClient(TPoint point) const override;
    TPoint CursorPos() const override;
    int SystemMetric(TGdSystemMetric metric) const override;
    const IGdPalette& Palette() const override;
    const IGdTextMetrics& TextMetrics() const override;
    std::unique_ptr<IGdTextControl> CreateEdit(bool multiLine) override;
    std::unique_ptr<IGdComboControl> CreateComboBox() override;
    std::unique_ptr<IGdListControl> CreatePopupList() override;
    std::unique_ptr<IGdPopupWindow> CreatePopupWindow(TGdControl& content) override;
    std::unique_ptr<IGdChildWindow> CreateChildWindow(TGdControl& content) override;
    std::unique_ptr<IGdScrollBarControl> CreateScrollBar() override;

protected:
    TGdMenuItem* ChoosePopupMenuItem(TGdPopupMenu& menu, TPoint screenPoint) override;
    // The control shows its own menus (right button, menu key); the toolkit's request is taken.
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QScrollBar* Bar(TGdScrollBarKind kind) const;
    int FrameWidth() const;
    // A client rectangle in widget coordinates, cut to the client area.
    QRect ToWidget(const TRect& clientRect) const;
    // A widget point in client coordinates.
    QPoint ToClient(QPointF widgetPoint) const;
    void LayoutScrollBars();
    void PaintFrame(QPainter& painter) const;
    bool ShowToolTip(QHelpEvent* event);

    TGdControl& FControl;
    QScrollBar* FHorzBar;
    QScrollBar* FVertBar;
    TGdScrollInfo FHorzInfo;
    TGdScrollInfo FVertInfo;
    std::map<int, int> FTimers; // control's id -> Qt timer id
    QRegion FPending;           // invalidated but not painted yet
    TGdWheelAccumulator FWheel;
};
