#pragma once

#include "app/VelaWorkbookFileIo.h"
#include "cells/GdDataGrid.h"
#include "platform/GdClock.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IGdPrompts;
class QAction;
class QLabel;
class QToolBar;
class TGdGlobalSheetManager;
class TGdQtControlHost;
class TGdQtPictureDecoder;
class TQtClipboard;
class TQtPageSetupView;
class TQtPrompts;
class TVlGridClipboardForms;
class TVelaActionBinder;
class TGdQtPrinter;
class TVelaCellForm;
class TVelaGridPrinter;
class TVelaFormatControls;
class TVelaFormulaBar;
class TVelaProgress;
class TVelaSheetControl;

// What the window is made with. Without prompts it asks through the toolkit's dialogs; without
// files it reads and writes through the engine's file formats.
struct TVelaMainWindowSetup {
    std::vector<std::string> Arguments; // the command line: a single one is opened when first shown
    std::function<void(TGdCustomGrid&)> PrepareSheet; // fills the first sheet, as no step to undo
    IGdPrompts* Prompts = nullptr;
    IVelaWorkbookFiles* Files = nullptr;
};

// The application's main window: the menus and the three toolbars, the formula bar, the workbook
// (Sheet1 to Sheet3 with their tabs at the start) and the status bar, bound to the toolkit-free
// controller that does every command. The caption names the file and marks unsaved changes;
// closing asks to save them; a file dropped on the window opens.
class TVelaMainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit TVelaMainWindow(const std::function<void(TGdCustomGrid&)>& PrepareSheet = nullptr, QWidget* parent = nullptr);
    explicit TVelaMainWindow(TVelaMainWindowSetup Setup, QWidget* parent = nullptr);
    ~TVelaMainWindow() override;

    static constexpr int DefaultWidth = 927;
    static constexpr int DefaultHeight = 572;

    // Centres the window on the screen it is on.
    void CenterOnScreen();
    TVelaCellForm& Form() const { return *FForm; }
    TVelaSheetControl& Sheets() const;
    // The active sheet and the widget showing it.
    TGdCustomDataGrid& Grid() const;
    QWidget* GridWidget() const;
    // The QAction of a controller's action; nil for an unknown name.
    QAction* Action(std::string_view Name) const;
    QAction& UndoAction() const { return *Action("actUndo"); }
    QAction& RedoAction() const { return *Action("actRedo"); }
    QToolBar* Toolbar(const QString& Name) const;
    TVelaFormulaBar& FormulaBar() const { return *FFormulaBar; }
    TVelaFormatControls& FormatControls() const { return *FFormat; }
    TVelaProgress& Progress() const { return *FProgress; }
    // Shows the controller's state: caption, actions, formula bar, bars shown or hidden.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Notes the left button held down on the sheet (the name box shows the size being dragged) and
    // its release, which ends the selection (the format painter paints there);
    // refreshes the actions before a key is matched against their shortcuts.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // No menu of the bars: their toggles are the controller's actions.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void BuildBars();
    void BuildStatusBar();
    // The left button went down or up on Widget.
    void LeftButton(QWidget& Widget, bool Released);
    // The workbook now shown gets a host widget as the central widget; the old one goes first.
    void HostWorkbook(TVelaSheetControl& Control);

    TVelaMainWindowSetup FSetup;
    std::unique_ptr<TQtPrompts> FQtPrompts;
    IGdPrompts& FPrompts;
    TGdSystemClock FClock;                       // today's date for TODAY and dates typed without a year
    std::unique_ptr<TGdQtPictureDecoder> FPictures;
    std::unique_ptr<TQtClipboard> FClipboard;               // the system clipboard the sheets copy to
    std::unique_ptr<TVlGridClipboardForms> FClipboardForms; // its text and workbook forms
    std::unique_ptr<TGdGlobalSheetManager> FManager; // the open workbooks' sheets, outlives them
    TVelaWorkbookFileIo FFileIo;
    std::unique_ptr<TGdQtPrinter> FPrinter;          // a CUPS printer, or a PDF file the print dialog names
    std::unique_ptr<TVelaGridPrinter> FGridPrinter; // prints and previews the current sheet
    std::unique_ptr<TQtPageSetupView> FPageSetup; // runs the sheets' page setup dialog
    std::unique_ptr<TVelaProgress> FProgress; // long work's bar in the status bar
    std::unique_ptr<TVelaCellForm> FForm;
    std::unique_ptr<TVelaActionBinder> FBinder;
    std::unique_ptr<TVelaFormatControls> FFormat;
    TVelaFormulaBar* FFormulaBar = nullptr; // owned by its toolbar
    QToolBar* FFormulaToolbar = nullptr;    // owned by the window
    QLabel* FProductLabel = nullptr;
    bool FShown = false;
    bool FCloseConfirmed = false; // "退出" asked already
    bool FSelectingOnSheet = false; // the left button went down on the active sheet
};
