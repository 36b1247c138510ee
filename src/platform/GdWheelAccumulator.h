#pragma once

// Collects wheel movement until it makes whole steps of WheelDelta (120), so that the fine
// deltas of touchpads and smooth wheels scroll as far as a notched wheel, not further.
class TGdWheelAccumulator {
public:
    // Adds a raw delta and returns the whole steps to deliver now, in units of WheelDelta times
    // the step count (0 while less than a step has gathered). A change of direction drops what
    // was gathered the other way.
    int Add(int delta);
    void Reset() { FPending = 0; }

private:
    int FPending = 0;
};
