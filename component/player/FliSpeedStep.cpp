/*
 * Turns a speed step into a power-of-two scaling of the frame interval, worked in 64 bits so that
 * slowing down cannot overflow.
 */
#include "FliSpeedStep.h"

#include <algorithm>
#include <cstdint>

int32_t ScaledInterval(int32_t Interval, int32_t Step)
{
    if (Interval <= 0)
        return Interval;
    Step = std::clamp(Step, MinSpeedStep, MaxSpeedStep);
    if (Step < 0)
        return int32_t(std::min<int64_t>(int64_t(Interval) << -Step, INT32_MAX));
    const int64_t Divisor = int64_t(1) << Step;
    // Half the divisor rounds to nearest: 70 ms at step 2 gives 72 / 4 = 18.
    return int32_t(std::max<int64_t>((Interval + Divisor / 2) / Divisor, 1));
}

int32_t FastestSpeedStep(int32_t Interval, uint32_t TimerInterval)
{
    const int64_t Shortest = std::max<int64_t>(TimerInterval, 1);
    int32_t Step = 0;
    while (Step < MaxSpeedStep && (int64_t(Interval) >> (Step + 1)) >= Shortest)
        ++Step;
    return Step;
}
