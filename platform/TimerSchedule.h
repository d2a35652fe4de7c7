#pragma once
// When a timer ticks next: on a grid of its interval from the moment it
// started, skipping the ticks its user has said would change nothing. The
// Qt timer engine and the tests' simulated engine both follow it, so what
// the tests prove of the schedule holds for the real timer.

#include <cstdint>
#include <optional>

class TTimerSchedule {
public:
    // Regular ticks every Interval milliseconds from Now on.
    void Start(uint32_t Interval, uint32_t Now);
    // No tick before Tick matters: the next one is the first of the grid at
    // or after it.
    void IdleUntil(uint32_t Tick, uint32_t Now);
    // No tick matters until WakeUp.
    void IdleIndefinitely();
    // Ticks matter again, from the next tick of the grid on.
    void WakeUp(uint32_t Now);

    // The tick count of the next tick, or none while idle indefinitely or
    // when the interval is 0.
    std::optional<uint32_t> NextTick(uint32_t Now) const;
    // A tick came at Now: regular ticks resume after it.
    void Ticked();

private:
    uint32_t FirstOnGridFrom(uint32_t Tick) const;

    enum class TMode { Regular, Until, Indefinitely };
    TMode FMode = TMode::Regular;
    uint32_t FInterval = 0;
    uint32_t FOrigin = 0;
    uint32_t FWake = 0;
};

// Milliseconds from Now until Tick, a tick that lies ahead (as NextTick's
// always does), for a timer that waits in signed 32-bit milliseconds: a tick
// further ahead than that can wait is waited for as long as it can.
int32_t DelayUntil(uint32_t Tick, uint32_t Now);
