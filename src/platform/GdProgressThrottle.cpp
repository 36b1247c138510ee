/*
 * Keeps nested work as a stack of frames and decides, from times the caller gives, when to show or
 * repaint. Nothing shows until 500 ms after the outermost Begin; after that it repaints at most
 * every 50 ms, and the display reads the innermost frame.
 */
#include "platform/GdProgressThrottle.h"

#include <algorithm>

void TGdProgressThrottle::Begin(const WideString& Caption, std::int64_t Amount, std::int64_t NowMs)
{
    if (FFrames.empty()) {
        FStartMs = NowMs;
        FShown = false;
    }
    FFrames.push_back({Caption, std::max<std::int64_t>(0, Amount), 0});
}

bool TGdProgressThrottle::Step(std::int64_t Done, std::int64_t NowMs)
{
    if (FFrames.empty()) return false;
    FFrames.back().Done = Done;
    return Due(NowMs);
}

bool TGdProgressThrottle::Due(std::int64_t NowMs)
{
    if (!FShown) {
        // For example, with work begun at 1000, a step at 1400 stays hidden and one at 1500 shows;
        // the next repaint then waits until 1550.
        if (NowMs - FStartMs < ShowAfterMs) return false;
        FShown = true;
    } else if (NowMs - FLastShownMs < RefreshEveryMs) {
        return false;
    }
    FLastShownMs = NowMs;
    return true;
}

bool TGdProgressThrottle::End()
{
    if (FFrames.empty()) return false;
    FFrames.pop_back();
    const bool wasShown = FShown;
    // Only the end of the outermost work resets the flag, so the next outermost Begin starts the
    // delay again.
    if (FFrames.empty()) FShown = false;
    return wasShown;
}

const WideString& TGdProgressThrottle::Caption() const
{
    static const WideString none;
    return FFrames.empty() ? none : FFrames.back().Caption;
}

std::int64_t TGdProgressThrottle::Amount() const { return FFrames.empty() ? 0 : FFrames.back().Amount; }

std::int64_t TGdProgressThrottle::Done() const { return FFrames.empty() ? 0 : FFrames.back().Done; }

int TGdProgressThrottle::PerMille() const
{
    const std::int64_t amount = Amount();
    if (amount <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(Done() * 1000 / amount, 0, 1000));
}
