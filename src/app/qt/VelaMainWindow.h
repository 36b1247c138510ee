#pragma once

#include "cells/VelaDataGrid.h"
#include "platform/GdClock.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class TGdCustomGrid;
class TGdFormulaCalcGraph;
class TGdQtControlHost;
class TQtPrompts;
class TVelaGridCommandHistory;

// The application's main window: for now one sheet's data grid filling it, scrollable with its
// scroll bars and the wheel, with its edit history: Ctrl+Z undoes, Ctrl+Y redoes (a sort by a
// column header's sort button too).
class TVelaMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // PrepareSheet fills the new sheet before its edit history is attached (a demonstration).
    explicit TVelaMainWindow(const std::function<void(TGdCustomGrid&)>& PrepareSheet = nullptr, QWidget* parent = nullptr);
    ~TVelaMainWindow() override;

    static constexpr int DefaultWidth = 927;
    static constexpr int DefaultHeight = 572;

    // Centres the window on the screen it is on.
    void CenterOnScreen();
    TVelaDataGrid& Grid() const { return *FGrid; }
    TVelaGridCommandHistory& History() const { return *FHistory; }
    QAction& UndoAction() const { return *FUndoAction; }
    QAction& RedoAction() const { return *FRedoAction; }

private:
    // Runs an edit command of the window; what it throws is shown in an error box.
    void RunCommand(const std::function<void()>& Command);

    std::unique_ptr<TQtPrompts> FPrompts; // where the grid reports what the user's actions met
    std::unique_ptr<TVelaGridCommandHistory> FHistory; // outlives the grid, which leaves it when destroyed
    std::unique_ptr<TGdFormulaCalcGraph> FCalcGraph;   // the workbook's recalculation graph, outlives the grid
    TGdSystemClock FClock;                             // today's date for TODAY and dates typed without a year
    std::unique_ptr<TVelaDataGrid> FGrid;
    QAction* FUndoAction; // owned by the window
    QAction* FRedoAction;
    TGdQtControlHost* FGridHost; // owned by the window as its central widget
};
