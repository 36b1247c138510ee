#pragma once

#include "platform/GdClock.h"

// A clock that shows the time a test sets and moves only when the test advances it.
class TManualClock final : public IGdClock {
public:
    explicit TManualClock(TDateTime now = 0.0) : FNow(now) {}
    TDateTime Now() const override { return FNow; }
    void Set(TDateTime now) { FNow = now; }
    void AdvanceMilliseconds(double ms) { FNow += ms / 86400000.0; }

private:
    TDateTime FNow;
};
