/*
 * Works out tick times on a 32-bit millisecond count that wraps, so order is judged by the sign of
 * a difference. The idle calls only set a mode, which NextTick reads. WakeUp and Ticked set it
 * back to regular, and the grid's origin stays put.
 */
#include "TimerSchedule.h"

#include <algorithm>
#include <climits>

void TTimerSchedule::Start(uint32_t Interval, uint32_t Now)
{
    FInterval = Interval;
    FOrigin = Now;
    FMode = TMode::Regular;
}

uint32_t TTimerSchedule::FirstOnGridFrom(uint32_t Tick) const
{
    const uint64_t Since = uint32_t(Tick - FOrigin);
    // Rounds up to whole intervals: origin 100, interval 40 and Tick 141 give 2 steps, so 180.
    // FInterval must not be 0; NextTick checks that first.
    const uint64_t Steps = (Since + FInterval - 1) / FInterval;
    return FOrigin + static_cast<uint32_t>(Steps * FInterval);
}

void TTimerSchedule::IdleUntil(uint32_t Tick, uint32_t Now)
{
    // A moment already past (or the very next tick) changes nothing.
    if (FInterval == 0 || static_cast<int32_t>(Tick - Now) <= 0)
        return;
    FMode = TMode::Until;
    FWake = Tick;
}

void TTimerSchedule::IdleIndefinitely()
{
    FMode = TMode::Indefinitely;
}

void TTimerSchedule::WakeUp(uint32_t /*Now*/)
{
    FMode = TMode::Regular;
}

std::optional<uint32_t> TTimerSchedule::NextTick(uint32_t Now) const
{
    if (FInterval == 0 || FMode == TMode::Indefinitely)
        return std::nullopt;
    // The grid point after Now: ticks come strictly after the last one.
    const uint32_t Next = FirstOnGridFrom(Now + 1);
    if (FMode == TMode::Until && static_cast<int32_t>(FWake - Next) > 0)
        return FirstOnGridFrom(FWake);
    return Next;
}

void TTimerSchedule::Ticked()
{
    FMode = TMode::Regular;
}

int32_t DelayUntil(uint32_t Tick, uint32_t Now)
{
    return static_cast<int32_t>(std::min<uint32_t>(Tick - Now, INT32_MAX));
}
