#pragma once
// TTimer: calls OnTimer every Interval milliseconds while Enabled, from the
// message loop. What drives it is an engine: the Qt half installs one backed
// by a precise QTimer; without one (headless code, tests) the timer is
// driven by hand through Tick().

#include <cstdint>
#include <functional>
#include <memory>

class TTimer;

class TTimerEngine {
public:
    virtual ~TTimerEngine() = default;
    // Run (or re-run) with this interval; an interval of 0 never fires.
    virtual void Start(uint32_t Interval) = 0;
    virtual void Stop() = 0;
    // Hints from the timer's user (see TTimer::IdleUntil); an engine may
    // ignore them and keep ticking.
    virtual void IdleUntil(uint32_t /*Tick*/) {}
    virtual void IdleIndefinitely() {}
    virtual void WakeUp() {}
};

using TTimerEngineFactory = std::function<std::unique_ptr<TTimerEngine>(TTimer& Timer)>;

// Installs the factory used by timers created from now on and returns the
// previous one. An empty factory means timers driven by hand.
TTimerEngineFactory SetTimerEngineFactory(TTimerEngineFactory Factory);

class TTimer {
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    uint32_t Interval() const { return FInterval; }
    void SetInterval(uint32_t Value);

    std::function<void()> OnTimer;

    // One expiry of the timer: calls OnTimer when enabled and assigned.
    // Engines call it from the message loop; tests call it by hand.
    void Tick();

    // Hints that let the engine sleep instead of ticking for nothing. The
    // user promises that no tick before the tick count Tick (or, with
    // IdleIndefinitely, before the next WakeUp, Start or change of interval)
    // can change anything; the engine then skips those ticks and resumes on
    // its own grid of ticks, so every tick that matters comes when it would
    // have come.
    void IdleUntil(uint32_t TickCount);
    void IdleIndefinitely();
    void WakeUp();

private:
    void UpdateEngine();

    bool FEnabled = true;
    uint32_t FInterval = 1000;
    std::unique_ptr<TTimerEngine> FEngine;
};
