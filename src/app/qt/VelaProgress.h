#pragma once

#include "platform/GdDisplayedProgress.h"

#include <QObject>

class QLabel;
class QProgressBar;
class QStatusBar;
class QToolButton;
class QWidget;

// Long work in the main window: a caption, a bar and a stop button in the status bar and the busy
// cursor, once the work has run half a second. The work runs on the window's thread (the engine's
// grids, formulas and history belong to it and have no locks) and lets the window repaint at its
// reports, every 50 ms; meanwhile the window takes no input but Escape and the stop button, which
// ask the work to stop, so no other command can start and the window cannot close under it.
class TVelaProgress final : public QObject, public TGdDisplayedProgress {
public:
    explicit TVelaProgress(QStatusBar& Bar);
    ~TVelaProgress() override;

    void End() override;
    // The status bar's panel; hidden while no long work is shown.
    QWidget& Panel() const { return *FPanel; }
    QToolButton& StopButton() const { return *FStop; }

protected:
    void Refresh() override;
    void Hide() override;
    void Poll() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Finish();

    QWidget* FPanel;
    QLabel* FCaption;
    QProgressBar* FBar;
    QToolButton* FStop;
    bool FHoldingInput = false;
    bool FBusyCursor = false;
};
