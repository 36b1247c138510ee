#pragma once

#include <QMainWindow>

// The application's main window.
class TVelaMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit TVelaMainWindow(QWidget* parent = nullptr);

    static constexpr int DefaultWidth = 927;
    static constexpr int DefaultHeight = 572;

    // Centres the window on the screen it is on.
    void CenterOnScreen();
};
