#include "app/qt/VelaMainWindow.h"

#include "app/VelaSheetSettings.h"
#include "app/qt/AppTitle.h"
#include "grid/GXGrid.h"
#include "history/GdGridUnRedo.h"
#include "platform/GdError.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPrompts.h"
#include "workbook/GdFormulaCalcGraph.h"
#include "workbook/VelaSheet.h"

#include <QAction>
#include <QScreen>

TVelaMainWindow::TVelaMainWindow(const std::function<void(TGdCustomGrid&)>& PrepareSheet, QWidget* parent)
    : QMainWindow(parent),
      FPrompts(std::make_unique<TQtPrompts>(this)),
      FHistory(std::make_unique<TVelaGridCommandHistory>()),
      FCalcGraph(std::make_unique<TGdFormulaCalcGraph>()),
      FGrid(MakeSheet(*FCalcGraph, {FPrompts.get(), nullptr, nullptr, nullptr, &FClock}))
{
    setWindowTitle(ApplicationTitle());
    ApplyStartupSheetSettings(*FGrid);
    if (PrepareSheet) PrepareSheet(*FGrid);
    FGrid->SetCommandSink(FHistory.get()); // the startup settings are no edit to undo
    FGridHost = new TGdQtControlHost(*FGrid, this);
    setCentralWidget(FGridHost);
    resize(DefaultWidth, DefaultHeight);

    FUndoAction = new QAction(QStringLiteral("撤销"), this);
    FUndoAction->setShortcut(QKeySequence::Undo);
    connect(FUndoAction, &QAction::triggered, this, [this] { RunCommand([this] { FHistory->Undo(); }); });
    FRedoAction = new QAction(QStringLiteral("恢复"), this);
    FRedoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(FRedoAction, &QAction::triggered, this, [this] { RunCommand([this] { FHistory->Redo(); }); });
    addActions({FUndoAction, FRedoAction});
}

// The host widget goes first: it detaches itself from the grid it shows. The grid goes before
// the history it records into.
TVelaMainWindow::~TVelaMainWindow() { delete FGridHost; }

void TVelaMainWindow::RunCommand(const std::function<void()>& Command)
{
    try {
        Command();
    } catch (const EGdError& error) {
        FPrompts->ShowError(error.Message());
    }
}

void TVelaMainWindow::CenterOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
