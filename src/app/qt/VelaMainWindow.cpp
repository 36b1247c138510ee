#include "app/qt/VelaMainWindow.h"

#include "app/qt/AppTitle.h"

#include <QScreen>

TVelaMainWindow::TVelaMainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(ApplicationTitle());
    resize(DefaultWidth, DefaultHeight);
}

void TVelaMainWindow::CenterOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
