#pragma once

#include "platform/WideString.h"

#include <cstdint>
#include <vector>

// Decides when a progress display shows and refreshes, so that quick work shows nothing and long
// work repaints a few times a second whatever the rate of its reports. Times are milliseconds of a
// monotonic clock, given by the caller. Nested work shows its innermost piece; when that ends, the
// piece around it shows again.
class TGdProgressThrottle {
public:
    static constexpr std::int64_t ShowAfterMs = 500;
    static constexpr std::int64_t RefreshEveryMs = 50;

    void Begin(const WideString& Caption, std::int64_t Amount, std::int64_t NowMs);
    // True when the display should show the new state now.
    bool Step(std::int64_t Done, std::int64_t NowMs);
    // True when the display should refresh (the outer work shows again) or hide (all work ended).
    bool End();

    bool Running() const { return !FFrames.empty(); }
    // Whether the work has run long enough to be shown (reset when all work ends).
    bool Shown() const { return FShown; }
    const WideString& Caption() const;
    std::int64_t Amount() const;
    std::int64_t Done() const;
    // Done as a share of the amount, 0 to 1000.
    int PerMille() const;

private:
    struct TFrame {
        WideString Caption;
        std::int64_t Amount;
        std::int64_t Done;
    };
    bool Due(std::int64_t NowMs);

    std::vector<TFrame> FFrames;
    std::int64_t FStartMs = 0;
    std::int64_t FLastShownMs = 0;
    bool FShown = false;
};
