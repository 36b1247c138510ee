#pragma once

#include "cells/GdDataGrid.h"
#include "platform/GdClock.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class TGdGlobalSheetManager;
class TGdQtControlHost;
class TQtPrompts;
class TVelaSheetControl;

// The application's main window: a workbook filling it, Sheet1 to Sheet3 with their tabs along
// the bottom (a click switches sheets, "*" adds one, a double click renames), each sheet
// scrollable with its scroll bars and the wheel, with one edit history for all sheets: Ctrl+Z
// undoes, Ctrl+Y redoes, showing the sheet they change.
class TVelaMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // PrepareSheet fills the first sheet before its edit history is attached (a demonstration).
    explicit TVelaMainWindow(const std::function<void(TGdCustomGrid&)>& PrepareSheet = nullptr, QWidget* parent = nullptr);
    ~TVelaMainWindow() override;

    static constexpr int DefaultWidth = 927;
    static constexpr int DefaultHeight = 572;

    // Centres the window on the screen it is on.
    void CenterOnScreen();
    TVelaSheetControl& Sheets() const { return *FSheets; }
    // The active sheet and the widget showing it.
    TGdCustomDataGrid& Grid() const;
    QWidget* GridWidget() const;
    QAction& UndoAction() const { return *FUndoAction; }
    QAction& RedoAction() const { return *FRedoAction; }

private:
    // Runs an edit command of the window; what it throws is shown in an error box.
    void RunCommand(const std::function<void()>& Command);

    std::unique_ptr<TQtPrompts> FPrompts; // where the sheets report what the user's actions met
    TGdSystemClock FClock;                // today's date for TODAY and dates typed without a year
    std::unique_ptr<TGdGlobalSheetManager> FManager; // the open workbooks' sheets, outlives them
    std::unique_ptr<TVelaSheetControl> FSheets;
    QAction* FUndoAction; // owned by the window
    QAction* FRedoAction;
    TGdQtControlHost* FSheetsHost; // owned by the window as its central widget
};
