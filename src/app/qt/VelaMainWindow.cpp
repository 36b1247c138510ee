#include "app/qt/VelaMainWindow.h"

#include "app/VelaSheetSettings.h"
#include "app/qt/AppTitle.h"
#include "grid/GXGrid.h"
#include "platform/qt/QtControlHost.h"
#include "platform/qt/QtPrompts.h"

#include <QScreen>

TVelaMainWindow::TVelaMainWindow(QWidget* parent)
    : QMainWindow(parent), FPrompts(std::make_unique<TQtPrompts>(this)), FGrid(std::make_unique<TGdCustomGrid>())
{
    setWindowTitle(ApplicationTitle());
    ApplyStartupSheetSettings(*FGrid);
    FGrid->SetPrompts(FPrompts.get());
    FGridHost = new TGdQtControlHost(*FGrid, this);
    setCentralWidget(FGridHost);
    resize(DefaultWidth, DefaultHeight);
}

// The host widget goes first: it detaches itself from the grid it shows.
TVelaMainWindow::~TVelaMainWindow() { delete FGridHost; }

void TVelaMainWindow::CenterOnScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
