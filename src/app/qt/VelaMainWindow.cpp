#include "app/qt/VelaMainWindow.h"

#include "app/VelaSheetSettings.h"
#include "app/qt/AppTitle.h"
#include "platform/GdError.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/QtTextMetrics.h"
#include "workbook/GdGlobalSheetManager.h"
#include "workbook/VelaSheetControl.h"

#include <QAction>
#include <QScreen>

TVelaMainWindow::TVelaMainWindow(const std::function<void(TGdCustomGrid&)>& PrepareSheet, QWidget* parent)
    : QMainWindow(parent),
      FPrompts(std::make_unique<TQtPrompts>(this)),
      FManager(std::make_unique<TGdGlobalSheetManager>()),
      FSheets(std::make_unique<TVelaSheetControl>(*FManager, TVelaSheetServices{FPrompts.get(), nullptr, &TGdQtTextMetrics::Shared(), nullptr, &FClock}))
{
    setWindowTitle(ApplicationTitle());
    ApplyStartupWorkbookSettings(*FSheets);
    if (PrepareSheet) {
        TGdCustomGrid& first = FSheets->Sheets(0);
        WithoutEditHistory(first, [&] { PrepareSheet(first); });
    }
    FSheetsHost = new TGdQtControlHost(*FSheets, this);
    setCentralWidget(FSheetsHost);
    resize(DefaultWidth, DefaultHeight);

    FUndoAction = new QAction(QStringLiteral("撤销"), this);
    FUndoAction->setShortcut(QKeySequence::Undo);
    connect(FUndoAction, &QAction::triggered, this, [this] { RunCommand([this] { FSheets->Undo(); }); });
    FRedoAction = new QAction(QStringLiteral("恢复"), this);
    FRedoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    connect(FRedoAction, &QAction::triggered, this, [this] { RunCommand([this] { FSheets->Redo(); }); });
    addActions({FUndoAction, FRedoAction});
}

// The host widget goes first, with the sheets' and the strip's windows inside it; then the
// sheets, before the manager they are registered with.
TVelaMainWindow::~TVelaMainWindow() { delete FSheetsHost; }

TGdCustomDataGrid& TVelaMainWindow::Grid() const
{
    TVelaGridSheet* sheet = FSheets->GetActiveSheet();
    if (sheet == nullptr) throw EGdError(u"no active sheet");
    return *sheet;
}

QWidget* TVelaMainWindow::GridWidget() const { return dynamic_cast<TGdQtControlHost*>(Grid().Host()); }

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
