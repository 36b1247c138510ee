/*
 * Shows TGdDisplayedProgress in the status bar. Refresh fills the caption and the bar, shows the
 * panel and sets the busy cursor once, and Hide undoes both. The first Poll installs an
 * application-wide event filter, and each Poll then pumps events, so the window repaints while the
 * filter swallows input. Finish removes the filter and hides the panel; it runs from End once
 * nothing is running any more, and from the destructor.
 */
#include "app/qt/VelaProgress.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

namespace {

// What a user does to start a command or close a window; held back while work runs.
bool IsInput(QEvent::Type Type)
{
    switch (Type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

TVelaProgress::TVelaProgress(QStatusBar& Bar)
    : FPanel(new QWidget(&Bar)), FCaption(new QLabel(FPanel)), FBar(new QProgressBar(FPanel)), FStop(new QToolButton(FPanel))
{
    auto* layout = new QHBoxLayout(FPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FCaption);
    // The range of 0 to 1000 matches PerMille, so a value of 250 fills a quarter of the bar.
    FBar->setRange(0, 1000);
    FBar->setTextVisible(false);
    FBar->setFixedWidth(160);
    layout->addWidget(FBar);
    FStop->setText(QStringLiteral("停止"));
    FStop->setToolTip(QStringLiteral("停止 (Esc)"));
    FStop->setAutoRaise(true);
    layout->addWidget(FStop);
    QObject::connect(FStop, &QToolButton::clicked, FStop, [this] { RequestCancel(); });
    Bar.addPermanentWidget(FPanel);
    FPanel->hide();
}

TVelaProgress::~TVelaProgress() { Finish(); }

void TVelaProgress::Refresh()
{
    const TGdProgressThrottle& state = State();
    FCaption->setText(ToQString(state.Caption()));
    if (state.Amount() > 0) {
        FBar->setRange(0, 1000);
        FBar->setValue(state.PerMille());
    } else {
        FBar->setRange(0, 0); // an amount not known: the bar shows that work goes on
    }
    FPanel->show();
    // Qt keeps override cursors on a stack; FBusyCursor allows one push per showing, so the single
    // restore in Hide balances it.
    if (!FBusyCursor) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        FBusyCursor = true;
    }
}

void TVelaProgress::Hide()
{
    FPanel->hide();
    if (FBusyCursor) QApplication::restoreOverrideCursor();
    FBusyCursor = false;
}

void TVelaProgress::Poll()
{
    if (!FHoldingInput) {
        qApp->installEventFilter(this);
        FHoldingInput = true;
    }
    // Events are handled here, inside the work and on its thread, which is why the filter must
    // already hold input back.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TVelaProgress::End()
{
    TGdDisplayedProgress::End();
    // While the base still reports Running, the filter and the panel stay.
    if (!Running()) Finish();
}

void TVelaProgress::Finish()
{
    if (FHoldingInput) qApp->removeEventFilter(this);
    FHoldingInput = false;
    Hide();
}

bool TVelaProgress::eventFilter(QObject* Watched, QEvent* Event)
{
    // A toolkit window passes its input on to its widgets, where it is judged.
    if (Watched->isWindowType() || !IsInput(Event->type())) return false;
    // Escape asks for a stop wherever it is pressed, and is then swallowed like all other input.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) RequestCancel();
    // Input on the stop button passes through so that its clicked signal fires, except for Close.
    const bool onStop = Watched == FStop && Event->type() != QEvent::Close;
    if (onStop) return false;
    // Besides returning true to stop delivery, the close event is marked as refused.
    if (Event->type() == QEvent::Close) Event->ignore();
    return true;
}
