#pragma once

#include <QMainWindow>

#include <memory>

class TGdCustomGrid;
class TGdQtControlHost;
class TQtPrompts;

// The application's main window: for now one sheet's grid filling it, scrollable with its scroll
// bars and the wheel.
class TVelaMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit TVelaMainWindow(QWidget* parent = nullptr);
    ~TVelaMainWindow() override;

    static constexpr int DefaultWidth = 927;
    static constexpr int DefaultHeight = 572;

    // Centres the window on the screen it is on.
    void CenterOnScreen();
    TGdCustomGrid& Grid() const { return *FGrid; }

private:
    std::unique_ptr<TQtPrompts> FPrompts; // where the grid reports what the user's actions met
    std::unique_ptr<TGdCustomGrid> FGrid;
    TGdQtControlHost* FGridHost; // owned by the window as its central widget
};
