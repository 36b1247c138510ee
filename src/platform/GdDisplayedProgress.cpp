/*
 * Feeds the work's reports, stamped with steady-clock milliseconds, into the throttle and turns
 * its answers into Refresh, Hide and Poll calls.
 */
#include "platform/GdDisplayedProgress.h"

#include <chrono>

std::int64_t TGdDisplayedProgress::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TGdDisplayedProgress::Begin(const WideString& Caption, std::int64_t Amount)
{
    const std::int64_t now = NowMs();
    // Only a Begin with no work running clears an earlier cancel and restarts the poll clock; a
    // Begin during running work keeps both.
    if (!FThrottle.Running()) {
        FCancel.store(false, std::memory_order_relaxed);
        FLastPollMs = now;
    }
    FThrottle.Begin(Caption, Amount, now);
    if (FThrottle.Shown()) Refresh();
}

void TGdDisplayedProgress::Step(std::int64_t Done)
{
    const std::int64_t now = NowMs();
    if (FThrottle.Step(Done, now)) Refresh();
    if (now - FLastPollMs >= TGdProgressThrottle::RefreshEveryMs) {
        FLastPollMs = now;
        Poll();
    }
}

void TGdDisplayedProgress::End()
{
    if (!FThrottle.End()) return;
    if (FThrottle.Running())
        Refresh();
    else
        Hide();
}
