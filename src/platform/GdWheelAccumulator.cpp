/*
 * Collects wheel deltas and returns only whole multiples of WheelDelta, keeping the signed
 * remainder. For example, pending 50 plus delta 100 returns 120 and keeps 30.
 */
#include "platform/GdWheelAccumulator.h"

#include "platform/GdWindowHost.h"

int TGdWheelAccumulator::Add(int delta)
{
    if ((delta > 0 && FPending < 0) || (delta < 0 && FPending > 0)) FPending = 0;
    FPending += delta;
    const int steps = FPending / WheelDelta; // rounds toward zero for both directions
    FPending -= steps * WheelDelta;
    return steps * WheelDelta;
}
