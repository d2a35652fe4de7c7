#pragma once
// Drives a TTimer with a precise QTimer from the Qt event loop. Whatever a
// tick lets through goes to the application's error report, and the timer
// keeps running, as the platform's own timers do.
//
// The ticks follow a TTimerSchedule: every interval, except those the
// timer's user has said would change nothing, which are slept through.

#include "Timer.h"
#include "TimerSchedule.h"

#include <QTimer>

class TQtTimerEngine final : public TTimerEngine {
public:
    explicit TQtTimerEngine(TTimer& Timer);

    void Start(uint32_t Interval) override;
    void Stop() override;
    void IdleUntil(uint32_t Tick) override;
    void IdleIndefinitely() override;
    void WakeUp() override;

private:
    // Sets the QTimer for the schedule's next tick.
    void Arm();

    QTimer FTimer;
    TTimerSchedule FSchedule;
    bool FRunning = false;
};

// The factory SetTimerEngineFactory takes.
TTimerEngineFactory QtTimerEngineFactory();
