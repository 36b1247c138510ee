#pragma once

#include "platform/GdProgress.h"
#include "platform/GdProgressThrottle.h"

#include <atomic>

// Progress shown to the user by a status bar or a terminal line: the throttle decides when it
// shows and refreshes, the monotonic clock being read only at the reports the work makes. Every
// 50 ms of work the host gets a chance to handle its input (a stop key), and a stop asked for
// meanwhile is the cancel the work sees.
class TGdDisplayedProgress : public IGdProgress {
public:
    void Begin(const WideString& Caption, std::int64_t Amount) override;
    void Step(std::int64_t Done) override;
    void End() override;
    bool CancelRequested() override { return FCancel.load(std::memory_order_relaxed); }

    // Asks the running work to stop; safe from a signal handler. Forgotten when new work begins.
    void RequestCancel() { FCancel.store(true, std::memory_order_relaxed); }
    bool Running() const { return FThrottle.Running(); }
    const TGdProgressThrottle& State() const { return FThrottle; }

protected:
    // Shows State() (after the work has run for a while, then a few times a second).
    virtual void Refresh() = 0;
    // All work ended after it was shown.
    virtual void Hide() = 0;
    // The host handles pending input and repaints.
    virtual void Poll() {}

private:
    static std::int64_t NowMs();

    TGdProgressThrottle FThrottle;
    std::int64_t FLastPollMs = 0;
    std::atomic<bool> FCancel{false};
};
