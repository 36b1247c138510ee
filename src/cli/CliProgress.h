#pragma once

#include "platform/GdDisplayedProgress.h"

// velacli's progress: one line on standard error while long work runs, when standard error is a
// terminal and --quiet was not given; and Ctrl+C as the request to stop, which the work sees as a
// cancel (a second Ctrl+C ends the process at once).
class TCliProgress final : public TGdDisplayedProgress {
public:
    void SetShown(bool Shown) { FShown = Shown; }
    bool CancelRequested() override;

protected:
    void Refresh() override;
    void Hide() override;

private:
    bool FShown = false;
};

// The one progress of the process, given to every workbook and sheet velacli makes.
TCliProgress& CliProgress();
// From now on Ctrl+C asks the running work to stop instead of ending the process.
void CatchInterrupt();
// Whether Ctrl+C was pressed.
bool CliInterrupted();
// The exit status of a command the user stopped.
constexpr int ExitInterrupted = 130;
